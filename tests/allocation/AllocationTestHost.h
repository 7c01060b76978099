// A bill project behind the plug-in's activator and the host's conversion service, for the
// apportioning suites.
#pragma once

#include "orvane/CString.h"
#include "refhost/model/CBillProject.h"
#include "refhost/model/CProjectBuilder.h"

#include <memory>
#include <ostream>
#include <vector>

class CQxBillGsQuantityInputRCPPlugin;
class IGroupwareComponent;
namespace BillGroupwareLib {
class ISubGroupwareItem;
}
namespace refhost {
class CBundleContext;
}
namespace refhost::model {
class CGsToBillConvertService;
}

namespace allocationtest {

// Build the project with `builder`, then Start: the activator starts with a bundle context
// holding the conversion service, whose context is the project.
class CAllocationHost {
public:
    CAllocationHost();
    ~CAllocationHost();
    CAllocationHost(const CAllocationHost&) = delete;
    CAllocationHost& operator=(const CAllocationHost&) = delete;

    void Start();
    // The conversion service forgets its context.
    void ClearContext();

    refhost::model::CProjectBuilder builder;
    std::unique_ptr<refhost::model::CBillProject> project;

    refhost::model::CGsToBillConvertService& Service();
    std::vector<IGroupwareComponent*> Unconverted() const;
    std::vector<IGroupwareComponent*> Bill() const;

private:
    struct CServices;
    std::unique_ptr<CServices> m_services;
};

// The component as its XML text; with `withoutStorage` the storage identifiers, new on every
// write of installed materials, are left out.
CString ComponentXml(const IGroupwareComponent* component, bool withoutStorage = false);
CString ComponentsXml(const std::vector<IGroupwareComponent*>& components,
                      bool withoutStorage = false);
// A sub-item's parameter, "<absent>" when it has none of that name.
CString Param(const BillGroupwareLib::ISubGroupwareItem* item, const wchar_t* name);

} // namespace allocationtest

// Texts in failure messages as UTF-8.
inline void PrintTo(const CString& text, std::ostream* out) {
    *out << text.ToUtf8();
}
