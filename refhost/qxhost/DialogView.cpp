// Reading a dialog line by line as a person does.
#include "DialogView.h"

#include "CHostSession.h"
#include "plinthar/listctrl/AtlStandardTreeListCtrl.h"
#include "refhost/vendrel/swt/TextRendering.h"
#include "refhost/vendrel/swt/WidgetFinder.h"
#include "vendrel/swt/Window.h"
#include "vendrel/swt/widgets/Button.h"
#include "vendrel/swt/widgets/CTabFolder.h"
#include "vendrel/swt/widgets/Group.h"
#include "vendrel/swt/widgets/ImageTitle.h"
#include "vendrel/swt/widgets/Label.h"
#include "vendrel/swt/widgets/Shell.h"
#include "vendrel/swt/widgets/Text.h"

#include <regex>

namespace refhost::qxhost {

namespace {

using rcp::swt::widgets::Control;

// The colours the plug-in's notices use, named; others are left out.
std::string ColourWord(const Control& control) {
    if (!control.hasForeground()) {
        return {};
    }
    switch (control.getForeground()) {
    case RGB(255, 0, 0):
        return " (red)";
    case RGB(0, 0, 255):
        return " (blue)";
    case RGB(0, 166, 0):
        return " (green)";
    default:
        return {};
    }
}

std::string Plain(const CString& text) {
    return Utf8(rcp::swt::refhost::StripMnemonic(text));
}

// The visible children of a container in reading lines.
std::vector<std::vector<Control*>> ReadingLines(const rcp::swt::widgets::Composite& parent) {
    std::vector<Control*> visible;
    for (Control* child : parent.getChildren()) {
        if (child->getVisible()) {
            visible.push_back(child);
        }
    }
    std::vector<std::vector<Control*>> lines;
    for (Control* control : rcp::swt::refhost::ReadingOrder(visible)) {
        const auto bounds = control->getBounds();
        if (!lines.empty()) {
            const auto first = lines.back().front()->getBounds();
            if (2 * (bounds.y - first.y) < std::min(first.height, bounds.height)) {
                lines.back().push_back(control);
                continue;
            }
        }
        lines.push_back({control});
    }
    return lines;
}

// A list's column titles and rows as it renders them, without image numbers and colours.
void ListLines(const plinthar::listctrl::AtlStandardTreeListCtrl& list, const std::string& indent,
               std::vector<std::string>& out) {
    static const std::regex kInternals("\\{img [^}]*\\} | \\{text #[0-9A-Fa-f]{6}\\}");
    std::vector<CString> details;
    list.renderDetails(details);
    for (const CString& line : details) {
        out.push_back(indent + std::regex_replace(Utf8(line), kInternals, ""));
    }
}

// What one control shows inline; empty for a container or a control showing nothing.
std::string Piece(const Control& control) {
    if (auto* button = dynamic_cast<const rcp::swt::widgets::Button*>(&control)) {
        const std::string text = Plain(button->getText());
        const std::string disabled = button->isEnabled() ? "" : " (disabled)";
        if (button->isCheckBox()) {
            return (button->getSelection() ? "[x] " : "[ ] ") + text + disabled;
        }
        return "[" + text + "]" + disabled;
    }
    if (auto* field = dynamic_cast<const rcp::swt::widgets::Text*>(&control)) {
        return "[" + Utf8(field->getText()) + "]" + (field->getEditable() ? "" : " (read-only)") +
               (field->isEnabled() ? "" : " (disabled)");
    }
    if (dynamic_cast<const rcp::swt::widgets::Label*>(&control)) {
        return control.getText().IsEmpty() ? std::string()
                                           : Plain(control.getText()) + ColourWord(control);
    }
    return {};
}

void Lines(const rcp::swt::widgets::Composite& parent, const std::string& indent,
           std::vector<std::string>& out) {
    using namespace rcp::swt::widgets;
    for (const auto& line : ReadingLines(parent)) {
        std::string text;
        for (Control* control : line) {
            const std::string piece = Piece(*control);
            if (!piece.empty()) {
                text += (text.empty() ? "" : "  ") + piece;
            }
        }
        if (!text.empty()) {
            out.push_back(indent + text);
        }
        for (Control* control : line) {
            if (auto* banner = dynamic_cast<ImageTitle*>(control)) {
                out.push_back(indent + Plain(banner->getText()));
                if (!banner->getSubTitle().IsEmpty()) {
                    out.push_back(indent + "  " + Utf8(banner->getSubTitle()));
                }
            } else if (auto* list =
                           dynamic_cast<plinthar::listctrl::AtlStandardTreeListCtrl*>(control)) {
                ListLines(*list, indent, out);
            } else if (auto* folder = dynamic_cast<CTabFolder*>(control)) {
                std::string tabs = "tabs:";
                for (int i = 0; i < folder->getItemCount(); ++i) {
                    const std::string caption = Plain(folder->getItem(i)->getText());
                    tabs += i == folder->getSelectionIndex() ? " [" + caption + "]" : " " + caption;
                }
                out.push_back(indent + tabs);
                Lines(*folder, indent + "  ", out);
            } else if (auto* group = dynamic_cast<Group*>(control)) {
                out.push_back(indent + Plain(group->getText()));
                Lines(*group, indent + "  ", out);
            } else if (auto* composite = dynamic_cast<Composite*>(control)) {
                Lines(*composite, indent, out);
            }
        }
    }
}

// Each text field with the text before it on its line (a label or a check box), or the label
// alone on the line above it.
template <class TVisit>
void ForEachLabelledField(const rcp::swt::widgets::Composite& parent, const TVisit& visit) {
    using namespace rcp::swt::widgets;
    CString above;
    for (const auto& line : ReadingLines(parent)) {
        CString before = above;
        above = line.size() == 1 && dynamic_cast<Label*>(line.front())
                    ? rcp::swt::refhost::StripMnemonic(line.front()->getText())
                    : CString();
        for (Control* control : line) {
            if (auto* field = dynamic_cast<Text*>(control)) {
                visit(*field, before);
            } else if (auto* composite = dynamic_cast<Composite*>(control)) {
                ForEachLabelledField(*composite, visit);
            } else if (!control->getText().IsEmpty()) {
                before = rcp::swt::refhost::StripMnemonic(control->getText());
            }
        }
    }
}

} // namespace

std::string PersonView(const rcp::application::Window& window) {
    const auto* shell = window.getShell();
    if (!shell) {
        return "dialog (not created)\n";
    }
    std::vector<std::string> lines = {"dialog \"" + Utf8(shell->getText()) + "\""};
    Lines(*shell, "  ", lines);
    std::string text;
    for (const std::string& line : lines) {
        text += line + '\n';
    }
    return text;
}

rcp::swt::widgets::Text* FieldByLabel(const rcp::application::Window& window,
                                      const CString& label) {
    rcp::swt::widgets::Text* found = nullptr;
    if (!window.getShell() || label.IsEmpty()) {
        return nullptr;
    }
    ForEachLabelledField(*window.getShell(),
                         [&](rcp::swt::widgets::Text& field, const CString& before) {
                             CString text = before;
                             if (!found && text.Trim().Left(label.GetLength()) == label) {
                                 found = &field;
                             }
                         });
    return found;
}

std::string WhyNotClickable(const rcp::application::Window& window, const Control& control,
                            const std::string& name) {
    if (!control.isVisible()) {
        return name + " is not shown";
    }
    if (!dynamic_cast<const rcp::swt::widgets::Button*>(&control)) {
        return name + " is no button";
    }
    if (control.isEnabled()) {
        return name + " cannot be clicked";
    }
    // A notice in colour says why; else an empty field that nobody can type into is to be
    // filled by the button beside it.
    for (Control* other : rcp::swt::refhost::AllControls(*window.getShell())) {
        if (other->isVisible() && dynamic_cast<rcp::swt::widgets::Label*>(other) &&
            other->hasForeground() && Plain(other->getText()).starts_with("*")) {
            return name + " is disabled: the dialog says \"" + Plain(other->getText()) + "\"";
        }
    }
    std::string empty;
    ForEachLabelledField(*window.getShell(),
                         [&](rcp::swt::widgets::Text& field, const CString& before) {
                             if (empty.empty() && field.isVisible() && field.getText().IsEmpty() &&
                                 !field.getEditable() && !before.IsEmpty()) {
                                 CString text = before;
                                 empty = Utf8(text.Trim());
                             }
                         });
    if (!empty.empty()) {
        return name + " is disabled: fill in \"" + empty + "\" first (its button chooses it)";
    }
    return name + " is disabled";
}

} // namespace refhost::qxhost
