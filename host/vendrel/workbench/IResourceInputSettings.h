// The settings event of the resource-input area: its controller and the event map it comes in.
#pragma once

#include "orvane/CString.h"

#include <map>

namespace ResControler {

// One controller per bill project; its text names the plug-in tabs the area may show.
class IResourceInputSettingsController {
public:
    virtual ~IResourceInputSettingsController();

    virtual CString GetSettingsText() const = 0;
    virtual void SetSettingsText(const CString& text) = 0;
};

// The data of a settings event: "工程对象" is the ZjQdProjectLib::IBillProject*, "控制器" the
// IResourceInputSettingsController*. Both are the host's.
using ResourceInputEventMap = std::map<CString, void*>;

} // namespace ResControler
