// The estimate quantity panel: identity and input-area key; the list and its widgets come later.
#include "CGsQuantityInputPart.h"

CGsQuantityInputPart::CGsQuantityInputPart() = default;
CGsQuantityInputPart::~CGsQuantityInputPart() = default;

rcp::swt::widgets::Composite* CGsQuantityInputPart::CreateControl(rcp::swt::widgets::Composite*) {
    return nullptr;
}

void CGsQuantityInputPart::Refresh() {}
void CGsQuantityInputPart::SetCanDragInput(bool) {}
void CGsQuantityInputPart::InputSelected(int) {}
