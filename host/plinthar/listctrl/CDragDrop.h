// One drag from a window: its drag image, shown for the duration of the drag, and the drag.
#pragma once

#include "orvane/CString.h"
#include "plinthar/listctrl/OleDragDrop.h"

namespace plinthar::listctrl {

// What is shown under the pointer while dragging.
struct CDragImage {
    CString text;
    int width = 0;
    int height = 0;
};

class CDragDrop {
public:
    CDragDrop() = default;
    // source: the window the drag starts from.
    explicit CDragDrop(HWND source) : m_source(source) {}

    void SetDragImage(const CDragImage& image) { m_image = image; }
    const CDragImage& GetDragImage() const { return m_image; }

    // Runs the drag with the image shown; the effect the target reported when the drop
    // succeeded, else DROPEFFECT_NONE. The image is dropped when the drag ends.
    DROPEFFECT DoDragDrop(IDataObject* data, IDropSource* source, DROPEFFECT allowed);
    HRESULT GetLastResult() const { return m_lastResult; }

private:
    HWND m_source = 0;
    CDragImage m_image;
    HRESULT m_lastResult = S_OK;
};

} // namespace plinthar::listctrl
