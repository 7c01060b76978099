// Push buttons (PUSH, with DEFAULT_BUTTON for the default one) and check boxes (CHECK).
#pragma once

#include "vendrel/swt/widgets/Control.h"

namespace rcp::swt::widgets {

class Button : public Control {
public:
    Button(Composite* parent, int style);
    const wchar_t* getKindName() const override;

    bool isCheckBox() const;
    bool isDefaultButton() const;
    // Sets the check state by code: nobody is notified.
    void setSelection(bool selected) { m_selected = selected; }
    bool getSelection() const { return m_selected; }

    // What a user's click does: nothing when hidden or disabled (returns false); a check box
    // toggles first; then the selection listeners hear it with the button's id.
    bool click();

    Point computeSize(int widthHint = -1, int heightHint = -1) const override;
    void renderState(std::vector<CString>& words) const override;

private:
    bool m_selected = false;
};

} // namespace rcp::swt::widgets
