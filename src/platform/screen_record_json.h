// SPDX-License-Identifier: MIT
// The screen record as a JSON object (UTF-8), for an edge that hands it to a page.
#pragma once

#include <string>

#include "platform/screen_record.h"

std::string screenRecordJson(const ScreenRecord& record);
