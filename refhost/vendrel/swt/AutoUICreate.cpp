// Controls from a dialog template of a library's resource table.
#include "vendrel/swt/widgets/AutoUICreate.h"

#include "refhost/vendrel/resources/CResourceModule.h"
#include "vendrel/swt/SWT.h"
#include "vendrel/swt/widgets/Button.h"
#include "vendrel/swt/widgets/Group.h"
#include "vendrel/swt/widgets/Label.h"
#include "vendrel/swt/widgets/Shell.h"
#include "vendrel/swt/widgets/Text.h"

namespace rcp::swt::widgets {

namespace {
using ::refhost::resources::CDialogControl;
using ::refhost::resources::ControlKind;

// DialogUnitsToPixels is given no font, and dialog units depend on one, so createView refuses a
// template whose font or size differs from this pair.
constexpr const wchar_t* kTemplateFont = L"MS Shell Dlg";
constexpr int kTemplatePointSize = 8;

// Turns a template control's flags into style bits. Kinds without a case, group boxes among them,
// get left alignment and perhaps a border.
int StyleOf(const CDialogControl& source) {
    int style = source.HasBorder() ? SWT::BORDER : SWT::NONE;
    switch (source.kind) {
    case ControlKind::Edit:
        if (source.IsReadOnly())
            style |= SWT::READ_ONLY;
        if (source.IsAutoHScroll())
            style |= SWT::H_SCROLL;
        style |= source.IsRightAligned() ? SWT::RIGHT : SWT::LEFT;
        break;
    case ControlKind::DefPushButton:
        style |= SWT::PUSH | SWT::DEFAULT_BUTTON;
        break;
    case ControlKind::PushButton:
        style |= SWT::PUSH;
        break;
    case ControlKind::CheckBox:
    case ControlKind::AutoCheckBox:
        style |= SWT::CHECK;
        break;
    default:
        style |= SWT::LEFT;
        break;
    }
    return style;
}

// Must cover the same kinds as StyleOf: a kind added to only one of the two switches gets the
// other's default. Here that default is a Label.
std::unique_ptr<Control> MakeControl(Composite* parent, const CDialogControl& source) {
    const int style = StyleOf(source);
    switch (source.kind) {
    case ControlKind::Edit:
        return std::make_unique<Text>(parent, style);
    case ControlKind::PushButton:
    case ControlKind::DefPushButton:
    case ControlKind::CheckBox:
    case ControlKind::AutoCheckBox:
        return std::make_unique<Button>(parent, style);
    case ControlKind::GroupBox:
        return std::make_unique<Group>(parent, style);
    default:
        return std::make_unique<Label>(parent, style);
    }
}
} // namespace

AutoUICreate::AutoUICreate() = default;

AutoUICreate::~AutoUICreate() = default;

// Converts a rectangle with only x filled in, so single values follow the same rounding as the
// bounds of the controls.
int AutoUICreate::DialogUnitsToPixelsX(int du) {
    return ::refhost::resources::DialogUnitsToPixels({du, 0, 0, 0}).x;
}

int AutoUICreate::DialogUnitsToPixelsY(int du) {
    return ::refhost::resources::DialogUnitsToPixels({0, du, 0, 0}).y;
}

// Checks the parent, library, dialog and font before touching the controls, so a refused call
// leaves the earlier view, its size and its caption as they were; only the last error changes.
bool AutoUICreate::createView(Composite* parent, int dialogId, const void* addressInModule) {
    m_lastError.Empty();
    if (!parent) {
        m_lastError = L"no parent for the view";
        return false;
    }
    auto module = ::refhost::resources::CResourceModule::FromAddress(addressInModule);
    if (!module.IsValid()) {
        m_lastError = L"no library with a resource table holds the address";
        return false;
    }
    std::string error;
    auto dialog =
        dialogId >= 0 ? module.FindDialog(static_cast<unsigned>(dialogId), &error) : std::nullopt;
    if (!dialog) {
        m_lastError = CString::FromUtf8(error.empty() ? "negative dialog id" : error);
        return false;
    }
    if (dialog->fontName != kTemplateFont || dialog->fontPointSize != kTemplatePointSize) {
        m_lastError = CString::Formatted(L"dialog %d uses font \"%s\" %d pt, not \"%s\" %d pt",
                                         dialogId, dialog->fontName, dialog->fontPointSize,
                                         kTemplateFont, kTemplatePointSize);
        return false;
    }

    // Destroys the controls of an earlier view, so pointers taken from findWidgetById or
    // getViewControls before this point are no longer valid.
    m_controls.clear();
    for (const CDialogControl& source : dialog->controls) {
        std::unique_ptr<Control> control = MakeControl(parent, source);
        // Ids that are not positive, such as the -1 usual for static texts, all become 0, the
        // value for no id.
        control->setId(source.id > 0 ? source.id : 0);
        control->setText(source.text);
        auto r = ::refhost::resources::DialogUnitsToPixels(source.rect);
        control->setBounds(r.x, r.y, r.width, r.height);
        control->setVisible(source.IsVisible());
        control->setEnabled(source.IsEnabled());
        // Comes after the setters, so the widget is created with its text, bounds, visibility and
        // enabled state already in place.
        control->createWidget();
        m_controls.push_back(std::move(control));
    }
    // Only the extent is kept; the position the template asks for is not used.
    auto size = ::refhost::resources::DialogUnitsToPixels(dialog->rect);
    m_viewSize = {size.width, size.height};
    m_caption = dialog->caption;
    // The title is passed on only when the parent is a shell. Another parent keeps its text, and
    // the caption is still held in m_caption.
    if (auto* shell = dynamic_cast<Shell*>(parent))
        shell->setText(m_caption);
    return true;
}

// The first match in template order wins when ids repeat, and null means no match. Asking for 0
// yields the first control without an id, not a particular one.
Control* AutoUICreate::findWidgetById(int id) const {
    for (const auto& control : m_controls) {
        if (control->getId() == id)
            return control.get();
    }
    return nullptr;
}

// The pointers are borrowed: this object keeps ownership, and they last until the next successful
// createView or its own destruction.
std::vector<Control*> AutoUICreate::getViewControls() const {
    std::vector<Control*> out;
    for (const auto& control : m_controls)
        out.push_back(control.get());
    return out;
}

} // namespace rcp::swt::widgets
