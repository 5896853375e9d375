// SPDX-License-Identifier: MIT
// The load screen: the introduction, one column per bank part with its file, identification,
// groups and counts, and the wait for Enter or Esc when every part has been read.
#pragma once

#include "bank/load_report.h"
#include "text/language.h"

// The load screen as a sink of the loader's report, wholly in the language of the bank it shows.
// What comes after it (the bar put back, a question about memory) speaks the screen's language,
// which differs only while the other language's bank is read for a copy.
struct LoadScreen {
    Language language = LanguageFinnish;
    Language screenLanguage = LanguageFinnish;
    int top = 5;  // the first row of the part columns
};
LoadReport loadScreenReport(LoadScreen& screen);

// Clears the screen and writes the introduction; returns the remembered row (the columns start
// two rows below it).
int beginLoadScreen(Language language);
// Makes the part's column (rows top-24) the text window; returns its width (27, 27 or 26).
int openPartColumn(int part, int top);
// "Tiedosto 'RAMAA' on kateissa" for a part whose file was not found, broken at a blank when it
// is wider than the column's width.
void showFileMissing(const char* fileName, int width, Language language);
// The width of the part's column, without touching the screen.
int partColumnWidth(int part);
// The file name and identification, centred in light cyan in h columns, and an empty row.
void showPartHeading(const char* fileName, const char* identification, int h);
// "Väiteryhmä" and "Väitteitä" (shortened to fit h columns), and an empty row.
void showColumnLabels(Language language, int h);
// The label of a group without a title: its number right-aligned in 7 columns, then 15 blanks.
void showGroupLabel(int number);
// The label of a titled group: its first width - 5 characters; the cursor to column width - 3.
void showGroupLabel(const char* title, int width);
// The group's count right-aligned in 3 columns; ends the row.
void showGroupCount(int count);
// The dashes and the total; when the column is full (cursor on its second-to-last row) first
// waits for a key and scrolls the column's second row away.
void showPartFooter(Language language, int total, int width);
// The whole screen with the hint "Enter  Jatka" until Enter (13) or Esc (27); the Down arrow walks
// the cursor, '<' holds the screen.
int waitAfterLoad(Language language, Language screenLanguage);
