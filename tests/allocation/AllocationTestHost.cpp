// A bill project behind the plug-in's activator and the host's conversion service.
#include "AllocationTestHost.h"

#include "CQxBillGsQuantityInputRCPPlugin.h"
#include "SharedKeys.h"
#include "model/IGroupwareComponent.h"
#include "model/ISubGroupwareItem.h"
#include "orvane/CXmlDocument.h"
#include "refhost/model/CGsToBillConvertService.h"
#include "refhost/model/CModelSettings.h"
#include "refhost/orvane/HostLog.h"
#include "refhost/vendrel/framework/CBundleContext.h"
#include "vendrel/framework/IObject.h"

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

namespace allocationtest {

namespace {

// The host registers its services as framework objects.
class CConvertServiceObject : public sof::framework::IObject,
                              public refhost::model::CGsToBillConvertService {};

std::filesystem::path MakeScratch() {
    std::string pattern = (std::filesystem::temp_directory_path() / "allocation-XXXXXX").string();
    return ::mkdtemp(pattern.data());
}

std::filesystem::path SourceDir() {
    const char* source = std::getenv("QX_SOURCE_DIR");
    return source ? source : ".";
}

} // namespace

struct CAllocationHost::CServices {
    std::filesystem::path scratch = MakeScratch();
    bool assistCopy = false;
    std::shared_ptr<CConvertServiceObject> service = std::make_shared<CConvertServiceObject>();
    refhost::CBundleContext context;
    std::unique_ptr<CQxBillGsQuantityInputRCPPlugin> plugin;
};

CAllocationHost::CAllocationHost() : m_services(std::make_unique<CServices>()) {
    m_services->context.GetRegistry().RegisterService(kGsToBillConvertServiceName,
                                                      m_services->service);
}

CAllocationHost::~CAllocationHost() {
    if (m_services->plugin) {
        m_services->plugin->stop(&m_services->context);
    }
    if (m_services->assistCopy) {
        refhost::model::CModelSettings::Reset();
        orvane::commkit::SetLogFolder(CString());
    }
    std::error_code ignored;
    std::filesystem::remove_all(m_services->scratch, ignored);
}

void CAllocationHost::StartWithSample(const char* name) {
    const std::filesystem::path copy = m_services->scratch / name;
    std::filesystem::copy_file(SourceDir() / "examples" / name, copy);
    builder.Project().OpenProjectFile(CString::FromUtf8(copy.string()), CString(), 0, 0);
    Start();
}

void CAllocationHost::UseAssistCopy() {
    const std::filesystem::path assist = m_services->scratch / "assist";
    std::filesystem::copy(SourceDir() / "examples" / "assist", assist,
                          std::filesystem::copy_options::recursive);
    refhost::model::CModelSettings::SetAssistDir(CString::FromUtf8(assist.string() + "/"));
    orvane::commkit::SetLogFolder(CString::FromUtf8((m_services->scratch / "log").string()));
    m_services->assistCopy = true;
}

const std::filesystem::path& CAllocationHost::Scratch() const {
    return m_services->scratch;
}

CString CAllocationHost::ScratchFile(const char* name) const {
    return CString::FromUtf8((m_services->scratch / name).string());
}

std::string CAllocationHost::HostLog() const {
    std::ifstream in(m_services->scratch / "log" / "host.log", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void CAllocationHost::Start() {
    project = builder.Take();
    m_services->service->SetConvertContext(project.get(), nullptr);
    m_services->plugin = std::make_unique<CQxBillGsQuantityInputRCPPlugin>();
    m_services->plugin->start(&m_services->context);
}

void CAllocationHost::ClearContext() {
    m_services->service->SetConvertContext(nullptr, nullptr);
}

refhost::model::CGsToBillConvertService& CAllocationHost::Service() {
    return *m_services->service;
}

std::vector<IGroupwareComponent*> CAllocationHost::Unconverted() const {
    return project->GetUnconvertedComponents();
}

std::vector<IGroupwareComponent*> CAllocationHost::Bill() const {
    return project->GetBillComponents();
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
        text = std::regex_replace(text, std::wregex(L" storageGuid=\"[^\"]*\""), L"");
    }
    return text;
}

CString ComponentsXml(const std::vector<IGroupwareComponent*>& components, bool withoutStorage) {
    CString text;
    for (const IGroupwareComponent* component : components) {
        text += ComponentXml(component, withoutStorage);
        text += L"\n";
    }
    return text;
}

CString Param(const BillGroupwareLib::ISubGroupwareItem* item, const wchar_t* name) {
    CString value;
    return item->GetParam(name, value) ? value : CString(L"<absent>");
}

} // namespace allocationtest
