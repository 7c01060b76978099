// Drawing of a control kind in the SVG pictures of windows, and the registry of such drawings.
#pragma once

namespace rcp::swt::widgets {
class Control;
} // namespace rcp::swt::widgets

namespace refhost::svg {

class CSvgCanvas;

// Libraries above the toolkit (the list library) register one for their controls, so the
// pictures show them without the toolkit knowing them.
class ISvgControlRenderer {
public:
    virtual ~ISvgControlRenderer();
    // Draws the control's own face into its element (origin at the control's top-left,
    // clipped to its bounds); children are drawn afterwards by the caller. False when the
    // control is not one this renderer draws.
    virtual bool RenderControl(const rcp::swt::widgets::Control& control,
                               CSvgCanvas& canvas) const = 0;
};

// Registered renderers (not owned) are asked before the toolkit's own drawings, the latest
// registered first. Registering one twice keeps one entry.
void RegisterSvgRenderer(const ISvgControlRenderer* renderer);
void UnregisterSvgRenderer(const ISvgControlRenderer* renderer);

// Registers a renderer for its lifetime (a static of the library that owns the control).
class CSvgRendererRegistration {
public:
    explicit CSvgRendererRegistration(const ISvgControlRenderer& renderer);
    ~CSvgRendererRegistration();
    CSvgRendererRegistration(const CSvgRendererRegistration&) = delete;
    CSvgRendererRegistration& operator=(const CSvgRendererRegistration&) = delete;

private:
    const ISvgControlRenderer& m_renderer;
};

} // namespace refhost::svg
