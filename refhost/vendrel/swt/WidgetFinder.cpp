// Finding controls by id, text or type, and clicking them as a user would.
#include "refhost/vendrel/swt/WidgetFinder.h"

#include "vendrel/swt/Window.h"
#include "vendrel/swt/widgets/Button.h"
#include "vendrel/swt/widgets/CTabPaneContainer.h"
#include "vendrel/swt/widgets/Composite.h"
#include "vendrel/swt/widgets/Shell.h"

namespace rcp::swt::refhost {

namespace {
// Searches a control tree and clicks controls in it. Collect() flattens the tree, parents before
// children, and the find functions scan that list for the first match, so the earliest of several
// duplicates wins. Hidden and disabled controls are listed too. The overloads taking a window
// start at its shell and give null while there is none.
void Collect(widgets::Control* control, std::vector<widgets::Control*>& out) {
    out.push_back(control);
    if (auto* composite = dynamic_cast<widgets::Composite*>(control)) {
        for (widgets::Control* child : composite->getChildren())
            Collect(child, out);
    }
}
} // namespace

std::vector<widgets::Control*> AllControls(const widgets::Control& root) {
    std::vector<widgets::Control*> out;
    // The cast lets callers operate the controls they find although the root is passed as const.
    Collect(const_cast<widgets::Control*>(&root), out);
    return out;
}

widgets::Control* FindById(const widgets::Control& root, int id) {
    for (widgets::Control* control : AllControls(root)) {
        if (control->getId() == id)
            return control;
    }
    return nullptr;
}

widgets::Control* FindById(const rcp::application::Window& window, int id) {
    return window.getShell() ? FindById(*window.getShell(), id) : nullptr;
}

CString StripMnemonic(const CString& text) {
    std::wstring out;
    const std::wstring& in = text.str();
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (in[i] == L'&') {
            // A doubled marker leaves one "&" and its second half is skipped; a single marker
            // vanishes, even at the end of the text. "A&&B(&C)" becomes "A&B(C)".
            if (i + 1 < in.size() && in[i + 1] == L'&') {
                out += L'&';
                ++i;
            }
            continue;
        }
        out += in[i];
    }
    return CString(out);
}

widgets::Control* FindByText(const widgets::Control& root, const CString& text) {
    for (widgets::Control* control : AllControls(root)) {
        const CString own = control->getText();
        if (own == text || StripMnemonic(own) == text)
            return control;
    }
    return nullptr;
}

widgets::Control* FindByText(const rcp::application::Window& window, const CString& text) {
    return window.getShell() ? FindByText(*window.getShell(), text) : nullptr;
}

bool Click(widgets::Control* control) {
    // Casting a null pointer gives null, so the result of a failed find can be passed straight in
    // and yields false.
    if (auto* button = dynamic_cast<widgets::Button*>(control))
        return button->click();
    if (auto* paneButton = dynamic_cast<widgets::CTabPaneButton*>(control))
        return paneButton->click();
    return false;
}

} // namespace rcp::swt::refhost
