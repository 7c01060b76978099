// The extraction result message.
#include "CExtractCharResultMessage.h"

#include "ExtractionModule.h"
#include "orvane/CStringToolkit.h"
#include "vendrel/swt/event/SelectionListener.h"
#include "vendrel/swt/widgets/Button.h"
#include "vendrel/swt/widgets/Composite.h"
#include "vendrel/swt/widgets/Label.h"

namespace {

// Builds a small result dialog from a template, writes the count into it and closes it on the OK
// button. The constructor only stores the count; the widget pointers stay null until
// createContents looks them up. That method also registers m_okAgent on the button, and the
// destructor takes it off again.
constexpr int kTemplateId = 130;
constexpr int kCountLabelId = 1010;
constexpr int kColourWordLabelId = 1011;
constexpr int kOkButtonId = 1;
constexpr COLORREF kCountColour = RGB(255, 0, 0);
constexpr COLORREF kColourWordColour = RGB(0, 166, 0);

} // namespace

CExtractCharResultMessage::CExtractCharResultMessage(rcp::swt::widgets::Shell* parentShell,
                                                     int count)
    : SWTDialog(parentShell), m_count(count) {}

CExtractCharResultMessage::~CExtractCharResultMessage() {
    // The agent is a member and dies with this object, so the button must not keep its address.
    // The pointer is null if createContents never ran or found no such button.
    if (m_okButton != nullptr) {
        m_okButton->removeSelectionListener(&m_okAgent);
    }
}

rcp::swt::widgets::Control*
CExtractCharResultMessage::createContents(rcp::swt::widgets::Composite* parent) {
    createView(parent, kTemplateId, ExtractionModuleAddress());
    // The lookups search the widgets made by createView, so they must follow it.
    m_countLabel = findWidgetById<rcp::swt::widgets::Label>(kCountLabelId);
    m_colourLabel = findWidgetById<rcp::swt::widgets::Label>(kColourWordLabelId);
    m_okButton = findWidgetById<rcp::swt::widgets::Button>(kOkButtonId);
    if (m_okButton != nullptr) {
        m_okButton->addSelectionListener(&m_okAgent);
    }
    if (m_countLabel != nullptr) {
        m_countLabel->setForeground(kCountColour);
        m_countLabel->setText(orvane::commkit::CStringToolkit::IntToStr(m_count));
    }
    if (m_colourLabel != nullptr) {
        m_colourLabel->setForeground(kColourWordColour);
    }
    return parent;
}

void CExtractCharResultMessage::widgetSelected(rcp::swt::event::SelectionEvent& event) {
    if (event.id == kOkButtonId) {
        Window::close();
    }
}
