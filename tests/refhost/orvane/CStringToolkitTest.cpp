// Word splitting of separator lists and the C-style leading-integer reading.
#include "orvane/CStringToolkit.h"

#include "orvane/DataConvert.h"

#include <gtest/gtest.h>
#include <vector>

using orvane::commkit::CStringToolkit;
using orvane::commkit::DataConvert;

namespace {

// Words 0 through CountWord, as the callers read a list.
std::vector<CString> Words(const CString& text) {
    std::vector<CString> words;
    // CountWord gives the number of separators, one less than the number of words, so the loop
    // includes it. Even an empty text has one word, the empty one.
    for (int i = 0; i <= CStringToolkit::CountWord(text, L';'); ++i) {
        words.push_back(CStringToolkit::ReadWord(text, i, L';'));
    }
    return words;
}

} // namespace

TEST(CStringToolkitTest, SplitsWordsWithEmptyOnesAndSeparatorsAtBothEnds) {
    struct Case {
        const wchar_t* text;
        std::vector<CString> words;
    };
    // Separators are never merged or dropped at the ends: ";1001;;1002;" has four of them and so
    // five words, the first, third and last empty.
    const Case cases[] = {
        {L"", {L""}},
        {L"1001", {L"1001"}},
        {L"1001;1002", {L"1001", L"1002"}},
        {L";1001;;1002;", {L"", L"1001", L"", L"1002", L""}},
        {L";", {L"", L""}},
        {L"{A-1};{B-2};", {L"{A-1}", L"{B-2}", L""}},
        {L"甲;乙", {L"甲", L"乙"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.text).ToUtf8());
        EXPECT_EQ(CStringToolkit::CountWord(c.text, L';'), static_cast<int>(c.words.size()) - 1);
        EXPECT_EQ(Words(c.text), c.words);
    }
    // An index outside the list gives the same empty text as an empty word, so a caller can tell
    // the two apart only by CountWord. With one separator the valid indexes are 0 and 1.
    EXPECT_EQ(CStringToolkit::ReadWord(L"a;b", 2, L';'), CString());
    EXPECT_EQ(CStringToolkit::ReadWord(L"a;b", 99, L';'), CString());
    EXPECT_EQ(CStringToolkit::ReadWord(L"a;b", -1, L';'), CString());
    // Only the separator passed in splits; the semicolon is an ordinary character here.
    EXPECT_EQ(CStringToolkit::ReadWord(L"a|b;c", 1, L'|'), CString(L"b;c"));
}

TEST(CStringToolkitTest, ReadsTheLeadingIntegerAsTheCLibraryDoes) {
    struct Case {
        const wchar_t* text;
        int expected;
    };
    // White space is skipped, then one sign at most, then digits up to the first other character.
    // "- 3" and "+-3" have no digit right after the sign and give 0, as do full-width digits.
    // Values beyond int stop at its ends: 2147483648 gives 2147483647. The lowest int is written
    // as a subtraction because 2147483648 alone does not fit an int.
    const Case cases[] = {
        {L" 12", 12},
        {L"12abc", 12},
        {L"+5", 5},
        {L"", 0},
        {L"abc", 0},
        {L"-7", -7},
        {L"\t\n 3 4", 3},
        {L"- 3", 0},
        {L"+-3", 0},
        {L"2.9", 2},
        {L"0012", 12},
        {L"2147483647", 2147483647},
        {L"2147483648", 2147483647},
        {L"-2147483648", -2147483647 - 1},
        {L"-99999999999999999999", -2147483647 - 1},
        {L"１２", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.text).ToUtf8());
        EXPECT_EQ(CStringToolkit::StrToIntW(c.text), c.expected);
    }
    // Checked apart from the table, whose loop also builds a CString from each text.
    EXPECT_EQ(CStringToolkit::StrToIntW(nullptr), 0);
}

TEST(CStringToolkitTest, Int64ReadingKeepsCountsBeyondIntAndClampsToItsOwnRange) {
    const struct {
        const wchar_t* text;
        long long expected;
    } cases[] = {
        {L"1000000000000000000", 1000000000000000000LL},
        {L" +2147483648x", 2147483648LL},
        {L"9223372036854775807", 9223372036854775807LL},
        {L"9223372036854775808", 9223372036854775807LL},
        {L"-9223372036854775808", -9223372036854775807LL - 1},
        {L"-99999999999999999999999", -9223372036854775807LL - 1},
        {L"abc", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(CString(c.text).ToUtf8());
        EXPECT_EQ(CStringToolkit::StrToInt64W(c.text), c.expected);
        // The expected number is written out and read again. The lowest value matters most here,
        // since its magnitude does not fit a long long.
        EXPECT_EQ(CStringToolkit::StrToInt64W(DataConvert::I642Text(c.expected)), c.expected);
    }
    EXPECT_EQ(CStringToolkit::StrToInt64W(nullptr), 0);
}
