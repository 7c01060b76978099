// An edit field: READ_ONLY, BORDER, H_SCROLL (auto-scroll) and LEFT / RIGHT alignment.
#pragma once

#include "vendrel/swt/widgets/Control.h"

namespace rcp::swt::widgets {

class Text;

// Stands between the user's typing and the field (a field's "window procedure"): it sees the
// text the field would hold after the input and may refuse it.
class ITextInputFilter {
public:
    virtual ~ITextInputFilter();
    virtual bool acceptInput(const Text& field, const CString& newText) = 0;
};

class Text : public Control {
public:
    Text(Composite* parent, int style);
    const wchar_t* getKindName() const override;

    bool isReadOnly() const;
    void setEditable(bool editable) { m_editable = editable; }
    bool getEditable() const { return m_editable && !isReadOnly(); }

    // Installs a filter (not owned) and returns the one it replaces (may be null).
    ITextInputFilter* setInputFilter(ITextInputFilter* filter);
    ITextInputFilter* getInputFilter() const { return m_filter; }

    // What a user's typing does: the whole text is replaced by newText (a paste over a
    // selected-all field) or typed is appended. Refused (false, text unchanged) when the field
    // is hidden, disabled, not editable or the filter refuses.
    bool userReplaceText(const CString& newText);
    bool userType(const CString& typed);

    Point computeSize(int widthHint = -1, int heightHint = -1) const override;
    void renderState(std::vector<CString>& words) const override;

private:
    bool m_editable = true;
    ITextInputFilter* m_filter = nullptr;
};

} // namespace rcp::swt::widgets
