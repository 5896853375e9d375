// SPDX-License-Identifier: MIT
// The official exam's journal as a record of its own: what it holds open goes with it, and a
// journal that has a name outlives it for the next start.
#include <fcntl.h>

#include <cstdio>
#include <filesystem>

#include "bank/data_file.h"
#include "paper_fixture.h"
#include "quiz/exam_journal.h"
#include "quiz/quiz_list.h"

namespace {

class JournalRecordTest : public PaperTest {
protected:
    void SetUp() override {
        PaperTest::SetUp();
        fixtureStandardBank(bank, 3);
        writeFileBytes(dir.file("KOE.TXT"), sealDataContent("KOE 9\r\nRASOS TESTI OSA 0\r\n01001\r\n01002\r\n"));
        listStatements({0, 1});
        quiz.mode = QuizFromFile;
        quiz.officialExam = true;
        quiz.examMode = true;
        std::snprintf(quiz.particulars.identification, sizeof quiz.particulars.identification, "KOE 9");
    }

    // A journal record of the exam whose head is written, in the test's directory.
    void prepare(ExamJournal& held) const {
        held.directory = dir.path + "/";
        rememberReferenceFile(held, "KOE.TXT", dir.file("KOE.TXT"));
        ASSERT_TRUE(prepareJournal(quiz, held, language, bank));
        ASSERT_GE(held.fd, 0);
    }
};

TEST_F(JournalRecordTest, GoneRecordClosesItsFileAndRemovesAHeadWithoutAnswers) {
    int fd = -1;
    std::string head;
    {
        ExamJournal held;
        prepare(held);
        fd = held.fd;
        head = held.temporaryPath;
        ASSERT_TRUE(std::filesystem::exists(head));
    }
    EXPECT_FALSE(std::filesystem::exists(head)) << "a head without an answer is no journal";
    EXPECT_EQ(::fcntl(fd, F_GETFD), -1) << "its file is closed";
}

TEST_F(JournalRecordTest, NamedJournalOutlivesItsRecordUnlocked) {
    std::string path;
    {
        ExamJournal held;
        prepare(held);
        journalAnswer(quiz, held, language, bank, 1);
        path = held.path;
        ASSERT_FALSE(path.empty()) << "named at the first answer";
    }
    ASSERT_TRUE(std::filesystem::exists(path)) << "left for the next start to resume";
    ReadJournal read;
    ASSERT_EQ(readJournal(path, read), JournalRead);
    ASSERT_EQ(read.entries.size(), 2u);
    EXPECT_EQ(read.lastAnswered, 1);
    // The lock went with the record: the next program takes the journal up.
    long holder = -1;
    EXPECT_EQ(claimJournal(journal, path, holder), JournalRead);
    EXPECT_EQ(holder, 0);
    EXPECT_EQ(journal.path, path);
}

TEST_F(JournalRecordTest, EachRecordKeepsItsOwnJournal) {
    ExamJournal first, second;
    prepare(first);
    prepare(second);
    journalAnswer(quiz, first, language, bank, 0);
    closeJournal(second);  // the other record's file is none of this one's
    EXPECT_GE(first.fd, 0);
    EXPECT_FALSE(first.path.empty());
    EXPECT_EQ(second.fd, -1);
    EXPECT_TRUE(second.path.empty()) << "never answered, never named";
    journalAnswer(quiz, first, language, bank, 1);
    ReadJournal read;
    ASSERT_EQ(readJournal(first.path, read), JournalRead);
    EXPECT_EQ(read.lastAnswered, 1) << "both answers in the first record's journal";
}

}  // namespace
