// SPDX-License-Identifier: MIT
// The journal of an official exam: written from the first answer, and at the next start the
// exam resumed with every answer, filed as it stands, or left; a journal that no longer matches
// its reference file is named and left alone.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "bank/data_file.h"
#include "paper/exam_from_file.h"
#include "paper/record_files.h"
#include "paper_fixture.h"
#include "platform/system.h"
#include "history/history_keeping.h"
#include "quiz/exam_journal.h"
#include "quiz/quiz_list.h"
#include "support/bank_support.h"
#include "support/quiz_support.h"
#include "support/record_support.h"

namespace {

constexpr const char* journalName = ".kmoduli-journal.KOE_9.0";

class ExamJournalTest : public PaperTest {
protected:
    void SetUp() override {
        PaperTest::SetUp();
        useSpreadRandomSequence();
        recordKeyMoments();
        quiz.examMode = true;
        g_clockState.fixed = true;
        g_clockState.date = CalendarDate{1, 1, 2000};
        fixtureStandardBank(bank, 3);
        writeFileBytes(dir.file("KOE.TXT"), sealDataContent(reference));
    }

    const std::string reference = "KOE 9\r\nRASOS TESTI OSA 0\r\n01001\r\n01002\r\n01003\r\n";

    // The official exam up to its page, these keys on it, and then the program is gone (the
    // script runs out as a killed program stops reading), as if it had been started anew.
    void interruptedAfter(const char* keys) {
        scriptKeys("koe.txt\rK\rOulu\rKOve\rKMaija\rK");
        scriptKeys(keys);
        bool stopped = false;
        try {
            runExamFromFile(quiz, journal, languages, banks, history);
        } catch (const ScriptExhausted&) {
            stopped = true;
        }
        ASSERT_TRUE(stopped);
        closeJournal(journal);
        quiz = QuizState{};
        for (int i = 0; i < bank.statementCount; ++i) bank.statements[i].answer = '?';
        quiz.officialExam = false;
        quiz.examMode = false;
        resetConsole();
    }

    std::string answersOfTheList() const {
        std::string answers;
        for (int i = 0; i < quiz.list.count; ++i) answers += bank.statements[quiz.list.entries[i]].answer;
        return answers;
    }

    // The told record that holds this line (UTF-8), the first one.
    static std::size_t offerRecordIndex(const std::string& line) {
        for (std::size_t i = 0; i < g_script.screens.size(); ++i)
            if (recordHasLine(g_script.screens[i], line)) return i;
        ADD_FAILURE() << line << " in no record\n" << toldRecordsJson();
        return 0;
    }

    bool journalLeft() const { return std::filesystem::exists(dir.file(journalName)); }
    // The journal's lines without the check each carries (a tab and eight hexadecimal digits),
    // every line but the first checked for having one.
    std::string journalText() const {
        const std::string bytes = readFileBytes(dir.file(journalName));
        std::string text;
        std::size_t start = 0;
        for (std::size_t end; (end = bytes.find('\n', start)) != std::string::npos; start = end + 1) {
            std::string line = bytes.substr(start, end - start);
            if (start > 0) {
                const std::size_t tab = line.rfind('\t');
                EXPECT_TRUE(tab != std::string::npos && line.size() - tab == 9) << line;
                if (tab != std::string::npos) line.resize(tab);
            }
            text += line + "\n";
        }
        return text;
    }
    bool screenHas(const std::string& text) const {
        return screenText().find(text) != std::string::npos;
    }
};

TEST_F(ExamJournalTest, WrittenFromTheFirstAnswerWithEveryAnswer) {
    interruptedAfter("");
    EXPECT_FALSE(journalLeft()) << "no answer, no journal";

    interruptedAfter("+-?");
    ASSERT_TRUE(journalLeft());
    const std::string journal = journalText();
    EXPECT_EQ(journal.rfind("KMODULI-JOURNAL 2\nreference KOE.TXT\n", 0), 0u) << journal;
    for (const char* line : {"\nidentification KOE 9\n", "\nplace Oulu\n", "\nsupervisor Ove\n",
                             "\nexaminee Maija\n", "\npart 0 TESTI OSA 0\n", "\nentries 3\n",
                             "\nentry 0 01001\n", "\nentry 0 01003\n", "\nstarted 1.1.2000 "})
        EXPECT_NE(journal.find(line), std::string::npos) << line;
    // One line per answer, in the order given; '?' takes one back.
    const std::string answers = journal.substr(journal.find("answers\n") + 8);
    EXPECT_EQ(answers, "0 +\n1 -\n2 ?\n");
}

TEST_F(ExamJournalTest, ResumedWithEveryAnswerAndFiled) {
    interruptedAfter("+-");
    scriptKeys("K");   // resume
    scriptKeys("+");   // the third statement
    scriptExtended(68);
    scriptKeys("\r");  // the answer file's notice
    const std::size_t first = keyMoments().size();
    EXPECT_EQ(runUntilEnd([&] { offerInterruptedExams(quiz, journal, languages, banks, history); }), -1);
    EXPECT_EQ(keysLeft(), 0u);
    const KeyMoment& offer = momentAtKey(first);
    EXPECT_EQ(momentRow(offer, 1).rfind("Keskeytynyt virallinen tentti: Maija, 1.1.2000 ", 0), 0u)
        << momentRow(offer, 1);
    EXPECT_EQ(momentRow(offer, 2), "Jatketaanko tenttiä? K/E");
    // Whose exam it is stands with the question in its record too.
    const ScreenRecord& question = g_script.screens[offerRecordIndex(momentRow(offer, 1))];
    EXPECT_EQ(cp437ToUtf8(question.question), "Jatketaanko tenttiä? K/E");
    // The page comes back with the answers given before.
    const KeyMoment& page = momentAtKey(first + 1);
    EXPECT_EQ(momentCursorRow(page), 10) << "on the statement after the last one answered";
    EXPECT_EQ(momentRow(page, 4).rfind("│ + │", 0), 0u) << momentRow(page, 4);
    EXPECT_EQ(momentRow(page, 7).rfind("│ - │", 0), 0u) << momentRow(page, 7);
    EXPECT_EQ(answersOfTheList(), "+-+");
    EXPECT_FALSE(journalLeft()) << "removed once the answer file holds the answers";
    const std::string file = readFileBytes(dir.file("E000101.000"));
    EXPECT_NE(file.find("01001+"), std::string::npos);
    EXPECT_NE(file.find("01002-"), std::string::npos);
    EXPECT_NE(file.find("01003+"), std::string::npos);
    EXPECT_EQ(file.find("keskeytyi"), std::string::npos);
}

TEST_F(ExamJournalTest, FiledAsItStandsMarkedInterrupted) {
    interruptedAfter("-");
    scriptKeys("EK\r");  // not resumed; written as it stands
    EXPECT_EQ(runUntilEnd([&] { offerInterruptedExams(quiz, journal, languages, banks, history); }), -1);
    EXPECT_EQ(keysLeft(), 0u);
    EXPECT_FALSE(journalLeft());
    const std::vector<std::string> lines = papertest::crlfLines(readFileBytes(dir.file("E000101.000")));
    ASSERT_GT(lines.size(), 6u);
    EXPECT_EQ(lines[4], "      Tutkittavan nimi: Maija");
    EXPECT_EQ(lines[5], toCp437("      Tentti keskeytyi; vastaukset sellaisina kuin ne jäivät"));
    ASSERT_GT(lines.size(), 11u);
    EXPECT_EQ(lines[6], "\n      Tulos 0/3");
    EXPECT_EQ(lines[11], "      01001-W   01002 V   01003 V   ");
}

TEST_F(ExamJournalTest, LeftForLaterWhenNeitherIsWanted) {
    interruptedAfter("+");
    scriptKeys("EE\r");
    EXPECT_EQ(runUntilEnd([&] { offerInterruptedExams(quiz, journal, languages, banks, history); }), -1);
    EXPECT_EQ(keysLeft(), 0u);
    EXPECT_TRUE(journalLeft());
    EXPECT_FALSE(std::filesystem::exists(dir.file("E000101.000")));
    EXPECT_TRUE(screenHas(std::string("Tentin päiväkirja jää tiedostoon ") + journalName));
}

TEST_F(ExamJournalTest, AJournalThatDoesNotMatchIsNamedAndLeft) {
    struct Case {
        const char* name;
        void (*change)(const TempDir& dir);
        const char* said;
    };
    const Case cases[] = {
        {"ReferenceFileChanged",
         [](const TempDir& d) {
             writeFileBytes(d.file("KOE.TXT"), sealDataContent("KOE 9\r\nRASOS TESTI OSA 0\r\n01001\r\n"));
         },
         "ei vastaa viitetiedostoa tai pankkia, eikä sitä käytetä."},
        {"ReferenceFileGone", [](const TempDir& d) { std::filesystem::remove(d.file("KOE.TXT")); },
         "ei vastaa viitetiedostoa tai pankkia, eikä sitä käytetä."},
        {"NotAJournal", [](const TempDir& d) { writeFileBytes(d.file(journalName), "something else\n"); },
         "ei ole luettavissa, eikä sitä käytetä."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFileBytes(dir.file("KOE.TXT"), sealDataContent(reference));
        interruptedAfter("+");
        const std::string before = readFileBytes(dir.file(journalName));
        c.change(dir);
        const std::string kept = readFileBytes(dir.file(journalName));
        scriptKeys("\r");
        EXPECT_EQ(runUntilEnd([&] { offerInterruptedExams(quiz, journal, languages, banks, history); }), -1);
        EXPECT_EQ(keysLeft(), 0u);
        EXPECT_EQ(readFileBytes(dir.file(journalName)), kept) << "left in place as it was";
        EXPECT_TRUE(screenHas(std::string("Tentin päiväkirja ") + journalName + "\n" + c.said))
            << screenText();
        std::filesystem::remove(dir.file(journalName));
        (void)before;
    }
}

// A crash in the middle of an append leaves a line without its end: that answer is not taken,
// and the answers after the resume stand on lines of their own.
TEST_F(ExamJournalTest, AnAnswerCutShortIsLeftOut) {
    interruptedAfter("+");
    {
        std::ofstream append(dir.file(journalName), std::ios::app | std::ios::binary);
        append << "1";
    }
    scriptKeys("K");
    scriptKeys("\t-");  // to the third statement: answered
    scriptKeys("\x1b" "K");  // and thrown away after all: the journal goes with it
    EXPECT_EQ(runUntilEnd([&] { offerInterruptedExams(quiz, journal, languages, banks, history); }), -1);
    EXPECT_EQ(keysLeft(), 0u);
    EXPECT_EQ(answersOfTheList(), "+?-");
    EXPECT_FALSE(journalLeft());
}

// A journal whose last line was cut (a crash in the middle of an append) or left whole, resumed,
// answered and stopped again: the file read back holds every answer after the resume on a line
// of its own, with no empty line put in where the last line had ended. A checked journal cuts a
// line without its end (or its check) off; one written before lines carried checks ends it.
TEST_F(ExamJournalTest, ResumedAfterACutLastLineTheFileKeepsTheNextAnswer) {
    struct Case {
        const char* name;
        int version;                // of the journal resumed
        std::size_t cutBytes;       // taken from the end of the journal before the resume
        const char* answersAfter;   // the answers' lines (without checks) once the third is answered
        const char* readBack;       // the list's answers read back from that file
    };
    const Case cases[] = {
        {"LastLineWhole", 2, 0, "0 +\n1 -\n2 +\n", "+-+"},
        {"LastLineCutInItsCheck", 2, 3, "0 +\n2 +\n", "+?+"},
        {"LastLineCutBeforeItsEnd", 2, 1, "0 +\n2 +\n", "+?+"},
        {"VersionOneLastLineWhole", 1, 0, "0 +\n1 -\n2 +\n", "+-+"},
        {"VersionOneLastLineCutAfterItsNumber", 1, 3, "0 +\n1\n2 +\n", "+?+"},
        {"VersionOneLastLineCutBeforeItsEnd", 1, 1, "0 +\n1 -\n2 +\n", "+-+"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        interruptedAfter("+-");
        std::string journal = c.version == 1 ? "KMODULI-JOURNAL 1\n" + journalText().substr(18)
                                             : readFileBytes(dir.file(journalName));
        const std::size_t head = journal.find('\n', journal.find("\nanswers") + 1) + 1;
        ASSERT_EQ(journal.size() - head, c.version == 1 ? 8u : 26u) << "two answers' lines";
        journal.resize(journal.size() - c.cutBytes);
        writeFileBytes(dir.file(journalName), journal);

        scriptKeys("K");      // resume
        scriptKeys("\t\t+");  // to the third statement and answer it; then the program is gone
        bool stopped = false;
        try {
            offerInterruptedExams(quiz, this->journal, languages, banks, history);
        } catch (const ScriptExhausted&) {
            stopped = true;
        }
        ASSERT_TRUE(stopped);
        closeJournal(this->journal);

        const std::string after = readFileBytes(dir.file(journalName));
        EXPECT_EQ(after.substr(0, head), journal.substr(0, head)) << "the head stays as it was";
        if (c.version == 1) {
            EXPECT_EQ(after.substr(head), c.answersAfter) << "answers go on without checks";
        } else {
            ASSERT_EQ(after.back(), '\n');
            const std::string plain = journalText();  // every line checked
            EXPECT_EQ(plain.substr(plain.find("\nanswers\n") + 9), c.answersAfter);
        }
        ReadJournal readBack;
        ASSERT_EQ(readJournal(journalName, readBack), JournalRead);
        std::string got;
        for (const JournalEntry& e : readBack.entries) got += e.answer;
        EXPECT_EQ(got, c.readBack);
        std::filesystem::remove(dir.file(journalName));
        quiz = QuizState{};
        resetConsole();
    }
}

// A power cut or a kill can stop the journal after any byte: what is read back is then either
// nothing (the head is not whole) or exactly the answers whose lines are whole, never another.
TEST_F(ExamJournalTest, CutAfterAnyByteGivesTheWholeLinesOnly) {
    interruptedAfter("+-+?-");
    const std::string plain = journalText();
    ASSERT_EQ(plain.substr(plain.find("answers\n") + 8), "0 +\n1 -\n2 +\n2 ?\n2 -\n");  // the last one stays current
    const std::string whole = readFileBytes(dir.file(journalName));
    const std::size_t head = whole.find('\n', whole.find("answers\t")) + 1;
    for (std::size_t cut = 0; cut <= whole.size(); ++cut) {
        SCOPED_TRACE(cut);
        writeFileBytes(dir.file(journalName), whole.substr(0, cut));
        ReadJournal journal;
        const int result = readJournal(journalName, journal);
        if (cut < head) {
            EXPECT_EQ(result, JournalUnreadable);
            continue;
        }
        ASSERT_EQ(result, JournalRead);
        std::string expected = "???";
        const std::string lines = whole.substr(head, cut - head);
        for (std::size_t at = 0; at + 13 <= lines.size(); at += 13)  // "E A", a tab, the check, LF
            expected[static_cast<std::size_t>(lines[at] - '0')] = lines[at + 2];
        std::string got;
        for (const JournalEntry& e : journal.entries) got += e.answer;
        EXPECT_EQ(got, expected);
    }
}

TEST_F(ExamJournalTest, AnswersDroppedAtTheCannotWriteQuestionStayInTheJournal) {
    g_recordFilesEdge.createAnswerOutput = [](Output&, const std::string&) { return false; };
    scriptKeys("koe.txt\rK\rOulu\rKOve\rKMaija\rK");
    scriptKeys("+-+");
    scriptExtended(68);
    scriptKeys("\x1b" "K\r");  // Esc at the write-protect question, yes, drop them; the notice
    EXPECT_EQ(runUntilEnd([&] { runExamFromFile(quiz, journal, languages, banks, history); }), -1);
    EXPECT_EQ(keysLeft(), 0u);
    ASSERT_TRUE(journalLeft());
    EXPECT_TRUE(screenHas(std::string("Vastaukset jäävät tentin päiväkirjaan ") + journalName));
    const std::string journal = journalText();
    EXPECT_EQ(journal.substr(journal.find("answers\n") + 8), "0 +\n1 -\n2 +\n");
}

// ----- one journal, one program; never filed twice; trusted no more than it deserves -----

// The keys of interruptedAfter's way to the exam's page: the file, official, the particulars.
constexpr std::size_t particularsKeys = 28;

// A line of a journal with its check, as the program writes it (FNV-1a, 32 bits).
std::string checked(const std::string& text) {
    unsigned hash = 2166136261u;
    for (unsigned char c : text) hash = (hash ^ c) * 16777619u;
    char check[16];
    std::snprintf(check, sizeof check, "\t%08x\n", hash);
    return text + check;
}

// The journal with one line (found by its beginning) replaced by another, checked.
std::string withLine(const std::string& journal, const std::string& begins, const std::string& text) {
    const std::size_t at = journal.find("\n" + begins);
    EXPECT_NE(at, std::string::npos) << begins;
    const std::size_t end = journal.find('\n', at + 1);
    return journal.substr(0, at + 1) + checked(text) + journal.substr(end + 1);
}

// A file that no one has touched for a minute: what a program killed long ago left.
void ageFile(const std::string& path) {
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - std::chrono::minutes(1));
}

TEST_F(ExamJournalTest, AJournalAnotherProgramHoldsIsNotOffered) {
    interruptedAfter("+-");
    const std::string before = readFileBytes(dir.file(journalName));
    // The other program: its own open file of the journal, locked as the running exam holds it.
    const int other = ::open(dir.file(journalName).c_str(), O_RDONLY);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    scriptKeys("\r");
    EXPECT_EQ(runUntilEnd([&] { offerInterruptedExams(quiz, journal, languages, banks, history); }), -1);
    EXPECT_EQ(keysLeft(), 0u) << "only the notice: no resume question";
    EXPECT_TRUE(screenHas(std::string("Tentin päiväkirja ") + journalName +
                          "\non käytössä: tentti on yhä kesken toisessa ohjelmassa (prosessi " +
                          std::to_string(::getpid()) + ")."))
        << screenText();
    EXPECT_EQ(readFileBytes(dir.file(journalName)), before);
    EXPECT_FALSE(std::filesystem::exists(dir.file("E000101.000")));
    ::close(other);

    // Once the other program is gone, it is offered as ever.
    scriptKeys("K+");
    scriptExtended(68);
    scriptKeys("\r");
    EXPECT_EQ(runUntilEnd([&] { offerInterruptedExams(quiz, journal, languages, banks, history); }), -1);
    EXPECT_EQ(keysLeft(), 0u);
    EXPECT_TRUE(std::filesystem::exists(dir.file("E000101.000")));
    EXPECT_FALSE(journalLeft());
}

TEST_F(ExamJournalTest, TheRunningExamHoldsItsJournal) {
    scriptKeys("koe.txt\rK\rOulu\rKOve\rKMaija\rK+");
    bool stopped = false;
    try {
        runExamFromFile(quiz, journal, languages, banks, history);
    } catch (const ScriptExhausted&) {
        stopped = true;
    }
    ASSERT_TRUE(stopped);
    ASSERT_TRUE(journalLeft());
    const int other = ::open(dir.file(journalName).c_str(), O_RDONLY);
    ASSERT_GE(other, 0);
    EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0) << "a second program could take it up";
    ::close(other);
    closeJournal(journal);
    const int after = ::open(dir.file(journalName).c_str(), O_RDONLY);
    EXPECT_EQ(::flock(after, LOCK_EX | LOCK_NB), 0) << "left, it is free for the next start";
    ::close(after);
}

// A kill just after the answer file got its name, before the journal was removed (or a power
// cut that undid the removal): the next start finds the answers filed and files nothing again.
TEST_F(ExamJournalTest, AnswersFiledAlreadyAreNotFiledAgain) {
    struct Case {
        const char* name;
        bool filedLine;   // the journal says where its answers went
        bool asItStood;   // filed as it stood rather than at F10
    };
    for (const Case c : {Case{"CheckedAgainstTheAnswerFile", false, false},
                         Case{"CheckedAgainstAFileWrittenAsItStood", false, true},
                         Case{"RecordedInTheJournal", true, false}}) {
        SCOPED_TRACE(c.name);
        interruptedAfter("+-+");
        const std::string journal = readFileBytes(dir.file(journalName));
        scriptKeys(c.asItStood ? "EK\r" : "K");
        if (!c.asItStood) {
            scriptExtended(68);
            scriptKeys("\r");
        }
        EXPECT_EQ(runUntilEnd([&] { offerInterruptedExams(quiz, this->journal, languages, banks, history); }), -1);
        ASSERT_TRUE(std::filesystem::exists(dir.file("E000101.000")));
        ASSERT_FALSE(journalLeft());
        const std::string filed = readFileBytes(dir.file("E000101.000"));

        // Killed before the exam was recorded as filed: the journal as it was, or with its last line.
        std::filesystem::remove(dir.file(".kmoduli-filed"));
        writeFileBytes(dir.file(journalName), journal + (c.filedLine ? checked("filed E000101.000") : ""));
        scriptKeys("\r");
        EXPECT_EQ(runUntilEnd([&] { offerInterruptedExams(quiz, this->journal, languages, banks, history); }), -1);
        EXPECT_EQ(keysLeft(), 0u) << "no resume question";
        EXPECT_TRUE(screenHas("Tentin vastaukset ovat jo tiedostossa E000101.000\n"
                              "Päiväkirja poistetaan; tenttiä ei kirjoiteta toiseen kertaan."))
            << screenText();
        EXPECT_FALSE(journalLeft());
        EXPECT_FALSE(std::filesystem::exists(dir.file("E000101.001")));
        EXPECT_EQ(readFileBytes(dir.file("E000101.000")), filed);
        std::filesystem::remove(dir.file("E000101.000"));
    }
}

TEST_F(ExamJournalTest, TheJournalRecordsTheFilingBeforeItGoes) {
    interruptedAfter("+");
    // A second name of the journal keeps what it held when its own name was removed.
    ASSERT_EQ(::link(dir.file(journalName).c_str(), dir.file("kept").c_str()), 0);
    scriptKeys("EK\r");
    EXPECT_EQ(runUntilEnd([&] { offerInterruptedExams(quiz, journal, languages, banks, history); }), -1);
    EXPECT_FALSE(journalLeft());
    const std::string kept = readFileBytes(dir.file("kept"));
    EXPECT_TRUE(kept.size() >= 40 && kept.substr(kept.size() - 27) == checked("filed E000101.000"))
        << kept.substr(kept.size() > 60 ? kept.size() - 60 : 0);
}

TEST_F(ExamJournalTest, AnEditedJournalIsNamedAndLeft) {
    struct Case {
        const char* name;
        std::string (*change)(const std::string& journal);
        const char* said;
    };
    const Case cases[] = {
        {"AnAnswerChanged",  // the line's check no longer fits
         [](const std::string& j) {
             std::string edited = j;
             edited[edited.find("\n0 +\t") + 3] = '-';
             return edited;
         },
         "on muutettu kirjoittamisen jälkeen, eikä sitä käytetä."},
        {"AHeadLineChanged",
         [](const std::string& j) {
             std::string edited = j;
             edited.replace(edited.find("examinee Maija"), 14, "examinee Matti");
             return edited;
         },
         "on muutettu kirjoittamisen jälkeen, eikä sitä käytetä."},
        {"OtherStatementsThanTheReferenceFile",  // checked anew, yet not the file's statements
         [](const std::string& j) {  // the first two in the other order
             const std::size_t first = j.find("\nentry 0 01001\t"), second = j.find("\nentry 0 01002\t");
             const std::size_t length = second - first;
             return j.substr(0, first) + j.substr(second, length) + j.substr(first, length) +
                    j.substr(second + length);
         },
         "ei vastaa viitetiedostoa tai pankkia, eikä sitä käytetä."},
        {"AStatementLeftOut",
         [](const std::string& j) {
             std::string edited = withLine(j, "entries 3", "entries 2");
             const std::size_t at = edited.find("\nentry 0 01003");
             return edited.erase(at + 1, edited.find('\n', at + 1) - at);
         },
         "ei vastaa viitetiedostoa tai pankkia, eikä sitä käytetä."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        interruptedAfter("+-");
        const std::string edited = c.change(readFileBytes(dir.file(journalName)));
        writeFileBytes(dir.file(journalName), edited);
        scriptKeys("\r");
        EXPECT_EQ(runUntilEnd([&] { offerInterruptedExams(quiz, journal, languages, banks, history); }), -1);
        EXPECT_EQ(keysLeft(), 0u);
        EXPECT_EQ(readFileBytes(dir.file(journalName)), edited) << "left in place as it was";
        EXPECT_TRUE(screenHas(std::string("Tentin päiväkirja ") + journalName + "\n" + c.said)) << screenText();
        EXPECT_FALSE(std::filesystem::exists(dir.file("E000101.000")));
        std::filesystem::remove(dir.file(journalName));
    }
}

// A journal names a file to read again: a device, a FIFO or a terminal there must not hold the
// start (each would block or never end); nor may a journal that is itself no ordinary file.
TEST_F(ExamJournalTest, OnlyOrdinaryFilesAreRead) {
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
    for (const char* path : {"/dev/zero", "fifo", "/dev/tty", "/dev/urandom"}) {
        SCOPED_TRACE(path);
        interruptedAfter("+");
        writeFileBytes(dir.file(journalName),
                       withLine(readFileBytes(dir.file(journalName)), "path ", std::string("path ") + path));
        scriptKeys("\r");
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(runUntilEnd([&] { offerInterruptedExams(quiz, journal, languages, banks, history); }), -1);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
        EXPECT_TRUE(screenHas("ei vastaa viitetiedostoa tai pankkia, eikä sitä käytetä.")) << screenText();
        EXPECT_TRUE(journalLeft());
        std::filesystem::remove(dir.file(journalName));
    }
    ASSERT_EQ(::mkfifo(dir.file(journalName).c_str(), 0600), 0);
    scriptKeys("\r");
    EXPECT_EQ(runUntilEnd([&] { offerInterruptedExams(quiz, journal, languages, banks, history); }), -1);
    EXPECT_TRUE(screenHas(std::string("Tentin päiväkirja ") + journalName + "\nei ole luettavissa")) << screenText();
}

// Journals written before each line carried its check still resume and are filed.
TEST_F(ExamJournalTest, AVersionOneJournalStillResumes) {
    interruptedAfter("+-");
    std::string old = "KMODULI-JOURNAL 1\n" + journalText().substr(18);
    old += "2 +";  // and its last answer cut short by a crash
    writeFileBytes(dir.file(journalName), old);
    scriptKeys("K");
    scriptKeys("-");  // the third statement
    scriptExtended(68);
    scriptKeys("\r");
    EXPECT_EQ(runUntilEnd([&] { offerInterruptedExams(quiz, journal, languages, banks, history); }), -1);
    EXPECT_EQ(keysLeft(), 0u);
    EXPECT_EQ(answersOfTheList(), "+--");
    const std::string file = readFileBytes(dir.file("E000101.000"));
    EXPECT_NE(file.find("01003-"), std::string::npos);
    EXPECT_FALSE(journalLeft());
}

TEST_F(ExamJournalTest, AResumedAnswerFileCarriesTheExamsDate) {
    g_clockState.date = CalendarDate{31, 12, 1999};
    interruptedAfter("+");
    g_clockState.date = CalendarDate{2, 1, 2000};  // resumed the day after next
    scriptKeys("EK\r");
    EXPECT_EQ(runUntilEnd([&] { offerInterruptedExams(quiz, journal, languages, banks, history); }), -1);
    const std::vector<std::string> lines = papertest::crlfLines(readFileBytes(dir.file("E000102.000")));
    ASSERT_GT(lines.size(), 2u);
    EXPECT_NE(lines[2].find("31.12.1999"), std::string::npos) << lines[2];
}

TEST_F(ExamJournalTest, AJournalOfTheOtherLanguageThatDoesNotMatchLeavesTheLanguage) {
    interruptedAfter("+");
    writeFileBytes(dir.file(journalName), withLine(readFileBytes(dir.file(journalName)), "language ", "language 1"));
    scriptKeys("\r\r\r\r\r\r");
    EXPECT_EQ(runUntilEnd([&] { offerInterruptedExams(quiz, journal, languages, banks, history); }), -1);
    EXPECT_TRUE(journalLeft());
    EXPECT_EQ(languages.currentLanguage, LanguageFinnish);
    EXPECT_EQ(languages.outputLanguage, LanguageFinnish);
}

// A kill while a file was created leaves an empty journal (older versions) or a temporary file:
// removed silently once nobody holds it and it has stood a while; nothing else is touched.
TEST_F(ExamJournalTest, LeftoversOfAKillAreRemovedSafely) {
    const std::string empty = dir.file(journalName), young = dir.file(".kmoduli-AbC123"),
                      old = dir.file(".kmoduli-XyZ789"), held = dir.file(".kmoduli-Held00"),
                      other = dir.file(".kmoduli-toolongname");
    for (const std::string& path : {empty, young, old, held, other}) writeFileBytes(path, path == empty ? "" : "x");
    for (const std::string& path : {empty, old, held, other}) ageFile(path);
    const int holder = ::open(held.c_str(), O_RDONLY);
    ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(runUntilEnd([&] { offerInterruptedExams(quiz, journal, languages, banks, history); }), -1);
    EXPECT_EQ(screenText().find("päiväkirja"), std::string::npos) << "nothing to say: " << screenText();
    EXPECT_FALSE(std::filesystem::exists(empty));
    EXPECT_FALSE(std::filesystem::exists(old));
    EXPECT_TRUE(std::filesystem::exists(young)) << "perhaps still being written";
    EXPECT_TRUE(std::filesystem::exists(held)) << "a running program's";
    EXPECT_TRUE(std::filesystem::exists(other)) << "not a name of the program's";
    ::close(holder);
}

TEST_F(ExamJournalTest, NoJournalBeforeTheFirstAnswerOnlyItsLockedHead) {
    scriptKeys("koe.txt\rK\rOulu\rKOve\rKMaija\rK");
    bool stopped = false;
    try {
        runExamFromFile(quiz, journal, languages, banks, history);
    } catch (const ScriptExhausted&) {
        stopped = true;
    }
    ASSERT_TRUE(stopped);
    EXPECT_FALSE(journalLeft());
    ASSERT_FALSE(journal.temporaryPath.empty());
    const std::string head = readFileBytes(journal.temporaryPath);
    EXPECT_EQ(head.rfind("KMODULI-JOURNAL 2\n", 0), 0u);
    EXPECT_NE(head.find(checked("answers")), std::string::npos) << "written whole at the start";
    const std::string temporary = journal.temporaryPath;
    closeJournal(journal);
    EXPECT_FALSE(std::filesystem::exists(temporary)) << "an exam with no answer leaves nothing";
}

// Where the journal cannot be written (a read-only directory, a full disk) the examiner hears
// it before the first answer and may give another directory, where the journal and then the
// answer file go.
TEST_F(ExamJournalTest, AJournalThatCannotBeWrittenIsSaidBeforeTheFirstAnswer) {
    struct EdgeBack {
        ~EdgeBack() { g_journalEdge = JournalEdge{}; }
    } edgeBack;
    std::filesystem::create_directory(dir.file("muu"));
    g_journalEdge.createTemporary = [](char* pattern) {
        if (std::string(pattern).rfind("./", 0) == 0) {
            errno = EROFS;
            return -1;
        }
        return ::mkstemp(pattern);
    };
    scriptKeys("koe.txt\rK\rOulu\rKOve\rKMaija\rK");
    scriptKeys("muu\r");   // the other directory
    scriptKeys("+-");
    const std::size_t question = keyMoments().size() + particularsKeys;
    bool stopped = false;
    try {
        runExamFromFile(quiz, journal, languages, banks, history);
    } catch (const ScriptExhausted&) {
        stopped = true;
    }
    ASSERT_TRUE(stopped);
    const KeyMoment& asked = momentAtKey(question);
    EXPECT_EQ(momentRow(asked, 1) + "\n" + momentRow(asked, 2),
              "Tentin päiväkirjaa ei voi kirjoittaa tähän hakemistoon.\n"
              "Jos ohjelma katkeaa, vastaukset menetetään ennen vastaustiedostoa.");
    EXPECT_EQ(momentRow(asked, 4).rfind("Päiväkirjan ja vastausten hakemisto (Enter: ilman):", 0), 0u)
        << momentRow(asked, 4);
    EXPECT_FALSE(journalLeft());
    const std::string moved = dir.file("muu/.kmoduli-journal.KOE_9.0");
    ASSERT_TRUE(std::filesystem::exists(moved));
    const std::string journal = readFileBytes(moved);
    EXPECT_NE(journal.find("\n" + checked("1 -")), std::string::npos);
    closeJournal(this->journal);
    std::filesystem::remove(moved);

    // Taken to its end, the answers are filed there as well, and the journal goes.
    scriptKeys("koe.txt\rK\rOulu\rKOve\rKMaija\rK");
    scriptKeys("muu\r+-+");
    scriptExtended(68);
    scriptKeys("\r");
    EXPECT_EQ(runUntilEnd([&] { runExamFromFile(quiz, this->journal, languages, banks, history); }), -1);
    EXPECT_EQ(keysLeft(), 0u);
    EXPECT_NE(readFileBytes(dir.file("muu/E000101.000")).find("01003+"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(moved));
    EXPECT_FALSE(std::filesystem::exists(dir.file("E000101.000")));
}

TEST_F(ExamJournalTest, WithoutAJournalTheExamGoesOnWhenTheExaminerSaysSo) {
    struct EdgeBack {
        ~EdgeBack() { g_journalEdge = JournalEdge{}; }
    } edgeBack;
    g_journalEdge.createTemporary = [](char*) {
        errno = ENOSPC;
        return -1;
    };
    scriptKeys("koe.txt\rK\rOulu\rKOve\rKMaija\rK");
    scriptKeys("\r");  // Enter: on without one
    scriptKeys("+-+");
    scriptExtended(68);
    scriptKeys("\r");
    const std::size_t question = keyMoments().size() + particularsKeys;
    EXPECT_EQ(runUntilEnd([&] { runExamFromFile(quiz, journal, languages, banks, history); }), -1);
    EXPECT_EQ(keysLeft(), 0u);
    EXPECT_EQ(momentRow(momentAtKey(question), 1), "Tentin päiväkirjaa ei voi kirjoittaa tähän hakemistoon.");
    EXPECT_FALSE(journalLeft());
    const std::string file = readFileBytes(dir.file("E000101.000"));
    EXPECT_NE(file.find("01003+"), std::string::npos) << "the answer file holds them";
}

// A copy of a journal (taken aside, or into another directory) whose exam another copy filed:
// named and left, never filed a second time, even with answers the copies no longer share.
TEST_F(ExamJournalTest, ACopiedJournalIsNotFiledTwice) {
    std::filesystem::create_directories(dir.file("state"));
    std::filesystem::create_directories(dir.file("muu"));
    history.path = dir.file("state/history.txt");
    interruptedAfter("+-");
    const std::string copy = readFileBytes(dir.file(journalName));
    writeFileBytes(dir.file("muu/" + std::string(journalName)), copy);
    writeFileBytes(dir.file("muu/KOE.TXT"), sealDataContent(reference));
    scriptKeys("K+");  // resumed here with one more answer, and filed
    scriptExtended(68);
    scriptKeys("\r");
    EXPECT_EQ(runUntilEnd([&] { offerInterruptedExams(quiz, journal, languages, banks, history); }), -1);
    ASSERT_TRUE(std::filesystem::exists(dir.file("E000101.000")));
    EXPECT_NE(readFileBytes(dir.file(".kmoduli-filed")).find(" E000101.000\n"), std::string::npos);
    EXPECT_NE(readFileBytes(dir.file("state/filed-exams.txt")).find(" E000101.000\n"), std::string::npos);

    for (const char* where : {"", "muu"}) {  // the copy beside the answer file, and elsewhere
        SCOPED_TRACE(where);
        const std::string here = std::filesystem::current_path();
        if (*where) std::filesystem::current_path(dir.file(where));
        else writeFileBytes(dir.file(journalName), copy);
        scriptKeys("\r");
        EXPECT_EQ(runUntilEnd([&] { offerInterruptedExams(quiz, journal, languages, banks, history); }), -1);
        EXPECT_EQ(keysLeft(), 0u) << "no resume question";
        EXPECT_TRUE(screenHas("Tentin vastaukset ovat jo tiedostossa E000101.000\n"
                              "Päiväkirjan kopiota ei käytetä, ja se jää tiedostoon."))
            << screenText();
        EXPECT_EQ(readFileBytes(journalName), copy) << "left in place as it was";
        EXPECT_FALSE(std::filesystem::exists("E000101.001"));
        if (*where) {
            EXPECT_FALSE(std::filesystem::exists("E000101.000"));
        }
        std::filesystem::current_path(here);
    }
}

// A disk that fills up during the exam: the first answer the journal cannot keep is said at once
// on the bottom row (with a beep), and the page goes on; the lines written before stay whole.
TEST_F(ExamJournalTest, AJournalWriteThatFailsIsSaidAtOnce) {
    interruptedAfter("+");
    static rlim_t roomForTwo = 0;  // the head and two answer lines: a full disk after them
    roomForTwo = std::filesystem::file_size(dir.file(journalName)) - 13 + 2 * 13;
    std::filesystem::remove(dir.file(journalName));
    struct Restore {
        rlimit before{};
        Restore() { ::getrlimit(RLIMIT_FSIZE, &before); }
        ~Restore() {
            ::setrlimit(RLIMIT_FSIZE, &before);
            std::signal(SIGXFSZ, SIG_DFL);
            g_journalEdge = JournalEdge{};
        }
    } restore;
    std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of ending the process
    g_journalEdge.createTemporary = [](char* pattern) {
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = roomForTwo;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        return ::mkstemp(pattern);
    };
    scriptKeys("koe.txt\rK\rOulu\rKOve\rKMaija\rK");
    scriptKeys("+-+\r\t");  // the third answer is the one the disk cannot take; Enter; one more key
    const std::size_t third = keyMoments().size() + particularsKeys + 2;
    bool stopped = false;
    try {
        runExamFromFile(quiz, journal, languages, banks, history);
    } catch (const ScriptExhausted&) {
        stopped = true;
    }
    ASSERT_TRUE(stopped);
    EXPECT_EQ(momentRow(momentAtKey(third), 24).find("Päiväkirjaan"), std::string::npos)
        << "said before it failed";
    const KeyMoment& said = momentAtKey(third + 1);  // the Enter that leaves the notice
    EXPECT_EQ(momentRow(said, 24), "      Päiväkirjaan ei voi enää kirjoittaa: F10 kirjoittaa vastaukset nyt.");
    EXPECT_NE(momentRow(said, 25).find("Enter"), std::string::npos) << momentRow(said, 25);
    EXPECT_EQ(momentRow(momentAtKey(third + 2), 24), momentRow(momentAtKey(third), 24))
        << "the page's own rows are back";
    EXPECT_EQ(answersOfTheList(), "+-+") << "the page took every answer";
    closeJournal(journal);
    const std::string journal = journalText();
    EXPECT_EQ(journal.substr(journal.find("answers\n") + 8), "0 +\n1 -\n");
}

}  // namespace
