// The drop source of a drag started by a list: goes on unless escape is pressed.
#pragma once

#include "plinthar/listctrl/OleDragDrop.h"

namespace plinthar::listctrl {

class CDropSource : public IDropSource {
public:
    ~CDropSource() override;

    bool QueryContinueDrag(bool escapePressed) override { return !escapePressed; }
    void GiveFeedback(DROPEFFECT effect) override { m_lastFeedback = effect; }
    // The effect last offered to the source during a drag.
    DROPEFFECT GetLastFeedback() const { return m_lastFeedback; }

private:
    DROPEFFECT m_lastFeedback = DROPEFFECT_NONE;
};

} // namespace plinthar::listctrl
