// Finding controls of a window for scripts: by id, by text (with or without the & marker) or
// by type, depth-first in creation order.
#pragma once

#include "orvane/CString.h"

#include <vector>

namespace rcp::application {
class Window;
} // namespace rcp::application

namespace rcp::swt::widgets {
class Control;
} // namespace rcp::swt::widgets

namespace rcp::swt::refhost {

// The root and every control below it, depth-first, in creation order.
std::vector<widgets::Control*> AllControls(const widgets::Control& root);
widgets::Control* FindById(const widgets::Control& root, int id);
widgets::Control* FindById(const rcp::application::Window& window, int id);
// Matches the exact text, or the text with its mnemonic markers removed ("浏览(&B)..."
// is found by "浏览(B)..."; "&&" stands for one "&").
widgets::Control* FindByText(const widgets::Control& root, const CString& text);
widgets::Control* FindByText(const rcp::application::Window& window, const CString& text);
CString StripMnemonic(const CString& text);

template <class T> T* FindByType(const widgets::Control& root, int nth = 0) {
    for (widgets::Control* control : AllControls(root)) {
        if (auto* found = dynamic_cast<T*>(control); found && nth-- == 0)
            return found;
    }
    return nullptr;
}
template <class T> T* FindById(const widgets::Control& root, int id) {
    return dynamic_cast<T*>(FindById(root, id));
}

// A user's click on whatever the control is (button, check box, pane button). False when the
// control is missing, hidden, disabled or not clickable.
bool Click(widgets::Control* control);

} // namespace rcp::swt::refhost
