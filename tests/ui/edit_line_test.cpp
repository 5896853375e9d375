// SPDX-License-Identifier: MIT
// editLine and askYesNo.
#include <string>
#include <vector>

#include "platform/console.h"
#include "support/test_support.h"
#include "text/cp437.h"
#include "ui/prompts.h"
#include "ui/screen.h"

namespace {

struct EditCase {
    const char* name;
    int capacity;
    std::vector<int> codes;
    std::string text;   // what editLine returns (code page 437)
    int beeps;
    const char* shown;  // row 1, UTF-8, trailing blanks removed
};

class EditLineTest : public ConsoleTest {};

TEST_F(EditLineTest, TypingEditingAndEnding) {
    const std::string forty(40, 'w');
    std::vector<int> fortyOne(41, 'w');
    fortyOne.push_back('\r');
    const std::vector<EditCase> cases = {
        {"plain text", 40, {'a', 'b', 'c', '\r'}, "abc", 0, "abc"},
        {"Ctrl-Enter ends too", 40, {'a', '\n'}, "a", 0, "a"},
        {"the 41st character beeps and is not stored", 40, fortyOne, forty, 1, forty.c_str()},
        {"Backspace at the start beeps", 40, {8, 'a', 'b', 8, 'c', '\r'}, "ac", 1, "ac"},
        {"Backspace twice erases both", 40, {'a', 'b', 8, 8, '\r'}, "", 0, ""},
        {"Esc gives the Esc character whatever was typed", 40, {'a', 'b', 27}, "\x1b", 0, "abESC"},
        {"extended keys are ignored", 40, {'a', 0, 72, 0, 62, 'b', '\r'}, "ab", 0, "ab"},
        {"< holds the screen and stores nothing", 40, {'a', '<', 'x', '>', 'b', '\r'}, "ab", 1, "ab"},
        {"> and control codes are stored", 40, {'>', 9, '\r'}, ">\t", 0, ">○"},
        {"code page 437 letters are stored as they are", 3, {0x84, 0x94, 0x86, 0x8E, '\r'},
         "\x84\x94\x86", 1, "äöå"},
        {"an empty line", 40, {'\r'}, "", 0, ""},
    };
    const std::vector<EditCase> refusing = {
        {"refused bytes beep and are not stored", 40, {'a', 12, 'b', 26, 'c', '\r'}, "abc", 2, "abc"},
        {"other control codes are stored", 40, {11, 9, '\r'}, "\x0B\t", 0, "♂○"},
    };
    auto check = [this](const std::vector<EditCase>& table, std::string_view refused) {
        for (const EditCase& c : table) {
            SCOPED_TRACE(c.name);
            resetCommonState();
            for (int code : c.codes) scriptKey(code);
            LineBuffer buffer;
            buffer.bytes[0] = static_cast<char>(c.capacity);
            const char* text = editLine(buffer, refused);
            EXPECT_EQ(text, buffer.bytes.data() + 2);
            EXPECT_EQ(std::string(text), c.text);
            EXPECT_EQ(buffer.bytes[1], static_cast<char>(c.text.size()));
            EXPECT_EQ(g_script.tones, c.beeps);
            EXPECT_EQ(keysLeft(), 0u);
            EXPECT_EQ(screenRowTrimmed(1), c.shown);
        }
    };
    check(cases, {});
    check(refusing, "\x0C\x1A");
}

TEST_F(EditLineTest, EnterIsNotEchoedAndTheCursorStaysBehindTheText) {
    gotoXY(5, 2);
    scriptKeys("abc\r");
    LineBuffer buffer;
    buffer.bytes[0] = 10;
    editLine(buffer);
    EXPECT_EQ(whereX(), 8);
    EXPECT_EQ(whereY(), 2);
}

TEST_F(EditLineTest, EscapeIsEchoedInLightMagentaThenLightGrey) {
    scriptKeys("a\x1b");
    LineBuffer buffer;
    buffer.bytes[0] = 10;
    editLine(buffer);
    EXPECT_EQ(attrAt(1, 1), 0x07);
    for (int column = 2; column <= 4; ++column) EXPECT_EQ(attrAt(column, 1), 0x0D);
    EXPECT_EQ(textAttr(), 0x07);
}

TEST_F(EditLineTest, BufferBehindTheTextIsTerminated) {
    LineBuffer buffer;
    buffer.bytes.fill('z');
    buffer.bytes[0] = 127;
    std::vector<int> codes(127, 'q');
    for (int code : codes) scriptKey(code);
    scriptKeys("\r");
    editLine(buffer);
    EXPECT_EQ(static_cast<unsigned char>(buffer.bytes[1]), 127);
    EXPECT_EQ(buffer.bytes[2 + 127], '\0');
}

struct YesNoCase {
    Language language;
    const char* typed;
    YesNo answer;
};

class AskYesNoTest : public ConsoleTest {};

TEST_F(AskYesNoTest, KeysOfEachLanguage) {
    const std::vector<YesNoCase> cases = {
        {LanguageFinnish, "k", YesNo::Yes}, {LanguageFinnish, "E", YesNo::No},
        {LanguageFinnish, "\x1b", YesNo::Cancel}, {LanguageFinnish, "jk", YesNo::Yes},
        {LanguageSwedish, "j", YesNo::Yes}, {LanguageSwedish, "N", YesNo::No},
        {LanguageSwedish, "\x1b", YesNo::Cancel}, {LanguageSwedish, "ke" "n", YesNo::No},
    };
    for (const YesNoCase& c : cases) {
        SCOPED_TRACE(std::to_string(languageNumber(c.language)) + " " + c.typed);
        resetCommonState();
        languages.currentLanguage = c.language;
        scriptKeys(c.typed);
        EXPECT_EQ(askYesNo(language, "?"), c.answer);
        EXPECT_EQ(keysLeft(), 0u);
    }
}

}  // namespace
