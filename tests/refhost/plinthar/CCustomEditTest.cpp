// The custom edit on a text field: what a person can type or paste, and detaching.
#include "plinthar/listctrl/CCustomEdit.h"

#include "vendrel/swt/SWT.h"
#include "vendrel/swt/widgets/Shell.h"
#include "vendrel/swt/widgets/Text.h"

#include <gtest/gtest.h>

namespace {

using plinthar::listctrl::CCustomEdit;
using rcp::swt::SWT;
using rcp::swt::widgets::Text;

// The field's own handling before the custom edit: refuses any text containing "9".
class CNoNines : public rcp::swt::widgets::ITextInputFilter {
public:
    // Looks only for the digit 9, so "x" passes here. In the chaining test the refusal of "x" must
    // therefore come from the custom edit, and the refusal of "9" from this filter.
    bool acceptInput(const Text&, const CString& text) override { return text.Find(L'9') < 0; }
};

class CCustomEditTest : public ::testing::Test {
protected:
    CCustomEditTest() : m_shell(nullptr, SWT::NONE), m_field(&m_shell, SWT::BORDER) {
        m_field.createWidget();
        m_field.setText(L"15");
    }
    // Declared before the field, whose constructor takes its address. Members are destroyed in
    // reverse order, so the field goes first, while its parent still exists.
    rcp::swt::widgets::Shell m_shell;
    Text m_field;
};

TEST_F(CCustomEditTest, TwoDecimalFieldTakesOnlyNonNegativeDecimals) {
    CCustomEdit edit(CCustomEdit::kEditFlagDecimal, 2);
    edit.Attach(&m_field);
    struct Case {
        const char* what;
        bool paste; // paste over the whole text, else type at the end
        const wchar_t* input;
        bool accepted;
        const wchar_t* shown;
    };
    // The rows run in order on one field with no reset between them, so each shown text is the
    // starting point of the next row. From "15", typing "5" gives "155", and after "155.25" typing
    // "1" would give "155.251", which has three decimals and is refused. Moving a row changes what
    // the later ones must expect.
    const Case cases[] = {
        {"type a digit", false, L"5", true, L"155"},
        {"type the point", false, L".", true, L"155."},
        {"type two decimals", false, L"25", true, L"155.25"},
        {"a third decimal", false, L"1", false, L"155.25"},
        {"a letter", false, L"a", false, L"155.25"},
        {"paste a number", true, L"12.5", true, L"12.5"},
        {"paste a negative number", true, L"-3", false, L"12.5"},
        {"paste three decimals", true, L"0.125", false, L"12.5"},
        {"paste text", true, L"十五", false, L"12.5"},
        {"paste with blanks", true, L" 7", false, L"12.5"},
        {"a second point", false, L".", false, L"12.5"},
        {"clear the field", true, L"", true, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool accepted =
            c.paste ? m_field.userReplaceText(c.input) : m_field.userType(c.input);
        EXPECT_EQ(accepted, c.accepted);
        // Checked after refusals too, since a refused input must leave the whole text as it was,
        // with no part of it taken over.
        EXPECT_EQ(m_field.getText(), CString(c.shown));
    }
}

TEST_F(CCustomEditTest, StandsBeforeTheFieldsOwnHandlingAndDetachingRestoresIt) {
    CNoNines own;
    m_field.setInputFilter(&own);
    {
        CCustomEdit edit(CCustomEdit::kEditFlagDecimal, 2);
        edit.Attach(&m_field);
        EXPECT_TRUE(edit.IsAttachedTo(&m_field));
        EXPECT_FALSE(m_field.userType(L"x"));
        EXPECT_FALSE(m_field.userType(L"9")); // the field's own handling still runs
        EXPECT_TRUE(m_field.userType(L".5"));
        edit.Detach();
        EXPECT_FALSE(edit.IsAttachedTo(&m_field));
        EXPECT_EQ(m_field.getInputFilter(), &own);
        // With the custom edit gone only the field's own filter decides, and "x" holds no 9, so
        // the text grows from "15.5" to "15.5x".
        EXPECT_TRUE(m_field.userType(L"x"));
    }
    EXPECT_EQ(m_field.getText(), CString(L"15.5x"));
}

TEST_F(CCustomEditTest, DetachLeavesAFilterInstalledAfterIt) {
    CNoNines later;
    CCustomEdit edit(CCustomEdit::kEditFlagDecimal, 2);
    edit.Attach(&m_field);
    // Replacing the filter ends the attachment without a call to Detach. Detach must then leave
    // the newer filter in place instead of putting back the one it found when attaching.
    m_field.setInputFilter(&later);
    EXPECT_FALSE(edit.IsAttachedTo(&m_field));
    edit.Detach();
    EXPECT_EQ(m_field.getInputFilter(), &later);
}

TEST(CCustomEditLifetimeTest, FieldDestroyedWhileAttachedIsForgotten) {
    rcp::swt::widgets::Shell shell(nullptr, SWT::NONE);
    CCustomEdit edit(CCustomEdit::kEditFlagDecimal, 2);
    {
        // The inner scope ends the field's life before that of the edit, which has to learn of it
        // by itself.
        Text field(&shell, SWT::BORDER);
        edit.Attach(&field);
    }
    // Passes back whatever the edit holds at this point, so the answer must be false even if that
    // is already null.
    EXPECT_FALSE(edit.IsAttachedTo(edit.GetField()));
    edit.Detach(); // touches nothing
    EXPECT_EQ(edit.GetField(), nullptr);
}

} // namespace
