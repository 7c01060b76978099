// The message telling how many bill items received features in one extraction run.
#pragma once

#include "CSelectionListenerAgent.h"
#include "vendrel/swt/widgets/SWTDialog.h"

namespace rcp::swt::widgets {
class Button;
class Label;
} // namespace rcp::swt::widgets

class CExtractCharResultMessage : public rcp::swt::widgets::SWTDialog,
                                  public rcp::swt::event::SelectionListener {
public:
    CExtractCharResultMessage(rcp::swt::widgets::Shell* parentShell, int count);
    ~CExtractCharResultMessage() override;

    // Button 1 closes the dialog; other clicks are ignored.
    void widgetSelected(rcp::swt::event::SelectionEvent& event) override;

protected:
    // Template 130, with the count written in before the dialog becomes visible.
    rcp::swt::widgets::Control* createContents(rcp::swt::widgets::Composite* parent) override;

private:
    int m_count;
    rcp::swt::widgets::Label* m_countLabel = nullptr;
    rcp::swt::widgets::Label* m_colourLabel = nullptr;
    rcp::swt::widgets::Button* m_okButton = nullptr;
    CSelectionListenerAgent m_okAgent{this};
};
