// A custom draw object: paints a control in the GUI style.
#pragma once

namespace rcp::swt::widgets {
class Control;
} // namespace rcp::swt::widgets

namespace rcp::swt {

class GC;

class ControlDraw {
public:
    virtual ~ControlDraw();
    virtual void draw(GC& gc, widgets::Control& control) = 0;
};

} // namespace rcp::swt
