// A splitter of two panes with a 4-pixel bar; the first pane takes a ratio of the space.
#pragma once

#include "vendrel/swt/widgets/Composite.h"

#include <memory>

namespace rcp::swt::widgets {

class Splitter : public Composite {
public:
    static constexpr int BAR_SIZE = 4;

    // SWT::HORIZONTAL: a horizontal bar, panes stacked (pane 0 above); SWT::VERTICAL: side by
    // side (pane 0 left). The panes are made here and owned by the splitter.
    Splitter(Composite* parent, int style);
    ~Splitter() override;
    const wchar_t* getKindName() const override;

    Composite* getPane(int index) const; // 0 or 1, else null
    // Percent of the height (stacked) or width taken by pane 0; the bar follows it and pane 1
    // gets the rest. 50 by default; clamped to 0..100.
    void setRatio(int percent);
    int getRatio() const { return m_ratio; }
    Rectangle getBarBounds() const;

protected:
    void layoutChildren() override;

private:
    std::unique_ptr<Composite> m_panes[2];
    int m_ratio = 50;
};

} // namespace rcp::swt::widgets
