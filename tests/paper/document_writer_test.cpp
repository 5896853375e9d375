// SPDX-License-Identifier: MIT
// The printed exam document: the text writer's deferred line ends and tabs, the statement entry,
// the page header, and whole documents.
//
// Golden files (tests/paper/golden/):
// - two_part_paper.bin: a two-part exam paper, one page: the page-1 header (title with the
//   identification padded to column 70 and "sivu 1(1)", "K-moduli", the underlines and their
//   labels, the lone LF), each part's heading between empty lines, entries with 15-blank
//   continuation lines, the double blank of a text printed as one, and the closing lines.
// - two_part_template.bin: its answer template: the signs in the boxes, no statement text, the
//   second line of an entry as fourteen blanks and the later ones empty.
// - multi_page_paper.bin: three pages: every later page begins with CR FF and a three-line
//   header "sivu N(3)"; one statement with a large lineCount starts a page of its own although
//   its single text line would have fitted.
// - empty_list.bin: the document of an empty list: no header, the asterisks and the closing line.
// - swedish_paper.bin: the two-part paper with Swedish as the output language (titles, labels,
//   "sida", RAPAN/RABES/RATRA).
#include "paper/document_writer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "paper_fixture.h"
#include "platform/console.h"
#include "quiz/quiz_list.h"

namespace {

class DocumentWriterTest : public PaperTest {};

std::size_t countOf(const std::string& bytes, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = bytes.find(what); at != std::string::npos; at = bytes.find(what, at + 1))
        ++n;
    return n;
}

struct WriterCase {
    const char* name;
    std::vector<std::string> pieces;
    std::string expected;  // before the document's own CR FF
};

TEST_F(DocumentWriterTest, TextWriterDefersLineEndsAndTabs) {
    const WriterCase cases[] = {
        {"tab before text", {"a\tb"}, "a\tb"},
        {"tabs before a line end vanish", {"a\t\t\r\nb"}, "a\r\nb"},
        {"LF becomes CR LF", {"a\nb"}, "a\r\nb"},
        {"CR alone is dropped", {"a\rb"}, "ab"},
        {"a line end waits for the next piece", {"a\r\n", "b"}, "a\r\nb"},
        {"two pending line ends", {"a\r\n\r\n", "\tb"}, "a\r\n\r\n\tb"},
        {"the end flushes a pending line end", {"a\r\n"}, "a\r\n"},
        {"0xFF is text",
         {"a\xFF", "b"},
         "a\xFF"
         "b"},
    };
    for (const WriterCase& c : cases) {
        SCOPED_TRACE(c.name);
        Output out = papertest::fileOutput(dir.file("w"));
        for (const std::string& piece : c.pieces) writeDocumentText(out, "%s", piece.c_str());
        EXPECT_TRUE(endDocument(out));
        EXPECT_EQ(readFileBytes(dir.file("w")), c.expected + "\r\f");
        EXPECT_EQ(out.pendingLineEnds, 0);
        EXPECT_EQ(out.pendingTabs, 0);
    }
}

TEST_F(DocumentWriterTest, EntryOfPaperAndTemplate) {
    TwoPartBank b = fixtureTwoPartBank(bank);
    const Statement& s = bank.statements[b.threeLines];
    struct Case {
        int kind;
        char box;
        std::string expected;
    } cases[] = {
        {DocumentExamPaper, ' ',
         toCp437("       7. (  ) (01004) Hätäliikenteessä käytetään\r\n"
            "               kutsua MAYDAY kolme\r\n"
            "               kertaa.\r\n")},
        {DocumentTemplate, '+', "       7. ( +) (01004)\r\n              \r\n\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Output out = papertest::fileOutput(dir.file("e"));
        EXPECT_EQ(writeStatementEntry(bank, &out, true, c.kind, c.box, s, 7), 3);
        endDocument(out);
        EXPECT_EQ(readFileBytes(dir.file("e")), c.expected + "\r\f");
    }
}

TEST_F(DocumentWriterTest, EntryCountsLinesWithoutWriting) {
    fixtureAddPart(bank, 0, "T", "");
    fixtureAddGroup(bank, 0, 1);
    int endsWithLineEnd = fixtureAddStatement(bank, 0, 1, '+', "yksi\r\nkaksi\r\n");
    int single = fixtureAddStatement(bank, 0, 2, '+', "yksi");
    Output out = papertest::fileOutput(dir.file("c"));
    EXPECT_EQ(writeStatementEntry(bank, &out, false, DocumentExamPaper, ' ', bank.statements[endsWithLineEnd], 1),
              2);
    EXPECT_EQ(writeStatementEntry(bank, &out, false, DocumentExamPaper, ' ', bank.statements[single], 2), 1);
    endDocument(out);
    EXPECT_EQ(readFileBytes(dir.file("c")), "\r\f");
}

TEST_F(DocumentWriterTest, EntryWithoutOutputEndsTheProgram) {
    fixtureTwoPartBank(bank);
    int status =
        runUntilEnd([&] { writeStatementEntry(bank, nullptr, true, DocumentExamPaper, ' ', bank.statements[0], 1); });
    EXPECT_EQ(status, 1);
    EXPECT_EQ(screenRowTrimmed(1), "tekstita(f==NULL ...");
    EXPECT_EQ(g_script.endReport, "kmoduli: tekstita(f==NULL ...\n");
}

TEST_F(DocumentWriterTest, PageHeaders) {
    std::snprintf(quiz.particulars.identification, 41, "007 1.1.2000 /5");
    Output out = papertest::fileOutput(dir.file("h"));
    EXPECT_EQ(writePageHeader(quiz, language, out, 1, 3, false), 13);
    EXPECT_EQ(writePageHeader(quiz, language, out, 2, 3, false), 3);
    EXPECT_EQ(writePageHeader(quiz, language, out, 2, 3, true), 3);
    closeOutput(out);
    std::string title = toCp437("      Radioamatööritutkinto 007 1.1.2000 /5");
    EXPECT_EQ(readFileBytes(dir.file("h")), "\r\f" + title + std::string(69 - title.size(), ' ') +
                                                "sivu 2(3)\r\n      K-moduli\r\n");
}

TEST_F(DocumentWriterTest, FirstPageShowsNameAndPlaceOverTheUnderlines) {
    std::snprintf(quiz.particulars.examinee, 41, "%s", toCp437("Matti Meikäläinen").c_str());
    std::snprintf(quiz.particulars.place, 41, "Tampere");
    Output out = papertest::fileOutput(dir.file("h"));
    EXPECT_EQ(writePageHeader(quiz, language, out, 1, 1, true), 13);
    closeOutput(out);
    std::vector<std::string> lines = papertest::crlfLines(readFileBytes(dir.file("h")));
    ASSERT_EQ(lines.size(), 6u);
    std::string underline(30, '_');
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], "      " + underline + "  " + underline + toCp437("\r      Matti Meikäläinen") +
                            std::string(13, ' ') + "  Tampere");
    EXPECT_EQ(lines[4], "      Suku- ja etunimet" + std::string(13, ' ') + "  Tutkintopaikkakunta");
    EXPECT_EQ(lines[5], "\n");
}

TEST_F(DocumentWriterTest, TwoPartPaperAndTemplate) {
    TwoPartBank b = fixtureTwoPartBank(bank);
    std::snprintf(quiz.particulars.identification, 41, "007 1.1.2000 /5");
    listStatements({b.threeLines, b.oneLine, b.twoLines, b.plain});
    std::string paper = documentBytes(DocumentExamPaper);
    papertest::expectGolden("two_part_paper.bin", paper);
    papertest::expectGolden("two_part_template.bin", documentBytes(DocumentTemplate));

    std::vector<std::string> lines = papertest::crlfLines(paper);
    ASSERT_GE(lines.size(), 12u);
    EXPECT_EQ(lines[0].substr(69), "sivu 1(1)");
    EXPECT_EQ(lines[1], "      K-moduli");
    EXPECT_EQ(lines[5], "\n");
    EXPECT_EQ(lines[6], toCp437("      *** HÄTÄLIIKENNE JA ASEMAN TURVALLISUUS ***"));
    EXPECT_EQ(lines[7], "");
    EXPECT_EQ(lines[8], toCp437("       1. (  ) (01004) Hätäliikenteessä käytetään"));
    EXPECT_EQ(lines[9], "               kutsua MAYDAY kolme");
    EXPECT_EQ(paper.substr(paper.size() - 5), ".\r\n\r\f");
    EXPECT_EQ(lines[lines.size() - 2],
              "      RASOS TESTI OSA 0 1.0; RAMAA TESTI OSA 1 1.1; RALII TESTI OSA 2 1.2.");
    EXPECT_EQ(countOf(paper, "\f"), 1u);
}

TEST_F(DocumentWriterTest, MultiPagePaper) {
    fixtureAddPart(bank, 0, "TESTI OSA 0", "1.0");
    fixtureAddPart(bank, 1, "TESTI OSA 1", "1.1");
    fixtureAddPart(bank, 2, "TESTI OSA 2", "1.2");
    fixtureAddGroup(bank, 1, 11, nullptr);
    fixtureAddGroup(bank, 2, 21, nullptr);
    std::vector<int> list;
    auto add = [&](int part, int number, const char* text, int lineCount) {
        list.push_back(
            fixtureAddStatement(bank, part, number, number % 2 ? '+' : '-', text, nullptr, lineCount));
    };
    // Page 1: the 13-line header, the heading and 15 two-line entries count 46 lines.
    for (int n = 1; n <= 15; ++n) add(1, n, "rivi yksi\r\nrivi kaksi", 2);
    // Its lineCount of 14 takes the count past 60, though its one printed line would fit.
    add(1, 16, "pitka selitys", 14);
    // Page 2 counts 3 + 1 + 1 + 26 * 2 = 57 lines.
    add(1, 17, "lyhyt", 1);
    for (int n = 18; n <= 43; ++n) add(1, n, "rivi yksi\r\nrivi kaksi", 2);
    // 57 + 1 + 1 fits, but a new part also needs its heading: page 3.
    add(2, 1, "uusi osa", 1);
    std::snprintf(quiz.particulars.identification, 41, "MONISIVU");
    listStatements(list);
    std::string paper = documentBytes(DocumentExamPaper);
    papertest::expectGolden("multi_page_paper.bin", paper);

    EXPECT_EQ(countOf(paper, "\f"), 3u);  // two page breaks and the document's end
    EXPECT_EQ(countOf(paper, "\r\f" + toCp437("      Radioamatööritutkinto MONISIVU")), 2u);
    for (const char* page : {"sivu 1(3)", "sivu 2(3)", "sivu 3(3)"})
        EXPECT_EQ(countOf(paper, page), 1u);
    // The last line of pages 1 and 2 is followed directly by CR FF.
    EXPECT_EQ(countOf(paper, "rivi kaksi\r\f"), 2u);
    EXPECT_EQ(countOf(paper, "sivu 2(3)\r\n      K-moduli\r\n\r\n      16. (  ) (11016) pitk"), 1u);
    EXPECT_EQ(
        countOf(
            paper,
            "sivu 3(3)\r\n      K-moduli\r\n\r\n\r\n      *** " +
                toCp437("RADIOAMATÖÖRILIIKENNE JA SEN MÄÄRÄYKSET ***\r\n\r\n      44. (  ) (21001)")),
        1u);
}

TEST_F(DocumentWriterTest, EmptyListDocument) {
    fixtureTwoPartBank(bank);
    std::string paper = documentBytes(DocumentExamPaper);
    papertest::expectGolden("empty_list.bin", paper);
    EXPECT_EQ(paper,
              "\r\n      ******\r\n"
              "      RASOS TESTI OSA 0 1.0; RAMAA TESTI OSA 1 1.1; RALII TESTI OSA 2 1.2."
              "\r\n\r\f");
}

TEST_F(DocumentWriterTest, SwedishPaper) {
    TwoPartBank b = fixtureTwoPartBank(bank);
    languages.outputLanguage = LanguageSwedish;
    std::snprintf(quiz.particulars.identification, 41, "007 1.1.2000 /5");
    listStatements({b.threeLines, b.oneLine, b.twoLines, b.plain});
    std::string paper = documentBytes(DocumentExamPaper);
    papertest::expectGolden("swedish_paper.bin", paper);
    std::vector<std::string> lines = papertest::crlfLines(paper);
    EXPECT_EQ(lines[0].substr(0, 21), toCp437("      Radioamatörexam"));
    EXPECT_EQ(lines[0].substr(69), "sida 1(1)");
    EXPECT_EQ(lines[1], "      K-modul");
    EXPECT_EQ(lines[4], toCp437("      Släkt- och förnamn") + std::string(12, ' ') + "  Examensort");
    EXPECT_EQ(lines[6], toCp437("      *** NÖDTRAFIKEN OCH STATIONENS SÄKERHET ***"));
    EXPECT_NE(paper.find("RAPAN TESTI OSA 0 1.0; RABES TESTI OSA 1 1.1; RATRA TESTI OSA 2 1.2."),
              std::string::npos);
}

// A document speaks the language it is written in, whatever the screen speaks: the copy in the
// other language is the same document of the same list, each language's words and file names,
// and writing it touches none of the languages the program runs in.
TEST_F(DocumentWriterTest, ADocumentSpeaksTheLanguageItIsWrittenIn) {
    struct Case {
        Language document;
        const char* title;
        const char* pageWord;
        const char* fileNames;
    };
    const Case cases[] = {
        {LanguageFinnish, "      Radioamatööritutkinto", "sivu 1(1)",
         "RASOS TESTI OSA 0 1.0; RAMAA TESTI OSA 1 1.1"},
        {LanguageSwedish, "      Radioamatörexam", "sida 1(1)",
         "RAPAN TESTI OSA 0 1.0; RABES TESTI OSA 1 1.1"},
    };
    static_assert(std::size(cases) == languageCount, "a case for every language");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        releaseBank(bank);  // each case builds its bank afresh
        TwoPartBank b = fixtureTwoPartBank(bank);
        useLanguage(otherLanguage(c.document));  // the screen speaks the other one
        listStatements({b.oneLine, b.plain});
        Output out = papertest::fileOutput(dir.file("copy"));
        ASSERT_TRUE(writeExamDocument(quiz, c.document, bank, false, out, DocumentExamPaper, documentPrefix));
        const std::string paper = readFileBytes(dir.file("copy"));
        const std::vector<std::string> lines = papertest::crlfLines(paper);
        ASSERT_GT(lines.size(), 1u);
        EXPECT_EQ(lines[0].substr(0, toCp437(c.title).size()), toCp437(c.title));
        EXPECT_EQ(lines[0].substr(69), c.pageWord);
        EXPECT_NE(paper.find(c.fileNames), std::string::npos);
        EXPECT_EQ(languages.currentLanguage, otherLanguage(c.document));
        EXPECT_EQ(screenLanguage(), otherLanguage(c.document));
    }
}

TEST_F(DocumentWriterTest, HiddenSeriesMarksTheClosingLine) {
    TwoPartBank b = fixtureTwoPartBank(bank);
    listStatements({b.oneLine});
    std::string paper = documentBytes(DocumentTemplate, true);
    EXPECT_EQ(paper.substr(paper.size() - 15), "1.2. Ctrl-K\r\n\r\f");
}

TEST_F(DocumentWriterTest, PaperShowsOnlySignAnswersInTheBoxes) {
    TwoPartBank b = fixtureTwoPartBank(bank);
    bank.statements[b.threeLines].answer = '-';
    bank.statements[b.oneLine].answer = 'X';
    listStatements({b.threeLines, b.oneLine});
    std::string paper = documentBytes(DocumentExamPaper);
    EXPECT_NE(paper.find("1. ( -) (01004)"), std::string::npos);
    EXPECT_NE(paper.find("2. (  ) (01007)"), std::string::npos);
}

// A byte 0xFF in a statement text, an identification or a version is printed like any other.
TEST_F(DocumentWriterTest, ByteFFDoesNotEndTheDocument) {
    fixtureAddPart(bank, 0, "ID\xFF", "V\xFF");
    fixtureAddGroup(bank, 0, 1);
    int first = fixtureAddStatement(bank, 0, 1, '+',
                                    "ennen \xFF"
                                    "jalkeen");
    int second = fixtureAddStatement(bank, 0, 2, '-', "toinen");
    listStatements({first, second});
    std::string paper = documentBytes(DocumentExamPaper);
    EXPECT_NE(paper.find("ennen \xFF"
                         "j"),
              std::string::npos);
    EXPECT_NE(paper.find("2. (  ) (01002) toinen"), std::string::npos);
    EXPECT_NE(paper.find("RASOS ID\xFF V\xFF; RAMAA  ; RALII  .\r\n\r\f"), std::string::npos);
}

TEST_F(DocumentWriterTest, FailedWritesAreReported) {
    TwoPartBank b = fixtureTwoPartBank(bank);
    listStatements({b.oneLine});
    papertest::DeviceRedirect full("LPT1", "/dev/full");
    Output out;
    ASSERT_TRUE(openOutput(out, "LPT1"));
    EXPECT_FALSE(writeExamDocument(quiz, language, bank, false, out, DocumentExamPaper, documentPrefix));
    EXPECT_EQ(out.pendingLineEnds, 0);
}

}  // namespace
