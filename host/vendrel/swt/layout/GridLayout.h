// One-column grid layout: children stacked top to bottom, with fill and grab rules.
#pragma once

#include "vendrel/swt/layout/Layout.h"

namespace rcp::swt::layout {

class GridData : public LayoutData {
public:
    static constexpr int BEGINNING = 1;
    static constexpr int CENTER = 2;
    static constexpr int END = 3;
    static constexpr int FILL = 4;

    GridData() = default;
    GridData(int horizontalAlignment, int verticalAlignment, bool grabExcessHorizontalSpace,
             bool grabExcessVerticalSpace)
        : horizontalAlignment(horizontalAlignment), verticalAlignment(verticalAlignment),
          grabExcessHorizontalSpace(grabExcessHorizontalSpace),
          grabExcessVerticalSpace(grabExcessVerticalSpace) {}
    std::unique_ptr<LayoutData> clone() const override;

    int horizontalAlignment = BEGINNING;
    int verticalAlignment = CENTER;
    bool grabExcessHorizontalSpace = false;
    bool grabExcessVerticalSpace = false;
    int widthHint = -1;
    int heightHint = -1;
};

// Each visible child gets a row as high as its height hint (else its preferred height); the
// rows of children that grab vertical space share what is left, the last of them taking the
// rounding rest. Only one column is supported; numColumns is kept for the callers' sake.
class GridLayout : public Layout {
public:
    explicit GridLayout(int numColumns = 1, bool makeColumnsEqualWidth = false)
        : numColumns(numColumns), makeColumnsEqualWidth(makeColumnsEqualWidth) {}
    void layout(widgets::Composite& composite) override;
    Point computeSize(const widgets::Composite& composite, int widthHint,
                      int heightHint) const override;

    int numColumns;
    bool makeColumnsEqualWidth;
    int marginWidth = 0;
    int marginHeight = 0;
    int verticalSpacing = 0;
};

} // namespace rcp::swt::layout
