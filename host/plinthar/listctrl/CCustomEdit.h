// Input filter for a text field: lets only texts of one form be typed or pasted into it.
#pragma once

#include "orvane/CString.h"
#include "vendrel/swt/widgets/Text.h"

namespace plinthar::listctrl {

// Attached to a field, it stands in front of the field's own input handling: a typed or
// pasted text it refuses never reaches the field; one it accepts goes on to the handling it
// replaced. Detaching puts that handling back.
class CCustomEdit : public rcp::swt::widgets::ITextInputFilter {
public:
    // Edit flags.
    static constexpr int kEditFlagNone = 0;    // anything may be typed
    static constexpr int kEditFlagDecimal = 2; // a non-negative decimal number

    CCustomEdit() = default;
    // decimals: how many digits may follow the decimal point under kEditFlagDecimal.
    CCustomEdit(int editFlag, int decimals) : m_editFlag(editFlag), m_decimals(decimals) {}
    // Detaches from the field it is still installed on.
    ~CCustomEdit() override;
    CCustomEdit(const CCustomEdit&) = delete;
    CCustomEdit& operator=(const CCustomEdit&) = delete;

    void SetEditFlag(int editFlag, int decimals) {
        m_editFlag = editFlag;
        m_decimals = decimals;
    }
    int GetEditFlag() const { return m_editFlag; }
    int GetDecimals() const { return m_decimals; }

    // Whether a field may hold this text after a keystroke or a paste. Under kEditFlagDecimal:
    // digits, optionally one "." and at most `decimals` digits after it, nothing else (no
    // sign, no blanks); the empty text and a text ending in "." are accepted, since they are
    // steps on the way to a number. Unknown flags accept everything.
    static bool IsAcceptedText(const CString& text, int editFlag, int decimals);
    bool IsAcceptedText(const CString& text) const {
        return IsAcceptedText(text, m_editFlag, m_decimals);
    }

    // Installs the filter on the field (detaching from any earlier one first). The field is
    // not owned; one destroyed while attached is simply forgotten.
    void Attach(rcp::swt::widgets::Text* field);
    // Restores the field's earlier handling, only when this filter is still the installed one;
    // forgets the field either way.
    void Detach();
    // Whether this filter is the one installed on the field now.
    bool IsAttachedTo(const rcp::swt::widgets::Text* field) const;
    rcp::swt::widgets::Text* GetField() const { return m_field; }

    bool acceptInput(const rcp::swt::widgets::Text& field, const CString& newText) override;

private:
    rcp::swt::widgets::Text* m_field = nullptr;
    HWND m_handle = 0;
    rcp::swt::widgets::ITextInputFilter* m_previous = nullptr;
    int m_editFlag = kEditFlagNone;
    int m_decimals = 0;
};

} // namespace plinthar::listctrl
