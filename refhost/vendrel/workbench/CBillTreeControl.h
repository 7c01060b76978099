// The bill view's window: one line control per line in view, and which lines those are.
#pragma once

#include "vendrel/swt/widgets/Composite.h"

namespace refhost::workbench {

// The picture draws its scroll bar from the lines it was told it shows.
class CBillTreeControl : public rcp::swt::widgets::Composite {
public:
    using Composite::Composite;

    void SetLinesShown(int first, int inView, int count) {
        m_first = first;
        m_inView = inView;
        m_count = count;
    }
    int GetFirstLine() const { return m_first; }
    int GetLinesInView() const { return m_inView; }
    int GetLineCount() const { return m_count; }

private:
    int m_first = 0;
    int m_inView = 0;
    int m_count = 0;
};

} // namespace refhost::workbench
