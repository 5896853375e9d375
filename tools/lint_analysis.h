// What lint concludes from a scanned file: the groups with their titles, counts and lines, and the
// errors and warnings an author of a data file wants to know about.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "lint_scan.h"

struct LintDiagnostic {
    int line = 0;    // 0: the file as a whole
    int column = 0;  // 0: the line as a whole
    bool error = true;
    std::string message;  // UTF-8
};

struct LintGroup {
    int number = -1;
    std::string title;  // UTF-8; empty for a group without a title
    int line = 0;       // where it begins
    int statementCount = 0;
};

struct LintReport {
    std::string identification, version;  // UTF-8, as the program keeps them
    std::vector<LintGroup> groups;
    int statementCount = 0;
    int explanationCount = 0;
    int rejectedExplanations = 0;
    std::vector<LintDiagnostic> diagnostics;  // in line order
    std::string disagreement;                 // not empty when the walk over the items and loadBank differ
};

// content: the code page 437 content that was scanned.
LintReport analyseScan(const ScannedFile& scan, std::string_view content);

int lintErrorCount(const LintReport& report);
int lintWarningCount(const LintReport& report);
