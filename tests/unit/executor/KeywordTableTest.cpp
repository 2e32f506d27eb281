// The keyword table's invariants and the recognition of keywords.
#include "executor/Keywords.h"

#include <gtest/gtest.h>
#include <cstring>
#include <map>
#include <set>
#include <string>

namespace {

// Wraps a row's char pointer so that == compares the text; on two bare pointers it would compare
// addresses.
std::string S(const char* s) { return std::string(s); }

TEST(KeywordTable, CodeIsLengthTimesThousandPlusN)
{
    // A code divides into keyword length and a number within that length: 2001 is 2 and 1 for IF,
    // 32001 is 32 and 1. The two exceptions carry the code of a synonym of another length, so 3001
    // stands beside a one-character keyword and 10019 beside a five-letter one.
    for (int i = 0; i < KeywordRowCount(); ++i) {
        const KeywordInfo& r = KeywordRows()[i];
        const int length = int(std::strlen(r.keyword));
        const int n = r.code % 1000;
        // A remainder of 0 is refused, so numbering within a length starts at 1.
        EXPECT_GE(n, 1) << r.keyword;
        if (S(r.keyword) == "'")
            EXPECT_EQ(r.code, 3001);       // shares the code of REM
        else if (S(r.keyword) == "RMDIR")
            EXPECT_EQ(r.code, 10019);      // shares the code of DIR_REMOVE
        else
            EXPECT_EQ(r.code / 1000, length) << r.keyword;
    }
}

TEST(KeywordTable, CodesRunFromIfToButtonPictureTargetIsPicture)
{
    // Both start outside the range of the codes, so the first row replaces them; an empty table
    // would leave 1 << 30 and 0 and fail the checks below.
    int lo = 1 << 30, hi = 0;
    for (int i = 0; i < KeywordRowCount(); ++i) {
        lo = std::min(lo, KeywordRows()[i].code);
        hi = std::max(hi, KeywordRows()[i].code);
    }
    EXPECT_EQ(lo, 2001);
    EXPECT_EQ(hi, 32001);
    EXPECT_STREQ(KeywordByCode(2001)->keyword, "IF");
    EXPECT_STREQ(KeywordByCode(32001)->keyword, "BUTTON_PICTURE_TARGET_IS_PICTURE");
}

TEST(KeywordTable, CountsPerForm)
{
    std::map<ArgForm, int> count;
    // The map creates a missing form with count 0, so a form without rows shows up as a wrong
    // count.
    for (int i = 0; i < KeywordRowCount(); ++i)
        ++count[KeywordRows()[i].form];
    EXPECT_EQ(count[ArgForm::Alone], 99);
    EXPECT_EQ(count[ArgForm::Arg1], 220);
    EXPECT_EQ(count[ArgForm::Arg2], 136);
    EXPECT_EQ(count[ArgForm::Arg3], 33);
    EXPECT_EQ(count[ArgForm::Arg4], 17);
    EXPECT_EQ(count[ArgForm::Arg5], 5);
    EXPECT_EQ(count[ArgForm::For], 1);
    EXPECT_EQ(count[ArgForm::Rest], 7);
    EXPECT_EQ(count[ArgForm::Text], 7);     // IF twice, REM, ', DATA, WHILE, UNTIL
    // The nine counts above add up to 525, so a row with a form not listed there is still noticed.
    // Adding a keyword means raising both its form's count and this total.
    EXPECT_EQ(KeywordRowCount(), 525);
}

TEST(KeywordTable, OnlySharedCodesAreShared)
{
    // The set merges a keyword repeated under the same code, so such a repeat passes here;
    // NoKeywordTwiceInOneKind is the test that reports it.
    std::map<int, std::set<std::string>> byCode;
    for (int i = 0; i < KeywordRowCount(); ++i)
        byCode[KeywordRows()[i].code].insert(KeywordRows()[i].keyword);
    for (const auto& [code, names] : byCode) {
        if (code == 3001)
            EXPECT_EQ(names, (std::set<std::string>{"'", "REM"}));
        else if (code == 10019)
            EXPECT_EQ(names, (std::set<std::string>{"DIR_REMOVE", "RMDIR"}));
        else
            EXPECT_EQ(names.size(), 1u) << code;
    }
}

TEST(KeywordTable, NoKeywordTwiceInOneKind)
{
    // A keyword appears at most once standing alone and once taking text,
    // except IF, whose two codes both take text.
    std::set<std::pair<std::string, bool>> seen;
    std::set<std::string> both;
    for (int i = 0; i < KeywordRowCount(); ++i) {
        const KeywordInfo& r = KeywordRows()[i];
        // The second IF row would insert the same pair, IF with text, and fail as a duplicate.
        if (r.code == 2002)
            continue;
        const bool alone = r.form == ArgForm::Alone;
        EXPECT_TRUE(seen.insert({r.keyword, alone}).second) << r.keyword;
        // Whichever of the two rows comes later finds the earlier one, so the order of the table
        // doesn't matter. PRINT gets here through 5006, alone, and 5001, with text.
        if (seen.count({r.keyword, !alone}))
            both.insert(r.keyword);
    }
    EXPECT_EQ(both, (std::set<std::string>{"'", "PRINT", "REM"}));
}

TEST(KeywordTable, KeywordsAreCapitalsDigitsAndUnderscores)
{
    for (int i = 0; i < KeywordRowCount(); ++i) {
        const std::string k = KeywordRows()[i].keyword;
        if (k == "'")
            continue;
        for (char c : k)
            EXPECT_TRUE((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_') << k;
    }
}

// One statement and the code that RecogniseKeyword must give for the whole of it, not just for its
// first word.
struct Case {
    const char* statement;   // already in capitals, as the prologue leaves it
    int code;                // 0: no keyword
};

// Recognition cases: blanks, tabs, trailing text, keywords that begin longer
// ones, the two kinds of IF.
const Case kCases[] = {
    {"PRINT 1", 5001},
    {"PRINT", 5006},
    {"PRINT ", 0},                   // no character after the blank
    {"PRINT\t1", 0},                 // only the blank separates
    {"PRINT_CLEAR", 11028},
    {"PRINT_CLEAR 1", 0},            // stands alone
    {"PRINT(1)", 0},
    {"PRINT  1", 5001},              // several blanks are allowed
    {"CLS", 3009},
    {"CLS 1", 0},
    {"GOTO", 0},                     // a keyword that takes text, without text
    {"GOTO X", 4001},
    {"GOTOX", 0},
    {"TOP = 1", 3006},
    {"TOP=1", 0},
    {"RMDIR X", 10019},
    {"DIR_REMOVE X", 10019},
    {"REM", 3001},
    {"REM HELLO", 3001},
    {"'", 3001},
    {"' HELLO", 3001},
    {"DATA 1,2", 4008},
    {"JJD", 3005},
    {"IF A=1", 2001},
    {"IF A=1 THEN", 2001},           // no blank after THEN
    {"IF A=1 THEN B=2", 2002},
    {"IF A$=\"X THEN Y\"", 2001},    // inside a literal
    {"IF A$=\"X THEN Y\" THEN B=1", 2002},
    {"IF", 0},
    {"IF ", 0},
    {"FOR I=1 TO 10", 3004},
    {"BUTTON_PICTURE_TARGET_IS_PICTURE", 32001},
    {"BUTTON_PICTURE_TARGET_IS_PICTURE_", 0},
    {"2D_FILL_SOLID", 13023},
    {"END", 3002},
    {"END_IF", 6006},
    {"END IF", 0},
    {"", 0},
    {"\xc3\xa9", 0},
};

TEST(KeywordRecognition, Cases)
{
    for (const Case& c : kCases) {
        // Decoding as UTF-8 makes the last case a single non-ASCII letter; Latin-1 would turn its
        // two bytes into two characters.
        const QString s = QString::fromUtf8(c.statement);
        const KeywordMatch m = RecogniseKeyword(s);
        EXPECT_EQ(m.code, c.code) << c.statement;
        // The row pointer must agree with the code: null exactly when no keyword was found.
        EXPECT_EQ(m.info != nullptr, c.code != 0) << c.statement;
    }
}

TEST(KeywordRecognition, EveryKeywordIsRecognisedInItsForm)
{
    for (int i = 0; i < KeywordRowCount(); ++i) {
        const KeywordInfo& r = KeywordRows()[i];
        // The statement built below has no THEN, so "IF X" can only give 2001.
        if (r.code == 2002)
            continue;
        const QString k = QString::fromLatin1(r.keyword);
        const QString statement = r.form == ArgForm::Alone ? k : k + QStringLiteral(" X");
        EXPECT_EQ(RecogniseKeyword(statement).code, r.code) << r.keyword;
        // The underscore lengthens a keyword that stands alone, so "CLS_" is no keyword. After a
        // keyword with text it only lengthens the text: "GOTO X_" remains 4001.
        EXPECT_EQ(RecogniseKeyword(statement + QStringLiteral("_")).code,
                  r.form == ArgForm::Alone ? 0 : r.code) << r.keyword;
    }
}

TEST(KeywordRecognition, ThenPositionAndLeavingAtOnce)
{
    KeywordMatch m = RecogniseKeyword(u"IF \"A THEN\" THEN GOTO X");
    EXPECT_EQ(m.code, 2002);
    // Counted from 1, the T of the second THEN is character 13. The THEN inside the literal, at 7,
    // must be passed over.
    EXPECT_EQ(m.thenPos, 13);
    EXPECT_TRUE(RecogniseKeyword(u"REM").leaveAtOnce);
    EXPECT_TRUE(RecogniseKeyword(u"'").leaveAtOnce);
    EXPECT_TRUE(RecogniseKeyword(u"DATA 1").leaveAtOnce);
    // The flag depends on the statement and not on the code alone: REM with and without text both
    // give 3001, yet only the bare one sets it.
    EXPECT_FALSE(RecogniseKeyword(u"REM X").leaveAtOnce);
    EXPECT_FALSE(RecogniseKeyword(u"END").leaveAtOnce);
}

} // namespace
