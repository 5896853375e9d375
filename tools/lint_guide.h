// SPDX-License-Identifier: MIT
// What lint concludes from a guide: its pages as the program's viewer keeps them, and what the
// store of 4096 bytes, the four pages and the page breaks do to it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "lint_analysis.h"
#include "lint_scan.h"

struct GuideReport {
    std::vector<int> pageLines;  // lines of each page the viewer keeps
    std::vector<int> pageStart;  // the line each page begins on (0 when not known)
    int storeUsed = 0;
    std::vector<LintDiagnostic> diagnostics;
    std::string disagreement;  // not empty when lint's walk and the viewer's loader differ
};

// content: the code page 437 content; loaded: what loadGuide kept of it.
GuideReport analyseGuide(std::string_view content, const LoadedGuide& loaded);
