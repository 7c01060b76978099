// The registered control drawings, as the window picture asks them.
#pragma once

#include <vector>

namespace refhost::svg {

class ISvgControlRenderer;

// A copy, latest registered first.
std::vector<const ISvgControlRenderer*> RegisteredSvgRenderers();

} // namespace refhost::svg
