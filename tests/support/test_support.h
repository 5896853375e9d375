// SPDX-License-Identifier: MIT
// Shared test helpers: a fixture that resets the console and the program state onto the scripted
// edge, and a temporary working directory.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

#include "platform/scripted_edge.h"
#include "platform/screen_record.h"
#include "text/language_settings.h"

// Puts every global record linked into the test back to its start, on the scripted edge.
void resetCommonState();

// Runs a piece of program that may end the program; returns the exit status, or -1 when it
// returned normally. A script that runs out fails the test with the screen at that moment.
template <typename F>
int runUntilEnd(F&& body) {
    try {
        body();
    } catch (const ProgramEnded& ended) {
        return ended.status;
    } catch (const ScriptExhausted& exhausted) {
        ADD_FAILURE() << "the program asked for a key after the script ran out; screen:\n"
                      << exhausted.screen;
        return -2;
    }
    return -1;
}

// A language in a failure message or a trace, as its number.
inline std::ostream& operator<<(std::ostream& out, Language language) { return out << languageNumber(language); }

class ConsoleTest : public ::testing::Test {
protected:
    void SetUp() override { resetCommonState(); }

    // Everything back to its start, the languages the test drives included (a run starts afresh).
    void resetCommonState() {
        ::resetCommonState();
        languages = LanguageSettings{};
    }

    // The languages the test drives, as the running program's record holds them; language is the
    // screen's, for the calls that take it.
    LanguageSettings languages;
    Language& language = languages.currentLanguage;

    // The language of the screen and of the documents, as a choice of it makes them.
    void useLanguage(Language chosen) {
        settleLanguage(languages, chosen);
        tellScreenLanguage(chosen);
    }
};

// A fresh directory made the current one for the life of the object.
struct TempDir {
    std::string path;
    std::string previous;
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string file(const std::string& name) const { return path + "/" + name; }
};

// Code page 437 bytes of a UTF-8 test text; a character code page 437 lacks fails the test.
std::string toCp437(std::string_view utf8);

// True when KMODULI_WRITE_GOLDEN=1: golden files and screens are written instead of compared.
bool writingGoldenFiles();

// Whole-file helpers (bytes as they are).
std::string readFileBytes(const std::string& path);
void writeFileBytes(const std::string& path, const std::string& bytes);
// One whole document through the program's output service (open, write, close) to a file or
// device name; false when any step fails.
bool writeThroughOutput(const std::string& name, const std::string& bytes);
