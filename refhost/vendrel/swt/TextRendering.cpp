// The plain-text picture of a window.
#include "refhost/vendrel/swt/TextRendering.h"

#include "vendrel/swt/Window.h"
#include "vendrel/swt/widgets/Composite.h"
#include "vendrel/swt/widgets/Shell.h"

#include <algorithm>

namespace rcp::swt::refhost {

namespace {
// Turns a control tree into indented text. RenderWindow() passes the window's shell to
// RenderControl(), which starts Render() at depth 0; Render() appends the control's own line and
// detail lines to one shared string, then recurses into the visible children in the order
// ReadingOrder() gives. The root is drawn even when hidden, because visibility is tested only on
// children.
CString ColourText(COLORREF c) {
    return CString::Formatted(L"RGB(%d,%d,%d)", GetRValue(c), GetGValue(c), GetBValue(c));
}

void Render(const widgets::Control& control, int depth, CString& out) {
    CString line(L' ', depth * 2);
    line += control.getKindName();
    if (control.getId() != 0)
        line += CString::Formatted(L" #%d", control.getId());
    if (!control.getText().IsEmpty())
        line += L" \"" + control.getText() + L"\"";
    std::vector<CString> words;
    if (auto* shell = dynamic_cast<const widgets::Shell*>(&control)) {
        words.push_back(CString::Formatted(L"%dx%d", shell->getSize().x, shell->getSize().y));
        if (!shell->isOpen())
            words.emplace_back(L"closed");
    }
    if (!control.isEnabled())
        words.emplace_back(L"disabled");
    control.renderState(words);
    if (control.hasForeground())
        words.push_back(L"colour=" + ColourText(control.getForeground()));
    if (control.hasBackground())
        words.push_back(L"background=" + ColourText(control.getBackground()));
    if (control.isFocusControl())
        words.emplace_back(L"focus");
    if (!words.empty()) {
        line += L" [";
        for (std::size_t i = 0; i < words.size(); ++i)
            line += (i ? L", " : L"") + words[i];
        line += L"]";
    }
    out += line + L"\n";
    // Detail lines are indented like children, one level below the control, and come before them.
    std::vector<CString> details;
    control.renderDetails(details);
    for (const CString& detail : details)
        out += CString(L' ', depth * 2 + 2) + detail + L"\n";
    auto* composite = dynamic_cast<const widgets::Composite*>(&control);
    if (!composite)
        return;
    std::vector<widgets::Control*> visible;
    for (widgets::Control* child : composite->getChildren()) {
        // A child left out here takes its whole subtree with it, since the recursion starts from
        // this list.
        if (child->getVisible())
            visible.push_back(child);
    }
    for (widgets::Control* child : ReadingOrder(visible))
        Render(*child, depth + 1, out);
}
} // namespace

// Reading order: lines top to bottom, a line's controls left to right. A control is on the line
// of the line's first control when their tops differ by less than half the smaller height, so a
// tall frame does not swallow the rows inside it.
std::vector<widgets::Control*> ReadingOrder(const std::vector<widgets::Control*>& controls) {
    std::vector<widgets::Control*> sorted = controls;
    // Stable sorting keeps controls with equal tops in their incoming order; the sort by x below
    // does the same for equal left edges.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](auto* a, auto* b) { return a->getBounds().y < b->getBounds().y; });
    std::vector<widgets::Control*> out;
    std::size_t i = 0;
    while (i < sorted.size()) {
        Rectangle first = sorted[i]->getBounds();
        // Each line takes at least the control at i, so the outer loop always advances.
        std::size_t end = i + 1;
        while (end < sorted.size()) {
            Rectangle b = sorted[end]->getBounds();
            // Doubling the distance avoids rounding a halved height. With a first control at y 10
            // and both heights 20, a control at y 19 joins the line (18 < 20) and one at y 20
            // starts the next (20 >= 20). Measuring from the line's first control stops a
            // staircase of controls from merging step by step. A zero height on either side breaks
            // the line even at equal tops.
            if (2 * (b.y - first.y) >= std::min(first.height, b.height))
                break;
            ++end;
        }
        std::stable_sort(sorted.begin() + static_cast<std::ptrdiff_t>(i),
                         sorted.begin() + static_cast<std::ptrdiff_t>(end),
                         [](auto* a, auto* b) { return a->getBounds().x < b->getBounds().x; });
        out.insert(out.end(), sorted.begin() + static_cast<std::ptrdiff_t>(i),
                   sorted.begin() + static_cast<std::ptrdiff_t>(end));
        i = end;
    }
    return out;
}

CString RenderControl(const widgets::Control& control) {
    CString out;
    Render(control, 0, out);
    return out;
}

CString RenderWindow(const rcp::application::Window& window) {
    const widgets::Shell* shell = window.getShell();
    if (!shell)
        return L"Window (not created)\n";
    return RenderControl(*shell);
}

} // namespace rcp::swt::refhost
