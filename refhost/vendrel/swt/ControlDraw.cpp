// Custom draw objects.
#include "vendrel/swt/ControlDraw.h"

namespace rcp::swt {

ControlDraw::~ControlDraw() = default;

} // namespace rcp::swt
