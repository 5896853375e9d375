// SPDX-License-Identifier: MIT
// The running program: what main read from the command line and the records its activities
// share for the whole run, made once by start-up and passed down by reference. An activity
// takes the record, a screen the part it needs.
#pragma once

#include "guide/guide.h"
#include "history/history_keeping.h"
#include "paper/paper_series.h"
#include "shell/command_line.h"

struct Program {
    CommandLine commandLine;  // as main read it
    GuideStore guide;         // the guide read last, kept for the next visit
    PaperSeriesState paperSeries;  // the examiner's paper series: outputs, identification
    HistoryKeeping history;        // where the answer history is kept, and what it holds
};
