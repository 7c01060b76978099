// Out-of-line destructor of the control-style interface.
#include "plinthar/listctrl/IControlStyle.h"

namespace plinthar::listctrl {

IControlStyle::~IControlStyle() = default;

} // namespace plinthar::listctrl
