// The input rule of the decimal edit flag, as a table of accepted and refused texts.
#include "plinthar/listctrl/CCustomEdit.h"

#include <gtest/gtest.h>

namespace {

using plinthar::listctrl::CCustomEdit;

TEST(CCustomEditRuleTest, DecimalFlagAcceptsNonNegativeNumbersWithUpToTheDecimals) {
    struct Case {
        const wchar_t* text;
        bool accepted;
    };
    const Case cases[] = {
        // numbers, and the steps on the way to one
        {L"", true},
        {L"15", true},
        {L"0", true},
        {L"15.", true},
        {L"15.5", true},
        {L"15.25", true},
        {L".5", true},
        {L"007.10", true},
        // too many decimals, signs, blanks, letters, second points
        {L"15.255", false},
        {L"-1", false},
        {L"+1", false},
        {L" 1", false},
        {L"1 ", false},
        {L"1e3", false},
        {L"abc", false},
        {L"1.2.3", false},
        {L"1,5", false},
        {L"１５", false},
    };
    const CCustomEdit edit(CCustomEdit::kEditFlagDecimal, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.text).ToUtf8());
        EXPECT_EQ(edit.IsAcceptedText(c.text), c.accepted);
    }
}

TEST(CCustomEditRuleTest, DecimalsCountAndOtherFlagsFilterNothing) {
    EXPECT_FALSE(CCustomEdit::IsAcceptedText(L"1.", CCustomEdit::kEditFlagDecimal, 0));
    EXPECT_TRUE(CCustomEdit::IsAcceptedText(L"12", CCustomEdit::kEditFlagDecimal, 0));
    EXPECT_TRUE(CCustomEdit::IsAcceptedText(L"1.234", CCustomEdit::kEditFlagDecimal, 3));
    EXPECT_TRUE(CCustomEdit::IsAcceptedText(L"-x 1.234", CCustomEdit::kEditFlagNone, 2));
}

} // namespace
