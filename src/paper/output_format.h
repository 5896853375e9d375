// SPDX-License-Identifier: MIT
// printf-style writing straight to an output (no deferred line ends), for page headers and the
// heads and lists of the reference and answer files.
#pragma once

#include "platform/output.h"

void writeFormatted(Output& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
