// The toolkit's own controls as the window pictures draw them, in the order they are asked.
#pragma once

#include <vector>

namespace refhost::svg {

class ISvgControlRenderer;

// Asked after the registered renderers; the last one takes any control and draws what its
// paint routine records.
const std::vector<const ISvgControlRenderer*>& StandardSvgRenderers();

} // namespace refhost::svg
