// SPDX-License-Identifier: MIT
// The guide viewer: loading into the store and its pages, paging keys, redraws, the missing file,
// one reading per language, and the bundled guides.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bank/data_file.h"
#include "guide/guide.h"
#include "platform/console.h"
#include "platform/files.h"
#include "support/bank_support.h"
#include "support/quiz_support.h"
#include "support/test_support.h"
#include "text/cp437.h"
#include "ui/key_hint.h"
#include "ui/screen.h"

namespace {

// Tests run the guide loader and viewer on guide files written into a test directory, with the
// whole key script queued before the viewer starts. One group of checks reads the loaded store
// directly: its page table and its NUL-terminated lines. The others look at snapshots of the
// screen taken as each key code is read, so snapshot k shows what was on the screen before code k
// took effect. An extended key is two codes, a 0 and then the key, and so moves the snapshot index
// by two. Code numbers run on across several visits in one test.
const std::string hintMenu = "Esc  Paluu valikkoon";
const std::string hintMenuPageDown = "Esc  Paluu valikkoon │ PgDn  Seuraava sivu";
const std::string hintMenuPageDownPageUp =
    "Esc  Paluu valikkoon │ PgDn  Seuraava sivu │ PgUp  Edellinen sivu";
const std::string hintMenuPageUp = "Esc  Paluu valikkoon │ PgUp  Edellinen sivu";

// Strips spaces from both ends; a string of nothing but spaces gives an empty one.
std::string trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    std::size_t first = s.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : s.substr(first);
}

// momentRow keeps leading spaces, and the hint on row 25 is indented, so both ends are trimmed
// before comparing.
std::string hintAt(const KeyMoment& m) { return trimmed(momentRow(m, 25)); }

// "Rivi 01\r\n" .. "Rivi nn\r\n"
std::string numberedLines(int from, int to) {
    std::string out;
    for (int i = from; i <= to; ++i) {
        char line[16];
        // The longest line used here, "Rivi 25" with its line end, takes 10 bytes with the NUL,
        // well inside the 16.
        std::snprintf(line, sizeof line, "Rivi %02d\r\n", i);
        out += line;
    }
    return out;
}

// Lines lie back to back in the store, each ended by a NUL, and a page holds only the offset of
// its first line. Reaching line index therefore means stepping over index strings; index must be
// below the page's lineCount, or the walk runs into the next page's lines.
std::string storedLine(const GuideStore& store, int page, int index) {
    const char* line = store.text.data() + store.pages[page].start;
    for (int i = 0; i < index; ++i) line += std::strlen(line) + 1;
    return line;
}

// After every key read, a mark is put on the screen: a page drawn anew after that key wipes it.
int (*unmarkedReadKey)() = nullptr;
// The wrapped reader runs first, so the snapshot for a key is taken before that key's own mark is
// put. A mark seen in snapshot k thus comes from code k-1 and means nothing cleared the screen in
// between. unmarkedReadKey must be set before this function is installed.
int markingReadKey() {
    int key = unmarkedReadKey();
    putCell(80, 10, Cell{'#', 0x07});
    return key;
}
// Column 80, row 10 in putCell's 1-based terms is cells[9][79] here. The guides used with the mark
// have short lines, so only clearing the screen can remove it.
bool marked(const KeyMoment& m) { return m.console.cells[9][79].ch == '#'; }

class GuideTest : public DataDirectoryTest {
protected:
    void SetUp() override {
        DataDirectoryTest::SetUp();
        // Runs before any test body, so a test that installs markingReadKey wraps the recording
        // reader and not the other way round.
        recordKeyMoments();
    }
    void writeGuide(std::string_view content, const std::string& name = "RAOPAS") {
        writeSealedFile(dir.file(name), content);
    }
    // Gives -1 when showGuide returns normally, otherwise the exit code with which the program
    // ended.
    int visit() { return runUntilEnd([this] { showGuide(settings, guide, language); }); }

    // Kept between visits within one test, which is what lets a second visit show a guide without
    // reading its file again.
    GuideStore guide;  // the running program's guide, fresh for each test
};

// What the loader makes of a guide: the lines of each page and each page's first line.
struct LoadCase {
    const char* name;
    std::string content;
    // One entry per expected page, so its size is also the expected pageCount; firstLines runs
    // parallel to it.
    std::vector<int> pageLines;
    std::vector<std::string> firstLines;  // "" for an empty page
};

std::string longLines(int count, int length) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        std::string line(static_cast<std::size_t>(length), static_cast<char>('a' + i % 26));
        out += line + "\r\n";
    }
    return out;
}

// Page 1 has one line and every later page two, the asterisk line being the first line of its
// page.
std::string starPages(int pages) {
    std::string out = "Alku\r\n";
    for (int p = 2; p <= pages; ++p) out += "*Sivu " + std::to_string(p) + "\r\nTeksti\r\n";
    return out;
}

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

class GuideLoadTest : public GuideTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(GuideLoadTest, DividesIntoPages) {
    const LoadCase& c = GetParam();
    writeGuide(c.content);
    EXPECT_EQ(
        runUntilEnd([this] { EXPECT_EQ(loadGuide(settings, guide, languages.currentLanguage), LanguageFinnish); }), -1);
    EXPECT_EQ(guide.language, LanguageFinnish);
    // A wrong count must stop the test here, since the loop below indexes the page table by the
    // expected size.
    ASSERT_EQ(guide.pageCount, static_cast<int>(c.pageLines.size()));
    for (std::size_t p = 0; p < c.pageLines.size(); ++p) {
        EXPECT_EQ(guide.pages[p].lineCount, c.pageLines[p]) << "page " << p;
        // A page without lines has no first string of its own to read.
        if (c.pageLines[p] > 0) {
            EXPECT_EQ(storedLine(guide, static_cast<int>(p), 0), c.firstLines[p]) << "page " << p;
        }
    }
}

// A page holds 24 lines because row 25 belongs to the key hint. An asterisk right after a full
// page starts one new page, not an empty one as well, and a last line without a line end still
// counts. The names become test names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Guides, GuideLoadTest,
    ::testing::Values(
        LoadCase{"Empty", "", {}, {}},
        LoadCase{"OnePage", numberedLines(1, 3), {3}, {"Rivi 01"}},
        LoadCase{"StarOnTheTenthLine", numberedLines(1, 9) + "*Toinen sivu\r\n" + numberedLines(11, 12),
                 {9, 3}, {"Rivi 01", "Toinen sivu"}},
        LoadCase{"EveryLeadingAsteriskSkipped", "A\r\n***Otsikko*\r\nB", {1, 2}, {"A", "Otsikko*"}},
        LoadCase{"LoneAsteriskIsAnEmptyLine", "A\r\n*\r\nB\r\n", {1, 2}, {"A", ""}},
        LoadCase{"FirstLineStarGivesEmptyPageZero", "*Alku\r\nA\r\n", {0, 2}, {"", "Alku"}},
        LoadCase{"TwentyFifthLineStartsAPage", numberedLines(1, 25), {24, 1}, {"Rivi 01", "Rivi 25"}},
        LoadCase{"FullPageThenStar", numberedLines(1, 24) + "*Seuraava\r\n", {24, 1},
                 {"Rivi 01", "Seuraava"}},
        LoadCase{"LineCutAt80", std::string(90, 'x') + "\r\n", {1}, {std::string(80, 'x')}},
        LoadCase{"MoreThanFourPagesCut", starPages(6), {1, 2, 2, 2},
                 {"Alku", "Sivu 2", "Sivu 3", "Sivu 4"}},
        // 79 bytes a line: 51 lines fill 4029 bytes of the 4096; the 52nd does not fit.
        LoadCase{"LongerThanTheStoreCut", longLines(60, 78), {24, 24, 3},
                 {std::string(78, 'a'), std::string(78, 'y'), std::string(78, 'w')}}),
    [](const auto& info) { return std::string(info.param.name); });

// After the store is full even the empty line is dropped, as its NUL alone needs one more byte.
TEST_F(GuideTest, ALineThatFillsTheStoreExactlyIsKeptAndTheNextIsNot) {
    // 51 lines of 78 take 4029 bytes with their NULs; a line of 66 takes the last 67.
    writeGuide(longLines(51, 78) + std::string(66, 'z') + "\r\n\r\nei mahdu\r\n");
    EXPECT_EQ(runUntilEnd([this] { loadGuide(settings, guide, languages.currentLanguage); }), -1);
    ASSERT_EQ(guide.pageCount, 3);
    EXPECT_EQ(guide.pages[2].lineCount, 4);
    EXPECT_EQ(storedLine(guide, 2, 3), std::string(66, 'z'));
    // Page 2 starts after 48 lines, at 48 * 79 = 3792; three more lines reach 4029, and the last
    // 67 bytes end exactly at 4096.
    EXPECT_EQ(guide.pages[2].start + 3 * 79 + 67, guideStoreSize);
}

TEST_F(GuideTest, OnePageShowsHintMenuAndPageKeysOnlyRedraw) {
    writeGuide("Ensimmäinen rivi\r\nToinen rivi\r\nKolmas rivi");
    unmarkedReadKey = g_consoleEdge.readKey;
    g_consoleEdge.readKey = markingReadKey;
    scriptExtended(KeyPgDn);
    scriptExtended(KeyPgUp);
    scriptKey(27);
    EXPECT_EQ(visit(), -1);
    // The codes are 0 and PgDn, 0 and PgUp, then Esc, so snapshots 0, 2 and 4 show the first
    // drawing and the one after each key.
    for (std::size_t k : {0u, 2u, 4u}) {
        const KeyMoment& m = momentAtKey(k);
        EXPECT_EQ(momentRow(m, 1), "Ensimmäinen rivi");
        EXPECT_EQ(momentRow(m, 2), "Toinen rivi");
        EXPECT_EQ(momentRow(m, 3), "Kolmas rivi");
        EXPECT_FALSE(marked(m)) << "key " << k;  // drawn anew after PgDn and PgUp
        EXPECT_EQ(hintAt(m), hintMenu);
    }
    EXPECT_EQ(g_script.tones, 0);
    EXPECT_EQ(g_keyHintStack.count, 3);  // one hint per drawing, none taken back on leaving
    EXPECT_EQ(g_keyHintStack.codes[2], HintMenu);
}

// A guide with no lines has no pages at all, yet the viewer still draws a blank screen. The hint
// offers PgDn all the same, and pressing it gives the same blank page without a tone.
TEST_F(GuideTest, EmptyGuideShowsAnEmptyPageWithPageDownHint) {
    writeGuide("");
    scriptExtended(KeyPgDn);
    scriptKey(27);
    EXPECT_EQ(visit(), -1);
    EXPECT_EQ(guide.pageCount, 0);
    for (std::size_t k : {0u, 2u}) {
        const KeyMoment& m = momentAtKey(k);
        for (int row = 1; row <= 24; ++row) EXPECT_EQ(momentRow(m, row), "") << "row " << row;
        EXPECT_EQ(hintAt(m), hintMenuPageDown);
    }
    EXPECT_EQ(g_script.tones, 0);
}

// F8 pages forward like PgDn, F7 back like PgUp, and Home goes to the first page. Paging past
// either end stays on the page and is silent.
TEST_F(GuideTest, PagingThroughSeveralPages) {
    writeGuide("Sivu A\r\nRivi\r\n*Sivu B\r\nRivi\r\n*Sivu C\r\n");
    struct Step {
        int key;
        const char* firstRow;  // after the key
        // A reference, so each step must name one of the hint strings above; a temporary built in
        // the list would be gone before the checks read it.
        const std::string& hint;
    };
    const std::vector<Step> steps{
        {KeyPgDn, "Sivu B", hintMenuPageDownPageUp}, {KeyPgDn, "Sivu C", hintMenuPageUp},
        {KeyPgDn, "Sivu C", hintMenuPageUp},          {KeyHome, "Sivu A", hintMenuPageDown},
        {KeyF8, "Sivu B", hintMenuPageDownPageUp},    {KeyF7, "Sivu A", hintMenuPageDown},
        {KeyPgUp, "Sivu A", hintMenuPageDown},        {KeyEnd, "Sivu A", hintMenuPageDown},
    };
    for (const Step& s : steps) scriptExtended(s.key);
    scriptKey(27);
    EXPECT_EQ(visit(), -1);
    const KeyMoment& first = momentAtKey(0);
    EXPECT_EQ(momentRow(first, 1), "Sivu A");
    EXPECT_EQ(momentRow(first, 2), "Rivi");
    EXPECT_EQ(momentRow(first, 3), "");
    EXPECT_EQ(hintAt(first), hintMenuPageDown);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // Every step is an extended key of two codes, so the result of step i shows when code 2 *
        // (i + 1) is read: step 0 at code 2, the last step at code 16, which is Esc.
        const KeyMoment& m = momentAtKey(2 * (i + 1));
        EXPECT_EQ(momentRow(m, 1), steps[i].firstRow) << "after step " << i;
        EXPECT_EQ(hintAt(m), steps[i].hint) << "after step " << i;
    }
    EXPECT_EQ(momentRow(momentAtKey(4), 2), "");  // the last page has one line
    EXPECT_EQ(g_script.tones, 1);                     // only End, which means nothing here
}

TEST_F(GuideTest, FullPageFillsRowsOneToTwentyFourWithoutScrolling) {
    writeGuide(numberedLines(1, 25));
    scriptExtended(KeyPgDn);
    scriptKey(27);
    EXPECT_EQ(visit(), -1);
    const KeyMoment& full = momentAtKey(0);
    for (int row = 1; row <= 24; ++row) {
        char expected[16];
        std::snprintf(expected, sizeof expected, "Rivi %02d", row);
        EXPECT_EQ(momentRow(full, row), expected);
    }
    EXPECT_EQ(hintAt(full), hintMenuPageDown);
    EXPECT_EQ(momentCursorRow(full), 24);
    const KeyMoment& second = momentAtKey(2);
    EXPECT_EQ(momentRow(second, 1), "Rivi 25");
    EXPECT_EQ(momentRow(second, 2), "");
    EXPECT_EQ(hintAt(second), hintMenuPageUp);
}

TEST_F(GuideTest, KeysThatRedrawLeaveOrBeep) {
    writeGuide("Ohje\r\n");
    unmarkedReadKey = g_consoleEdge.readKey;
    g_consoleEdge.readKey = markingReadKey;
    struct Step {
        // Raw codes, so an extended key is written out with its leading 0.
        std::vector<int> keys;
        bool redrawn;
        int tones;
    };
    // An unknown key beeps but still redraws the page. In the group from '<' to '>' the Enter and
    // the Esc do not act as usual: the Esc does not leave the viewer, and the mark is still there
    // after '>'.
    const std::vector<Step> steps{
        {{13}, true, 0},        {{0, KeyCtrlEnterExt}, true, 0}, {{'a'}, true, 1},
        {{0, KeyF1}, true, 1},  {{0, KeyUp}, true, 1},           {{'<', 13, 27, '>'}, false, 2},
        {{' '}, true, 1},
    };
    std::vector<std::size_t> after;  // the key read after each step
    for (const Step& s : steps) {
        for (int k : s.keys) scriptKey(k);
        // Nothing has been read yet, so the number of queued codes is the index of the next one,
        // whose snapshot shows the outcome of this step.
        after.push_back(g_script.keys.size());
    }
    scriptExtended(KeyF3);  // leaves
    EXPECT_EQ(visit(), -1);
    // Had an earlier key left the viewer, the codes after it would still be queued.
    EXPECT_EQ(keysLeft(), 0u);
    int tones = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const KeyMoment& m = momentAtKey(after[i]);
        EXPECT_EQ(marked(m), !steps[i].redrawn) << "step " << i;
        EXPECT_EQ(momentRow(m, 1), "Ohje");
        tones += steps[i].tones;
    }
    EXPECT_EQ(g_script.tones, tones);
}

TEST_F(GuideTest, ReadOncePerLanguage) {
    writeGuide("Ohje\r\n");
    scriptKey(27);
    EXPECT_EQ(visit(), -1);
    // With the file gone, the second visit can only succeed from the store.
    std::filesystem::remove(dir.file("RAOPAS"));
    scriptKey(27);
    EXPECT_EQ(visit(), -1);
    EXPECT_EQ(momentRow(momentAtKey(1), 1), "Ohje");  // shown without the file
    EXPECT_EQ(guide.language, LanguageFinnish);
}

TEST_F(GuideTest, MissingSwedishGuideThenTheFinnishOneShowsFully) {
    writeGuide(numberedLines(1, 3) + "*Toinen\r\nLoppu\r\n");
    scriptKey(27);
    EXPECT_EQ(visit(), -1);

    languages.currentLanguage = LanguageSwedish;
    // The 'x' is code 1 and Enter code 2; both belong to the message about the missing file, as
    // Esc at code 0 ended the first visit.
    scriptKeys("x\r");  // only Enter ends the message
    EXPECT_EQ(visit(), -1);
    const KeyMoment& missing = momentAtKey(1);
    EXPECT_EQ(momentRow(missing, 1), "Handledningsfilen RAGUIDE saknas");
    EXPECT_EQ(momentRow(missing, 2), "Skaffa en ny från Vartola!");
    EXPECT_EQ(missing.console.cells[0][0].attr, LightMagenta);
    EXPECT_EQ(missing.console.cells[1][0].attr, LightMagenta);
    EXPECT_EQ(momentCursorRow(missing), 2);  // the advice has no line end
    // The advice is 26 characters long and starts in column 1, so the cursor rests in column 27.
    EXPECT_EQ(momentCursorColumn(missing), 27);
    EXPECT_EQ(hintAt(missing), "Enter  Fortsätt");
    // The failed load leaves the store marked as holding no language. Otherwise the Finnish visit
    // below could take the store for an already loaded guide and skip reading the file.
    EXPECT_EQ(guide.language, LanguageUnsettled);
    // The Enter hint is taken back: the viewer's earlier hint shows again, in Swedish now.
    EXPECT_EQ(trimmed(screenRowTrimmed(25)), "Esc  Tillbaka till menyn │ PgDn  Nästa sida");

    languages.currentLanguage = LanguageFinnish;
    scriptExtended(KeyPgDn);
    scriptKey(27);
    EXPECT_EQ(visit(), -1);
    const KeyMoment& first = momentAtKey(3);
    for (int row = 1; row <= 3; ++row)
        EXPECT_EQ(momentRow(first, row), "Rivi 0" + std::to_string(row));
    EXPECT_EQ(hintAt(first), hintMenuPageDown);
    const KeyMoment& second = momentAtKey(5);
    EXPECT_EQ(momentRow(second, 1), "Toinen");
    EXPECT_EQ(momentRow(second, 2), "Loppu");
    EXPECT_EQ(guide.language, LanguageFinnish);
}

// A failed load is not remembered: the next visit in the same language looks for the file again.
TEST_F(GuideTest, AGuideFoundLaterIsRead) {
    scriptKeys("\r");
    EXPECT_EQ(visit(), -1);
    EXPECT_EQ(screenRowTrimmed(1), "Opastustiedosto RAOPAS puuttuu");
    writeGuide("Nyt löytyi\r\n");
    scriptKey(27);
    EXPECT_EQ(visit(), -1);
    EXPECT_EQ(momentRow(momentAtKey(1), 1), "Nyt löytyi");
}

// A guide copied as "raopas" is found; a FIFO or a directory in its place is missing, at once.
TEST_F(GuideTest, GuideFoundWhateverTheCaseOnlyAsARegularFile) {
    ASSERT_EQ(::mkfifo(dir.file("RAOPAS").c_str(), 0644), 0);
    ::mkdir(dir.file("Raopas").c_str(), 0755);
    scriptKeys("\r");
    ::alarm(20);  // a guide that waits on the FIFO ends the test binary
    EXPECT_EQ(visit(), -1);
    ::alarm(0);
    EXPECT_EQ(screenRowTrimmed(1), "Opastustiedosto RAOPAS puuttuu");
    // The FIFO and the directory are still in place. As they are not regular files they do not
    // clash with this name, although all three fit it when case is ignored.
    writeGuide("Pienin kirjaimin\r\n", "raopas");
    scriptKey(27);
    EXPECT_EQ(visit(), -1);
    EXPECT_EQ(momentRow(momentAtKey(1), 1), "Pienin kirjaimin");
    EXPECT_EQ(fileAttributes(dir.file("raopas")) & attrReadOnly, attrReadOnly);  // marked as read
}

TEST_F(GuideTest, UnofficialGuideEndsTheProgram) {
    std::string bytes = sealDataContent("Ohje\r\n");
    // Flipping one bit always changes the last byte, so the content no longer agrees with its
    // seal.
    bytes.back() = static_cast<char>(bytes.back() ^ 1);
    writeFileBytes(dir.file("RAOPAS"), bytes);
    // No keys are scripted: the program ends with code 3 before the viewer waits for one.
    EXPECT_EQ(visit(), 3);
}

// The bundled guides, as the program will see them once sealed: nothing cut, pages only where
// the text breaks them, and lines that fit the screen.
struct BundledGuide {
    // Name of the plain text under data/ in the source tree; file is the name under which the
    // sealed copy is written for the viewer to find.
    const char* source;
    const char* file;
    Language language;
};

void PrintTo(const BundledGuide& g, std::ostream* os) { *os << g.file; }

class BundledGuideTest : public GuideTest, public ::testing::WithParamInterface<BundledGuide> {};

TEST_P(BundledGuideTest, FitsTheStoreAndTheScreen) {
    const BundledGuide& g = GetParam();
    const std::string source = readFileBytes(std::string(KMODULI_SOURCE_DIR) + "/data/" + g.source);
    ASSERT_FALSE(source.empty());
    std::vector<std::string> lines;
    std::string line;
    for (char c : source) {
        // Dropping the carriage returns makes both kinds of line end split alike.
        if (c == '\r') continue;
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    // A last line without a line end counts too, as it does in the loader.
    if (!line.empty()) lines.push_back(line);
    int stars = 0;
    // Each of these letters is two bytes in UTF-8, which is why the check below compares and steps
    // over two bytes at a time.
    const std::string allowed = "äöåÄÖÅüéÉ";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string cp;
        std::size_t bad = 0;
        ASSERT_TRUE(utf8ToCp437(lines[i], cp, bad)) << "line " << i + 1;
        // Measured after conversion, where a character is one byte; in UTF-8 each "ä" would count
        // as two. The limit is stricter than the 80 characters at which the loader cuts.
        EXPECT_LE(cp.size(), 78u) << "line " << i + 1;
        for (std::size_t k = 0; k < lines[i].size();) {
            unsigned char b = static_cast<unsigned char>(lines[i][k]);
            if (b < 0x80) {
                // Rules out tabs and other control characters.
                EXPECT_TRUE(b >= 0x20 && b < 0x7F) << "line " << i + 1;
                ++k;
                continue;
            }
            EXPECT_NE(allowed.find(lines[i].substr(k, 2)), std::string::npos) << "line " << i + 1;
            k += 2;
        }
        if (!lines[i].empty() && lines[i][0] == '*') ++stars;
    }
    ASSERT_FALSE(lines.empty());
    // An asterisk on the first line would make page 0 empty, and the viewer would open on a blank
    // page.
    EXPECT_NE(lines[0][0], '*');

    languages.currentLanguage = g.language;
    writeSealedFile(dir.file(g.file), source);
    scriptKey(27);
    EXPECT_EQ(visit(), -1);
    int loaded = 0;
    for (int p = 0; p < guide.pageCount; ++p) loaded += guide.pages[p].lineCount;
    EXPECT_EQ(loaded, static_cast<int>(lines.size()));  // nothing cut by the store or the table
    // Each asterisk line starts a page after the first. A page of more than 24 lines would be
    // split and make the count larger than this.
    EXPECT_EQ(guide.pageCount, stars + 1);         // no page broken by its length
    EXPECT_GE(guide.pageCount, 2);
    EXPECT_LE(guide.pageCount, guidePageLimit);
    // Screen rows come back without trailing spaces, so the expected line must lose its own.
    std::string firstRow = lines[0];
    while (!firstRow.empty() && firstRow.back() == ' ') firstRow.pop_back();
    EXPECT_EQ(momentRow(momentAtKey(0), 1), firstRow);
}

// The tests are named after file and not source, because the dot in "RAOPAS.txt" is not allowed in
// a test name.
INSTANTIATE_TEST_SUITE_P(Data, BundledGuideTest,
                         ::testing::Values(BundledGuide{"RAOPAS.txt", "RAOPAS", LanguageFinnish},
                                           BundledGuide{"RAGUIDE.txt", "RAGUIDE", LanguageSwedish}),
                         [](const auto& info) { return std::string(info.param.file); });

}  // namespace
