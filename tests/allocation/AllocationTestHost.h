// A bill project behind the plug-in's activator and the host's conversion service, for the
// apportioning suites.
#pragma once

#include "orvane/CString.h"
#include "refhost/model/CBillProject.h"
#include "refhost/model/CProjectBuilder.h"

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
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
    // Opens a copy of the sample bill project `name` (of examples/) instead of building one.
    void StartWithSample(const char* name);
    // The assistant-data directory becomes a copy of examples/assist in the scratch folder,
    // and the host log goes there too.
    void UseAssistCopy();
    // The scratch folder, removed with the host; ends with a separator.
    const std::filesystem::path& Scratch() const;
    CString ScratchFile(const char* name) const;
    // The host log written so far.
    std::string HostLog() const;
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
