// A command the user can pick from a menu or a tool bar.
#pragma once

#include "vendrel/framework/IObject.h"

class CString;

namespace rcp::Interface {

class IAction : public virtual sof::framework::IObject {
public:
    enum Style : int {
        AS_UNSPECIFIED = 0,
        AS_PUSH_BUTTON = 1,
        AS_CHECK_BOX = 2,
        AS_RADIO_BUTTON = 3
    };

    ~IAction() override;

    virtual void run() = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual bool isEnabled() const = 0;
    virtual const CString& getText() const = 0;
    virtual int getStyle() const = 0;
};

} // namespace rcp::Interface
