// A control that holds children and lays them out with its layout.
#pragma once

#include "vendrel/swt/widgets/Control.h"

#include <memory>
#include <vector>

namespace rcp::swt::layout {
class Layout;
} // namespace rcp::swt::layout

namespace rcp::swt::widgets {

class Composite : public Control {
public:
    Composite(Composite* parent, int style);
    ~Composite() override;

    const wchar_t* getKindName() const override;

    // Children in creation order (not owned).
    const std::vector<Control*>& getChildren() const { return m_children; }
    void setLayout(std::unique_ptr<layout::Layout> layout);
    layout::Layout* getLayout() const { return m_layout.get(); }
    // Computes the children's bounds within the client area, then lays out child composites.
    // Without a layout the children keep the bounds they were given.
    void layout();
    // The area children are placed in, relative to this control: all of it unless a subclass
    // keeps a strip (tab strip, header) for itself.
    virtual Rectangle getClientArea() const;
    Point computeSize(int widthHint = -1, int heightHint = -1) const override;

protected:
    void onResized() override;
    // Called after the layout ran; containers that place their own children override it.
    virtual void layoutChildren() {}

private:
    friend class Control;
    std::vector<Control*> m_children;
    std::unique_ptr<layout::Layout> m_layout;
};

} // namespace rcp::swt::widgets
