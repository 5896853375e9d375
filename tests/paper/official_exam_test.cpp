// An official exam read from a sealed reference file: no results on the screen, the answer
// file written after F10 and not after Escape.
#include <filesystem>

#include "bank/data_file.h"
#include "paper/exam_from_file.h"
#include "paper_fixture.h"
#include "platform/system.h"
#include "support/bank_support.h"
#include "support/quiz_support.h"

namespace {

class OfficialExamTest : public PaperTest {
protected:
    void SetUp() override {
        PaperTest::SetUp();
        useSpreadRandomSequence();
        recordKeyMoments();
        program.examMode = true;
        clockState.fixed = true;
        clockState.date = CalendarDate{1, 1, 2000};
        fixtureStandardBank(3);
        writeFileBytes(dir.file("KOE.TXT"),
                       sealDataContent("KOE 9\r\nRASOS TESTI OSA 0\r\n01001\r\n01002\r\n"));
        scriptKeys("koe.txt\rK");  // an official exam
        scriptKeys("\r");          // the summary of what was read
        scriptKeys("Oulu\rKOve\rKMaija\rK");
    }
};

TEST_F(OfficialExamTest, F10WritesTheAnswerFileInsteadOfResults) {
    scriptKeys("+-");
    scriptExtended(68);
    scriptKeys("\r");  // the notice that the answers were filed
    EXPECT_EQ(runExamFromFile(), 68);
    EXPECT_EQ(keysLeft(), 0u);
    EXPECT_TRUE(program.officialExam);
    EXPECT_TRUE(std::filesystem::exists(dir.file("E000101.000")));
    for (const KeyMoment& m : keyMoments())
        EXPECT_NE(momentRow(m, 1), "Tuloksesi on kohta kohdalta");
    // The answer file was announced on a cleared screen: nothing of the page is left.
    const KeyMoment& notice = momentAtKey(keyMoments().size() - 1);
    for (int row = 2; row <= 24; ++row) EXPECT_EQ(momentRow(notice, row), "") << "row " << row;
}

TEST_F(OfficialExamTest, EscapeWritesNoAnswerFile) {
    scriptKeys("+\x1b");
    EXPECT_EQ(runExamFromFile(), 27);
    EXPECT_FALSE(std::filesystem::exists(dir.file("E000101.000")));
}

}  // namespace
