// Hosts for the apportioning suites: a built project behind the activator, or the workbench.
#include "AllocationTestHost.h"

#include "CQxBillGsQuantityInputRCPPlugin.h"
#include "model/IGroupwareComponent.h"
#include "model/ISubGroupwareItem.h"
#include "orvane/CXmlDocument.h"
#include "refhost/model/CGsToBillConvertService.h"
#include "refhost/model/CModelSettings.h"
#include "refhost/orvane/HostLog.h"
#include "refhost/platform/Files.h"
#include "refhost/vendrel/framework/CBundleContext.h"
#include "refhost/vendrel/loader/CBundle.h"
#include "refhost/vendrel/services/CHostServices.h"
#include "refhost/vendrel/services/CSoftwareListenerService.h"
#include "refhost/vendrel/swt/InteractionDriver.h"
#include "refhost/vendrel/workbench/CBillEditor.h"
#include "refhost/vendrel/workbench/CWorkbench.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>

namespace allocationtest {

CScratch::CScratch() {
    m_folder = refhost::platform::MakeTemporaryFolder("allocation-");
}

CScratch::~CScratch() {
    // The assistant directory and the log folder are process-wide settings. They are reset before
    // the folder they point into disappears, so that later tests do not inherit a dead path.
    if (m_assistCopy) {
        refhost::model::CModelSettings::Reset();
        orvane::commkit::SetLogFolder(CString());
    }
    // With an error code the removal reports failure instead of throwing, which a destructor must
    // not do.
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
}

void CScratch::UseAssistCopy() {
    const std::filesystem::path assist = m_folder / "assist";
    std::filesystem::copy(std::filesystem::path(QX_SOURCE_DIR) / "examples" / "assist", assist,
                          std::filesystem::copy_options::recursive);
    refhost::model::CModelSettings::SetAssistDir(CString::FromUtf8(assist.string() + "/"));
    orvane::commkit::SetLogFolder(CString::FromUtf8((m_folder / "log").string()));
    m_assistCopy = true;
}

// Only forms the path; the file is neither created nor checked.
CString CScratch::File(const char* name) const {
    return CString::FromUtf8((m_folder / name).string());
}

CString CScratch::CopySample(const char* name) const {
    std::filesystem::copy_file(std::filesystem::path(QX_SOURCE_DIR) / "examples" / name,
                               m_folder / name, std::filesystem::copy_options::overwrite_existing);
    return File(name);
}

std::string CScratch::HostLog() const {
    // If no log exists yet, the stream yields no characters and the result is an empty string.
    std::ifstream in(m_folder / "log" / "host.log", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Members are destroyed in reverse order: the plug-in first, then the context it was started with,
// then the services registered in that context. Keep this order when adding members.
struct CAllocationHost::CServices {
    refhost::services::CHostServices services;
    refhost::CBundleContext context;
    std::unique_ptr<CQxBillGsQuantityInputRCPPlugin> plugin;
};

CAllocationHost::CAllocationHost() : m_services(std::make_unique<CServices>()) {
    // Registration happens here so that the registry is already filled when Start passes the
    // context to the activator.
    m_services->services.RegisterInto(m_services->context.GetRegistry());
}

// The activator is stopped only if Start ran. At this point the services, the context and the
// project all still exist; m_services is the last member of the host, so it is destroyed before
// the project its services point to.
CAllocationHost::~CAllocationHost() {
    if (m_services->plugin) {
        m_services->plugin->stop(&m_services->context);
    }
}

void CAllocationHost::Start() {
    project = builder.Take();
    // The conversion context and the active project are in place before the activator starts. Both
    // receive plain pointers, so the host keeps ownership of the project.
    Service().SetConvertContext(project.get(), nullptr);
    SoftwareListeners().SetActiveProject(project.get());
    m_services->plugin = std::make_unique<CQxBillGsQuantityInputRCPPlugin>();
    m_services->plugin->start(&m_services->context);
}

void CAllocationHost::ClearContext() {
    // Only the conversion service is affected; the active project with its undo history stays set.
    Service().SetConvertContext(nullptr, nullptr);
}

refhost::model::CGsToBillConvertService& CAllocationHost::Service() {
    return m_services->services.Conversion();
}

refhost::services::CSoftwareListenerService& CAllocationHost::SoftwareListeners() {
    return m_services->services.SoftwareListeners();
}

std::vector<IGroupwareComponent*> CAllocationHost::Unconverted() const {
    // The project is null until Start, so this and Bill may only be called after it.
    return project->GetUnconvertedComponents();
}

std::vector<IGroupwareComponent*> CAllocationHost::Bill() const {
    return project->GetBillComponents();
}

CWorkbenchHost::CWorkbenchHost() {
    scratch.UseAssistCopy();
    rcp::swt::refhost::ClearRecords();
    m_workbench = std::make_unique<refhost::workbench::CWorkbench>();
    std::string error;
    auto bundle = refhost::CBundle::Load(std::filesystem::path(QX_BINARY_DIR) / "bin" /
                                             "" QX_LIBRARY_PREFIX
                                             "QxBillGsQuantityInputTesting" QX_LIBRARY_SUFFIX,
                                         &error);
    EXPECT_TRUE(bundle) << error;
    if (bundle) {
        EXPECT_TRUE(m_workbench->AddBundle(std::move(bundle)));
    }
}

CWorkbenchHost::~CWorkbenchHost() {
    // The workbench has to go before the scratch folder, whose destructor resets the settings and
    // deletes the project files.
    m_workbench.reset();
}

refhost::workbench::CBillEditor* CWorkbenchHost::Open(const char* name) {
    return OpenPath(scratch.CopySample(name));
}

refhost::workbench::CBillEditor* CWorkbenchHost::Open(refhost::model::CProjectBuilder& builder,
                                                      const char* name) {
    const CString path = scratch.File(name);
    EXPECT_TRUE(builder.Project().SaveProject(path));
    return OpenPath(path);
}

refhost::workbench::CBillEditor* CWorkbenchHost::OpenPath(const CString& path) {
    CString error;
    refhost::workbench::CBillEditor* editor = m_workbench->OpenBillProject(path, &error);
    // The failure is recorded but null is still returned, so callers have to check the pointer
    // before using it.
    EXPECT_NE(editor, nullptr) << error.ToUtf8();
    return editor;
}

CString ComponentXml(const IGroupwareComponent* component, bool withoutStorage) {
    if (!component) {
        return L"<null/>";
    }
    orvane::access::CXmlDocument document;
    orvane::access::CXmlElement root = document.GetElementRoot();
    component->SaveXml(root);
    std::wstring text = document.GetXmlString().str();
    if (withoutStorage) {
        // The pattern includes the space in front of the attribute, so removing it leaves no gap
        // and two writes of the same component compare equal.
        text = std::regex_replace(text, std::wregex(L" storageGuid=\"[^\"]*\""), L"");
    }
    return text;
}

CString ComponentsXml(const std::vector<IGroupwareComponent*>& components, bool withoutStorage) {
    CString text;
    // The texts are joined in list order, so a comparison also notices components that changed
    // places.
    for (const IGroupwareComponent* component : components) {
        text += ComponentXml(component, withoutStorage);
        text += L"\n";
    }
    return text;
}

CString Param(const BillGroupwareLib::ISubGroupwareItem* item, const wchar_t* name) {
    CString value;
    // The marker text lets a test tell a missing parameter from one that is present but empty.
    return item->GetParam(name, value) ? value : CString(L"<absent>");
}

std::vector<orvane::access::CXmlElement> SavedSubItems(const orvane::access::CXmlElement& element,
                                                       const CString& name) {
    std::vector<orvane::access::CXmlElement> found;
    if (element.GetElementName() == L"SubItem" && element.GetAttrValue(L"name") == name) {
        found.push_back(element);
    }
    // The search goes on below a match as well, so a sub-item nested in another of the same name
    // is found too. Parents come before their children.
    for (const orvane::access::CXmlElement& child : element.GetChildElements()) {
        for (orvane::access::CXmlElement& inner : SavedSubItems(child, name)) {
            found.push_back(inner);
        }
    }
    return found;
}

CString SavedRecord(const orvane::access::CXmlElement& subItem, const wchar_t* kind,
                    const wchar_t* name) {
    // Only direct children are examined, so records of nested sub-items are not mixed in; the
    // first match wins.
    for (const orvane::access::CXmlElement& child : subItem.GetChildElements()) {
        if (child.GetElementName() == kind && child.GetAttrValue(L"name") == name) {
            return child.GetAttrValue(L"value");
        }
    }
    return L"<absent>";
}

} // namespace allocationtest
