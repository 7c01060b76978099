// Group boxes.
#include "vendrel/swt/widgets/Group.h"

namespace rcp::swt::widgets {

// A composite that adds nothing here but its own kind name.
Group::Group(Composite* parent, int style) : Composite(parent, style) {}

const wchar_t* Group::getKindName() const {
    return L"Group";
}

} // namespace rcp::swt::widgets
