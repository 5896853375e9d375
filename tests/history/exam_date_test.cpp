// SPDX-License-Identifier: MIT
// The exam date's file in the state folder: its first line is the date, anything else is no date.
#include <gtest/gtest.h>

#include "history/exam_date.h"
#include "support/test_support.h"

TEST(ExamDateFile, TheFirstLineIsTheDate) {
    struct Case {
        const char* what;
        const char* bytes;  // nullptr: no file
        bool set;
        int day;
    };
    const Case cases[] = {
        {"as written", "2027-02-15\n", true, 15},
        {"no line end", "2027-02-16", true, 16},
        {"a DOS line end", "2027-02-17\r\n", true, 17},
        {"only the first line counts", "2027-02-18\n2027-03-01\n", true, 18},
        {"taken away", "-\n", false, 0},
        {"an empty file", "", false, 0},
        {"an empty first line", "\n2027-02-18\n", false, 0},
        {"a day that does not exist", "2027-02-30\n", false, 0},
        {"no file", nullptr, false, 0},
    };
    TempDir dir;
    for (const Case& c : cases) {
        const std::string path = dir.file(std::string("date-") + std::to_string(&c - cases) + ".txt");
        if (c.bytes) writeFileBytes(path, c.bytes);
        const ExamDate date = readExamDate(path);
        EXPECT_EQ(date.set, c.set) << c.what;
        EXPECT_EQ(date.day, c.day) << c.what;
        if (c.set) {
            EXPECT_EQ(date.year, 2027) << c.what;
            EXPECT_EQ(date.month, 2) << c.what;
        }
    }
    // A folder where the file should be reads as no date.
    EXPECT_FALSE(readExamDate(dir.path).set);
}

TEST(ExamDateFile, WrittenDateReadsBack) {
    TempDir dir;
    const std::string path = examDatePathIn(dir.path);
    ASSERT_TRUE(writeExamDate(path, ExamDate{true, 2028, 12, 31}));
    const ExamDate date = readExamDate(path);
    EXPECT_TRUE(date.set);
    EXPECT_EQ(isoDate(date), "2028-12-31");
    ASSERT_TRUE(writeExamDate(path, ExamDate{}));
    EXPECT_EQ(readFileBytes(path), "-\n");
    EXPECT_FALSE(readExamDate(path).set);
}
