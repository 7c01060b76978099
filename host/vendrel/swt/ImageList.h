// A list of named images, each an icon handle.
#pragma once

#include "orvane/CString.h"
#include "vendrel/swt/WinApi.h"

#include <vector>

namespace rcp::swt {

class ImageList {
public:
    ImageList(int width, int height) : m_width(width), m_height(height) {}
    // Appends a picture under a name and returns its index.
    int add(const CString& name);
    int getImageCount() const { return static_cast<int>(m_icons.size()); }
    // 0 (no icon) outside the range.
    HICON getIcon(int index) const;
    CString getName(int index) const;
    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }

private:
    int m_width;
    int m_height;
    std::vector<HICON> m_icons;
};

// The name of any icon the toolkit handed out (system icons, image-list pictures); empty for 0
// or an unknown handle.
CString GetIconName(HICON icon);

} // namespace rcp::swt
