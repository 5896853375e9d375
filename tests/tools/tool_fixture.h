// SPDX-License-Identifier: MIT
// The fixture of the data-file tool's tests: a fresh working directory, the common state reset,
// and running a kmoduli-data command line with its output captured.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "commands.h"
#include "support/bank_support.h"
#include "support/test_support.h"
#include "text/cp437.h"


class ToolTest : public BankRecordTest {
protected:
    TempDir dir;
};
