// The fixed text forms of numbers and flags, and the comparisons.
#include "orvane/DataConvert.h"

#include "orvane/CStringToolkit.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using orvane::commkit::CStringToolkit;
using orvane::commkit::DataConvert;

// Pins the exact text that numbers and flags turn into, then checks the way back and the
// comparisons. The tables pair an input with its expected result, and a trace names the failing
// row. Exact expectations matter because a change of one digit, sign or trailing zero changes the
// text. The round-trip test covers the extremes of double, where a fixed table of texts would be
// hard to read.
TEST(DataConvertTest, NumberAndFlagToTextForms) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* call;
        // The conversion runs while the table is being built, so every result exists before the
        // first comparison, and a crash in a conversion would show no trace of its row.
        CString actual;
        const wchar_t* expected;
    };
    // A value that rounds to zero loses its sign: -0.001 with two decimals gives "0.00", and "0"
    // once trailing zeros go. Trimming stops at the decimal point, so 100 with no decimals stays
    // "100". The integer 2^53+1 has no exact double, so its row fails if I642Text goes through
    // floating point.
    const Case cases[] = {
        // Shortest text that reads back, never an exponent.
        {"Float2Text(3)", DataConvert::Float2Text(3, -1, false), L"3"},
        {"Float2Text(2.5)", DataConvert::Float2Text(2.5, -1, false), L"2.5"},
        {"Float2Text(100000)", DataConvert::Float2Text(100000, -1, false), L"100000"},
        {"Float2Text(0.00001)", DataConvert::Float2Text(0.00001, -1, false), L"0.00001"},
        {"Float2Text(-0)", DataConvert::Float2Text(-0.0, -1, false), L"0"},
        {"Float2Text(-12.75)", DataConvert::Float2Text(-12.75, -1, false), L"-12.75"},
        {"Float2Text(0.1+0.2)", DataConvert::Float2Text(0.1 + 0.2), L"0.30000000000000004"},
        {"Float2Text(1e22)", DataConvert::Float2Text(1e22), L"10000000000000000000000"},
        {"Float2Text(2^53-1)", DataConvert::Float2Text(9007199254740991.0), L"9007199254740991"},
        {"Float2Text(1.5e-10)", DataConvert::Float2Text(1.5e-10), L"0.00000000015"},
        {"Float2Text(3, -1, true)", DataConvert::Float2Text(3, -1, true), L"3"},
        {"DblToStr(2.5)", CStringToolkit::DblToStr(2.5), L"2.5"},
        {"DblToStr(100000)", CStringToolkit::DblToStr(100000), L"100000"},
        {"DblToStr(0.00001)", CStringToolkit::DblToStr(0.00001), L"0.00001"},
        {"DblToStr(-0)", CStringToolkit::DblToStr(-0.0), L"0"},
        // Fixed decimals, optionally without trailing zeros.
        {"Float2Text(2.5, 2)", DataConvert::Float2Text(2.5, 2, false), L"2.50"},
        {"Float2Text(2.5, 2, true)", DataConvert::Float2Text(2.5, 2, true), L"2.5"},
        {"Float2Text(3, 2, true)", DataConvert::Float2Text(3, 2, true), L"3"},
        {"Float2Text(2.345, 0)", DataConvert::Float2Text(2.345, 0, false), L"2"},
        {"Float2Text(-0.001, 2)", DataConvert::Float2Text(-0.001, 2, false), L"0.00"},
        {"Float2Text(-0.001, 2, true)", DataConvert::Float2Text(-0.001, 2, true), L"0"},
        {"Float2Text(1234.5678, 3)", DataConvert::Float2Text(1234.5678, 3, false), L"1234.568"},
        {"Float2Text(100, 0, true)", DataConvert::Float2Text(100, 0, true), L"100"},
        // Values that are not numbers.
        {"Float2Text(nan)", DataConvert::Float2Text(nan), L"nan"},
        {"Float2Text(-inf, 2)", DataConvert::Float2Text(-inf, 2, false), L"-inf"},
        // Integers and flags.
        {"Long2Text(-42)", DataConvert::Long2Text(-42L), L"-42"},
        {"I642Text(2^53+1)", DataConvert::I642Text(9007199254740993LL), L"9007199254740993"},
        {"I642Text(min)", DataConvert::I642Text(std::numeric_limits<long long>::min()),
         L"-9223372036854775808"},
        {"IntToStr(-7)", CStringToolkit::IntToStr(-7), L"-7"},
        {"IntToStr(short 1001)", CStringToolkit::IntToStr(static_cast<short>(1001)), L"1001"},
        {"Bool2Text(true)", DataConvert::Bool2Text(true), L"TRUE"},
        {"Bool2Text(false)", DataConvert::Bool2Text(false), L"FALSE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        EXPECT_EQ(c.actual, CString(c.expected));
    }
}

TEST(DataConvertTest, ShortestTextReadsBackExactly) {
    // The last two values are the smallest positive and the largest finite double; written without
    // an exponent, they need hundreds of digits, which tests any fixed buffer.
    const double values[] = {0.1,          1.0 / 3, 2.0 / 3 * 1e-7,
                             123456.789e3, 5e-324,  1.7976931348623157e308};
    for (const double value : values) {
        const CString text = DataConvert::Float2Text(value);
        SCOPED_TRACE(text.ToUtf8());
        EXPECT_EQ(text.Find(L'e'), -1);
        // Exact equality is intended here: the shortest text must parse to the same double, not to
        // a near one.
        EXPECT_EQ(std::wcstod(text, nullptr), value);
    }
}

TEST(DataConvertTest, TextToBoolAcceptsExactlyTheTrueTexts) {
    struct Case {
        const wchar_t* text;
        bool expected;
    };
    // Matching is by whole text, so mixed case such as "tRUE", surrounding spaces and other
    // numbers all give false, as does empty text.
    const Case cases[] = {
        {L"TRUE", true},   {L"True", true},  {L"true", true},   {L"1", true},      {L"是", true},
        {L"FALSE", false}, {L"tRUE", false}, {L" TRUE", false}, {L"TRUE ", false}, {L"yes", false},
        {L"2", false},     {L"01", false},   {L"否", false},    {L"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.text).ToUtf8());
        EXPECT_EQ(DataConvert::Text2Bool(c.text), c.expected);
    }
}

TEST(DataConvertTest, StringEqualIsExactAndFloatEqualUsesTolerance) {
    EXPECT_TRUE(DataConvert::StringEqual(L"检测概算转清单模块支持", L"检测概算转清单模块支持"));
    EXPECT_FALSE(DataConvert::StringEqual(L"abc", L"ABC"));
    EXPECT_FALSE(DataConvert::StringEqual(L"abc", L"abc "));
    // The default tolerance lies between these two differences: 5e-7 counts as equal and 2e-6 does
    // not.
    EXPECT_TRUE(DataConvert::FloatEqual(0.0, 5e-7));
    EXPECT_FALSE(DataConvert::FloatEqual(0.0, 2e-6));
    // With 2 as the third argument the limit is wider: a difference of 0.001 passes and 0.02
    // fails.
    EXPECT_TRUE(DataConvert::FloatEqual(1.001, 1.0, 2));
    EXPECT_FALSE(DataConvert::FloatEqual(1.02, 1.0, 2));
}
