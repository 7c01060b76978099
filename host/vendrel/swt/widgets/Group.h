// A group box: a captioned frame; in dialog templates its controls are its siblings.
#pragma once

#include "vendrel/swt/widgets/Composite.h"

namespace rcp::swt::widgets {

class Group : public Composite {
public:
    Group(Composite* parent, int style);
    const wchar_t* getKindName() const override;
};

} // namespace rcp::swt::widgets
