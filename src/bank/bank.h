// SPDX-License-Identifier: MIT
// The statement bank: every statement of one language, loaded from its three data files.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "text/language.h"
#include "text/parts.h"

inline constexpr int maxStatements = 3000;
// Slots after the most statements a bank holds, for the copies of statements that a quiz asks
// more than once (the drill): each asking has its own answer mark and display row.
inline constexpr int spareStatementSlots = 64;
inline constexpr int maxGroups = 9;

struct Statement {
    std::uint8_t part = 0;
    std::uint8_t groupIndex = 0;
    std::int16_t number = 0;       // the last three digits of the reference number
    char sign = '+';               // the correct answer, '+' or '-'
    std::uint8_t lineCount = 0;    // display lines stored since the statement was created
    const char* text = nullptr;    // display lines joined by CR LF, NUL-terminated
    const char* explanation = nullptr;
    std::int16_t displayRow = 0;   // set by the quiz display
    char answer = '?';             // '?', '+', '-', 'X' or '!'
    // Of the current asking (one showing in a quiz list): whether it was answered, and whether
    // its first answer was refused; only the first answer of an asking is evidence.
    bool asked = false;
    bool refused = false;
};

struct StatementGroup {
    std::int16_t number = -1;      // two-digit group number; -1 for the group of an itemless file
    const char* title = nullptr;
    std::int16_t statementCount = 0;
};

struct BankPart {
    long fileLength = -1;          // -1: absent (not found, or released)
    char identification[31] = {};
    char version[21] = {};
    char* textStore = nullptr;
    std::size_t textStoreSize = 0;
    std::int16_t groupCount = 0;
    std::array<StatementGroup, maxGroups> groups{};
};

// The exam layout a bank may bring in its layout file: the quota of each group by its position in
// its part, the knock-out limit of the emergency-traffic part and the pass mark (-1: none).
// Without the file (present false) the program's built-in rule holds.
struct BankExamLayout {
    bool present = false;
    std::array<std::array<int, maxGroups>, partCount> quotas{};
    int knockOutLimit = 0;
    int passMark = -1;
};

// Owns the text stores of its parts (memory blocks of its own, never another bank's): they are
// given back when the bank is released or goes, and a bank is never copied.
struct StatementBank {
    std::array<Statement, maxStatements + spareStatementSlots> statements{};  // loaded, then spare
    std::int16_t statementCount = 0;
    std::array<BankPart, partCount> parts{};
    std::int16_t wrapWidth = 62;   // the width the loaded texts were wrapped at
    bool textLost = false;         // a source line was cut while loading; never cleared
    BankExamLayout examLayout;     // read with the bank; absent when it has no layout file

    StatementBank() = default;
    StatementBank(const StatementBank&) = delete;
    StatementBank& operator=(const StatementBank&) = delete;
    ~StatementBank();
};

// Where data files are sought. On Linux the drive is empty unless a drive letter is mapped to a
// mount point (KMODULI_DRIVE_A / KMODULI_DRIVE_B); the directory ends in "/" when not empty.
struct DataLocation {
    std::string drive;      // "" or "A:"
    std::string directory;  // "" means the current directory
};

// The places the data files are sought in and the width statements are wrapped at, as the
// command line set them.
struct BankSettings {
    std::array<DataLocation, 2> dataLocations{};
    int firstDataLocation = 0;
    int lineWidth = 62;
};

// The banks of every language and the settings they are loaded with. A language's bank is loaded
// on first need and kept, so a copy or a file in the other language does not reload the
// screen's bank; the screen's own bank is the one of its language.
struct LanguageBanks {
    std::array<StatementBank, languageCount> byLanguage{};
    std::array<bool, languageCount> held{};  // its last load went through (not abandoned)
    BankSettings settings;

    StatementBank& of(Language language) { return byLanguage[languageIndex(language)]; }
    const StatementBank& of(Language language) const { return byLanguage[languageIndex(language)]; }
};

// The group a statement of the bank belongs to.
inline const StatementGroup& groupOf(const StatementBank& bank, const Statement& s) {
    return bank.parts[s.part].groups[s.groupIndex];
}

// A statement's reference number as screens and files show it: the group's two digits and the
// statement's three ("%02d%03d").
struct ReferenceNumber {
    char text[16];
};
ReferenceNumber referenceNumber(int group, int number);
inline ReferenceNumber referenceNumberOf(const StatementBank& bank, const Statement& s) {
    return referenceNumber(groupOf(bank, s).number, s.number);
}

// Data file names and part titles (code page 437) of a part in a language.
const char* partFileName(int part, Language language);
const char* partTitle(int part, Language language);

// How a load ended: read through, abandoned with Esc while reading, or the finished load screen
// left with Esc.
enum class LoadEnd : std::uint8_t { Finished, Abandoned, ScreenEscaped };

// What loadBank gives: how it ended and, when it finished, which of the first two parts (the
// ones a quiz cannot do without both missing) are present.
struct LoadResult {
    LoadEnd end = LoadEnd::Finished;
    bool firstPart = false;   // part 1 (index 0) present
    bool secondPart = false;  // part 2 (index 1) present

    constexpr bool operator==(const LoadResult&) const = default;
    // Nothing to go on: abandoned, or finished without either of the first two parts.
    constexpr bool abandoned() const {
        return end == LoadEnd::Abandoned || (end == LoadEnd::Finished && !firstPart && !secondPart);
    }
};
inline constexpr LoadResult loadAbandoned{LoadEnd::Abandoned};
inline constexpr LoadResult loadScreenEscaped{LoadEnd::ScreenEscaped};
constexpr LoadResult loadFinished(bool firstPart, bool secondPart) {
    return LoadResult{LoadEnd::Finished, firstPart, secondPart};
}
// The exit status a run ends with after its first load: 0 for nothing to go on, the present
// parts as 1 (part 1) + 2 (part 2), or the load screen escaped.
int exitStatusOf(const LoadResult& result);

// Loads the three parts of a language into the bank with the load screen, the data files sought
// in the settings' places and the texts wrapped at wrapWidth columns (kept in bank.wrapWidth).
// What follows the load screen speaks screenLanguage, the program's screen's.
LoadResult loadBank(StatementBank& bank, const BankSettings& settings, Language language, int wrapWidth,
                    Language screenLanguage);
// The same, telling every decision to the report instead.
struct LoadReport;
LoadResult loadBank(StatementBank& bank, const BankSettings& settings, Language language, int wrapWidth,
                    const LoadReport& report);
// The language's bank loaded afresh at the settings' width, with the load screen; held after a
// load that went through. The screen speaks that language.
LoadResult loadLanguageBank(LanguageBanks& banks, Language language);
// The language's bank as it is held, loaded first (with the load screen, its messages as any
// load's) when it is not; false when that load was abandoned. The screen speaks screenLanguage
// (the other language's bank held for a copy while the screen stays as it is).
bool holdLanguageBank(LanguageBanks& banks, Language language, Language screenLanguage);
void releasePart(StatementBank& bank, int part);
// Frees every text store (end of the program).
void releaseBank(StatementBank& bank);
