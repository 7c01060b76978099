// The fixed text forms of numbers and flags, and the comparisons.
#include "orvane/DataConvert.h"

#include "orvane/CStringToolkit.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using orvane::commkit::CStringToolkit;
using orvane::commkit::DataConvert;

TEST(DataConvertTest, NumberToTextForms) {
    struct Case {
        double value;
        int precision;
        bool trim;
        const wchar_t* expected;
    };
    const Case cases[] = {
        // Shortest text that reads back, never an exponent.
        {3, -1, false, L"3"},
        {2.5, -1, false, L"2.5"},
        {100000, -1, false, L"100000"},
        {0.00001, -1, false, L"0.00001"},
        {-0.0, -1, false, L"0"},
        {0, -1, false, L"0"},
        {-12.75, -1, false, L"-12.75"},
        {0.1 + 0.2, -1, false, L"0.30000000000000004"},
        {1e22, -1, false, L"10000000000000000000000"},
        {9007199254740991.0, -1, false, L"9007199254740991"},
        {1.5e-10, -1, false, L"0.00000000015"},
        {3, -1, true, L"3"},
        // Fixed decimals, optionally without trailing zeros.
        {2.5, 2, false, L"2.50"},
        {2.5, 2, true, L"2.5"},
        {3, 2, true, L"3"},
        {2.345, 0, false, L"2"},
        {-0.001, 2, false, L"0.00"},
        {-0.001, 2, true, L"0"},
        {1234.5678, 3, false, L"1234.568"},
        {100, 0, true, L"100"},
        // Values that are not numbers.
        {std::numeric_limits<double>::quiet_NaN(), -1, false, L"nan"},
        {-std::numeric_limits<double>::infinity(), 2, false, L"-inf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.expected).ToUtf8());
        EXPECT_EQ(DataConvert::Float2Text(c.value, c.precision, c.trim), CString(c.expected));
        if (c.precision == -1 && !c.trim) {
            EXPECT_EQ(CStringToolkit::DblToStr(c.value), CString(c.expected));
        }
    }
}

TEST(DataConvertTest, ShortestTextReadsBackExactly) {
    const double values[] = {0.1,          1.0 / 3, 2.0 / 3 * 1e-7,
                             123456.789e3, 5e-324,  1.7976931348623157e308};
    for (const double value : values) {
        const CString text = DataConvert::Float2Text(value);
        SCOPED_TRACE(text.ToUtf8());
        EXPECT_EQ(text.Find(L'e'), -1);
        EXPECT_EQ(std::wcstod(text, nullptr), value);
    }
}

TEST(DataConvertTest, IntegerAndFlagTexts) {
    EXPECT_EQ(DataConvert::Long2Text(-42L), CString(L"-42"));
    EXPECT_EQ(DataConvert::I642Text(9007199254740993LL), CString(L"9007199254740993"));
    EXPECT_EQ(DataConvert::I642Text(std::numeric_limits<long long>::min()),
              CString(L"-9223372036854775808"));
    EXPECT_EQ(CStringToolkit::IntToStr(-7), CString(L"-7"));
    EXPECT_EQ(CStringToolkit::IntToStr(static_cast<short>(1001)), CString(L"1001"));
    EXPECT_EQ(DataConvert::Bool2Text(true), CString(L"TRUE"));
    EXPECT_EQ(DataConvert::Bool2Text(false), CString(L"FALSE"));
}

TEST(DataConvertTest, TextToBoolAcceptsExactlyTheTrueTexts) {
    struct Case {
        const wchar_t* text;
        bool expected;
    };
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
    EXPECT_TRUE(DataConvert::FloatEqual(0.0, 5e-7));
    EXPECT_FALSE(DataConvert::FloatEqual(0.0, 2e-6));
    EXPECT_TRUE(DataConvert::FloatEqual(1.001, 1.0, 2));
    EXPECT_FALSE(DataConvert::FloatEqual(1.02, 1.0, 2));
}
