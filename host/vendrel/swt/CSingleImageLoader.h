// The host's standard image list, shared by every list and tab of the host.
#pragma once

namespace rcp::swt {
class ImageList;
} // namespace rcp::swt

class CSingleImageLoader {
public:
    // Process-wide, never null, not owned by the caller. Every index from 0 to 63 holds a
    // picture; the ones the host's lists use have names (the text rendering shows them).
    static rcp::swt::ImageList* GetStandardImageList();
};
