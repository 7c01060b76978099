// Cell values: texts as given, numbers by the foundation's number-to-text rule, nothing empty.
#include "plinthar/listctrl/DataValue.h"

#include <gtest/gtest.h>

namespace {

using plinthar::listctrl::DataValue;

TEST(DataValueTest, ShowsTextsNumbersAndNothing) {
    struct Case {
        const char* name;
        DataValue value;
        const wchar_t* shown;
    };
    // The number rows pin the format: no trailing ".0" on whole values, plain digits instead of an
    // exponent for 0.00001, and no sign on negative zero.
    const Case cases[] = {
        {"text", DataValue(CString(L"010101")), L"010101"},
        {"empty text", DataValue(L""), L""},
        {"nothing", DataValue(), L""},
        {"whole number", DataValue(3.0), L"3"},
        {"int", DataValue(100000), L"100000"},
        {"fraction", DataValue(2.5), L"2.5"},
        {"small", DataValue(0.00001), L"0.00001"},
        {"negative zero", DataValue(-0.0), L"0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value.GetText(), CString(c.shown));
    }
}

TEST(DataValueTest, KeepsItsKind) {
    EXPECT_TRUE(DataValue().IsNothing());
    EXPECT_TRUE(DataValue(L"").IsText());
    EXPECT_TRUE(DataValue(0).IsNumber());
    // Both show as an empty text, yet they differ, because equality looks at the kind first and
    // converts nothing: the text "3" is not the number 3.
    EXPECT_FALSE(DataValue(L"") == DataValue());
    EXPECT_FALSE(DataValue(L"3") == DataValue(3));
    // An int and a double of the same value are one kind of number and compare equal.
    EXPECT_TRUE(DataValue(3) == DataValue(3.0));
}

} // namespace
