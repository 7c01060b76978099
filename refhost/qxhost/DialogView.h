// A dialog as a person sees it, for the shell: its caption, then each line of the window as it
// reads, controls left to right (labels, fields in brackets, check boxes [x] or [ ], buttons in
// brackets, lists under their column titles), without the widgets' internals, which
// `show --controls` prints.
#pragma once

#include "orvane/CString.h"

#include <string>

namespace rcp::application {
class Window;
}
namespace rcp::swt::widgets {
class Control;
class Text;
} // namespace rcp::swt::widgets

namespace refhost::qxhost {

std::string PersonView(const rcp::application::Window& window);

// The text field a person names by its label (the text before it on its line: "请导入参照工程",
// "综合单价价差在 ±"), matched from its start with the mnemonic left out; null when none.
rcp::swt::widgets::Text* FieldByLabel(const rcp::application::Window& window, const CString& label);

// Why a click on `control` does nothing, in the person's terms: not shown, not a button, or
// disabled (with the dialog's notice, or the empty field to fill first, when there is one).
std::string WhyNotClickable(const rcp::application::Window& window,
                            const rcp::swt::widgets::Control& control, const std::string& name);

} // namespace refhost::qxhost
