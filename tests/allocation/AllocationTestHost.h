// Hosts for the apportioning suites: a built project behind the plug-in's activator and the
// host's services, or the whole workbench with the plug-in loaded and a sample project open.
#pragma once

#include "orvane/CString.h"
#include "orvane/CXmlElement.h"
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
namespace refhost::model {
class CGsToBillConvertService;
}
namespace refhost::services {
class CSoftwareListenerService;
}
namespace refhost::workbench {
class CBillEditor;
class CWorkbench;
} // namespace refhost::workbench

namespace allocationtest {

// A scratch folder removed with the object; optionally the assistant-data directory becomes a
// copy of examples/assist in it and the host log goes there.
class CScratch {
public:
    CScratch();
    ~CScratch();
    CScratch(const CScratch&) = delete;
    CScratch& operator=(const CScratch&) = delete;

    void UseAssistCopy();
    const std::filesystem::path& Folder() const { return m_folder; }
    CString File(const char* name) const;
    // Copies examples/<name> into the folder and returns the copy's path.
    CString CopySample(const char* name) const;
    // The host log written so far.
    std::string HostLog() const;

private:
    std::filesystem::path m_folder;
    bool m_assistCopy = false;
};

// Build the project with `builder`, then Start: the activator starts with a bundle context
// holding the host's services; the conversion context and the undo history are the project's.
class CAllocationHost {
public:
    CAllocationHost();
    ~CAllocationHost();
    CAllocationHost(const CAllocationHost&) = delete;
    CAllocationHost& operator=(const CAllocationHost&) = delete;

    void Start();
    // The conversion service forgets its context.
    void ClearContext();

    CScratch scratch;
    refhost::model::CProjectBuilder builder;
    std::unique_ptr<refhost::model::CBillProject> project;

    refhost::model::CGsToBillConvertService& Service();
    // Its undo history is the project's.
    refhost::services::CSoftwareListenerService& SoftwareListeners();
    std::vector<IGroupwareComponent*> Unconverted() const;
    std::vector<IGroupwareComponent*> Bill() const;

private:
    struct CServices;
    std::unique_ptr<CServices> m_services;
};

// The workbench with the plug-in's testing library loaded as a bundle, the assistant data a
// copy of the samples'.
class CWorkbenchHost {
public:
    CWorkbenchHost();
    ~CWorkbenchHost();
    CWorkbenchHost(const CWorkbenchHost&) = delete;
    CWorkbenchHost& operator=(const CWorkbenchHost&) = delete;

    // Opens a copy of examples/<name>; null (with a test failure) when it does not open.
    refhost::workbench::CBillEditor* Open(const char* name);
    // Saves the builder's project as `name` in the scratch folder and opens it.
    refhost::workbench::CBillEditor* Open(refhost::model::CProjectBuilder& builder,
                                          const char* name);
    // Opens a project file, by path.
    refhost::workbench::CBillEditor* OpenPath(const CString& path);
    refhost::workbench::CWorkbench& Workbench() { return *m_workbench; }

    CScratch scratch;

private:
    std::unique_ptr<refhost::workbench::CWorkbench> m_workbench;
};

// The component as its XML text; with `withoutStorage` the storage identifiers, new on every
// write of installed materials, are left out.
CString ComponentXml(const IGroupwareComponent* component, bool withoutStorage = false);
CString ComponentsXml(const std::vector<IGroupwareComponent*>& components,
                      bool withoutStorage = false);
// A sub-item's parameter, "<absent>" when it has none of that name.
CString Param(const BillGroupwareLib::ISubGroupwareItem* item, const wchar_t* name);

// The SubItem elements of that name under `element` (a saved project's root), in file order.
std::vector<orvane::access::CXmlElement> SavedSubItems(const orvane::access::CXmlElement& element,
                                                       const CString& name);
// The value of a saved SubItem's `Param` or `Attribute` child of that name, "<absent>" without.
CString SavedRecord(const orvane::access::CXmlElement& subItem, const wchar_t* kind,
                    const wchar_t* name);

} // namespace allocationtest

// Texts in failure messages as UTF-8.
inline void PrintTo(const CString& text, std::ostream* out) {
    *out << text.ToUtf8();
}
