// CString: substrings, replace, trim, UTF-8 and the wide formatter.
#include "orvane/CString.h"

#include <cwchar>
#include <gtest/gtest.h>

TEST(CStringTest, FormatTakesWideStringsAndWidthsWithoutCutting) {
    struct Case {
        const wchar_t* format;
        CString expected;
    };
    const CString one(L"1");
    // A width is a minimum that pads on the left: "1" in two places and "5" in three give " 1  5".
    // In the next check both texts are longer than their widths and come out whole.
    EXPECT_EQ(CString::Formatted(L"%2s%3s", one, L"5"), CString(L" 1  5"));
    EXPECT_EQ(CString::Formatted(L"%2s%3s", L"123", L"4567"), CString(L"1234567"));
    EXPECT_EQ(CString::Formatted(L"概算%s", CString(L"保护帽")), CString(L"概算保护帽"));
    EXPECT_EQ(CString::Formatted(L"%s%d", L"剩余分摊基数 :", 6), CString(L"剩余分摊基数 :6"));
    EXPECT_EQ(CString::Formatted(L"特征%d", 3), CString(L"特征3"));
    EXPECT_EQ(CString::Formatted(L"%s%s", L"a", L"b"), CString(L"ab"));
    // 2.25 lies exactly between 2.2 and 2.3 and is stored exactly, so it rounds to the even digit,
    // 2.2; zeros then fill it to five places.
    EXPECT_EQ(CString::Formatted(L"%05.1f|%x|%%|%c", 2.25, 255, L'Q'), CString(L"002.2|ff|%|Q"));
    EXPECT_EQ(CString::Formatted(L"%-4s|", L"ab"), CString(L"ab  |"));
    // A placeholder without an argument gives empty text.
    EXPECT_EQ(CString::Formatted(L"%s"), CString(L""));
}

// An argument of another kind than its conversion is read as that conversion asks; widths and
// precisions may come from the arguments; a conversion it does not know is kept as written.
TEST(CStringTest, FormatReadsEachArgumentAsItsConversionAsks) {
    const int number = 42;
    const struct {
        CString formatted;
        const wchar_t* expected;
    } cases[] = {
        {CString::Formatted(L"%d|%u|%x", 2.75, -1, 255.0), L"2|18446744073709551615|ff"},
        {CString::Formatted(L"%.1f|%.1f", 3, 4u), L"3.0|4.0"},
        {CString::Formatted(L"%s|%s|%s", -7, 8u, 1.5), L"-7|8|"},
        // A negative width from the arguments aligns left, as in C.
        {CString::Formatted(L"[%*d][%*d][%*s]", 5, 42, -4, 42, -3, L"a"), L"[   42][42  ][a  ]"},
        {CString::Formatted(L"[%.*s][%-*.*s]", 2, L"abc", 4, 1, L"xyz"), L"[ab][x   ]"},
        {CString::Formatted(L"50%", 1), L"50%"},
        {CString::Formatted(L"%y|%d", 1, 2), L"%y|2"},
        {CString::Formatted(nullptr), L""},
        {CString::Formatted(L"%p", &number), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formatted.ToUtf8());
        if (c.expected) {
            EXPECT_EQ(c.formatted.ToUtf8(), CString(c.expected).ToUtf8());
        }
    }
    // A number wider than the first buffer.
    EXPECT_EQ(CString::Formatted(L"%70d|", 7), CString(std::wstring(69, L' ') + L"7|"));
    // A pointer as the C library writes it.
    wchar_t pointer[64];
    std::swprintf(pointer, 64, L"%p", static_cast<const void*>(&number));
    EXPECT_EQ(cases[std::size(cases) - 1].formatted, CString(pointer));
}

TEST(CStringTest, FormatGrowsForLongTexts) {
    const CString longText(L'x', 5000);
    EXPECT_EQ(CString::Formatted(L"<%s>", longText).GetLength(), 5002);
}

TEST(CStringTest, KeepsEmbeddedNuls) {
    CString filter = CString::Formatted(L"清单工程文件(%s)", L"*.kqd9");
    filter += L'\0';
    filter += L"*.kqd9";
    filter += L'\0';
    filter += L'\0';
    // The title has 14 characters: six ideographs, two brackets and the six of the pattern. The
    // first NUL stands at 14, so the second pattern starts at 15, and two NULs end the list.
    EXPECT_EQ(filter.GetLength(), 14 + 1 + 6 + 2);
    EXPECT_EQ(filter.Mid(15, 6), CString(L"*.kqd9"));
}

TEST(CStringTest, SubstringsClampAndReplaceCounts) {
    const CString code(L"010101001001");
    EXPECT_EQ(code.Left(9), CString(L"010101001"));
    EXPECT_EQ(CString(L"01010100").Left(9), CString(L"01010100"));
    EXPECT_EQ(code.Mid(9), CString(L"001"));
    EXPECT_EQ(code.Mid(20, 3), CString());
    EXPECT_EQ(code.Right(2), CString(L"01"));

    CString formula(L"父级量*2+父级量");
    EXPECT_EQ(formula.Replace(L"父级量", L"3.5"), 2);
    EXPECT_EQ(formula, CString(L"3.5*2+3.5"));
    EXPECT_EQ(formula.Replace(L"", L"x"), 0);

    // A search starts within the text or finds nothing.
    const CString item(L"1.1.1");
    EXPECT_EQ(item.Find(L"1", 1), 2);
    EXPECT_EQ(item.Find(L'.', 2), 3);
    for (const int start : {-1, 6}) {
        EXPECT_EQ(item.Find(L"1", start), -1) << start;
        EXPECT_EQ(item.Find(L'1', start), -1) << start;
    }
}

TEST(CStringTest, TrimRemovesBlanksTabsAndLineEnds) {
    CString s(L" \t\r\n1 \n");
    EXPECT_EQ(s.Trim(), CString(L"1"));
    CString blank(L" \t ");
    EXPECT_TRUE(blank.Trim().IsEmpty());
}

TEST(CStringTest, Utf8RoundTripAndInvalidBytes) {
    const CString text(L"概算工程量录入_2014版 m³");
    EXPECT_EQ(CString::FromUtf8(text.ToUtf8()), text);
    // The literal is split because a hex escape takes in every hex digit after it, and b is one.
    EXPECT_EQ(CString::FromUtf8("a\xFF"
                                "b"),
              CString(L"a\xFFFD"
                      L"b"));
    // A character cut off at the end gives one replacement mark for both its bytes, while the
    // over-long forms below give one for each byte.
    EXPECT_EQ(CString::FromUtf8("\xE6\xA6"), CString(L"\xFFFD"));
    // Over-long spellings of '}' and '<' are refused, not decoded.
    EXPECT_EQ(CString::FromUtf8("\xC1\xBD"), CString(L"\xFFFD\xFFFD"));
    EXPECT_EQ(CString::FromUtf8("\xC0\xBC"), CString(L"\xFFFD\xFFFD"));
    EXPECT_EQ(CString::FromUtf8("\xE0\x80\xBC"), CString(L"\xFFFD\xFFFD\xFFFD"));
}
