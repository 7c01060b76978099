// A bill project behind the plug-in's activator and the host's conversion service.
#include "AllocationTestHost.h"

#include "CQxBillGsQuantityInputRCPPlugin.h"
#include "SharedKeys.h"
#include "model/IGroupwareComponent.h"
#include "model/ISubGroupwareItem.h"
#include "orvane/CXmlDocument.h"
#include "refhost/model/CGsToBillConvertService.h"
#include "refhost/vendrel/framework/CBundleContext.h"
#include "vendrel/framework/IObject.h"

#include <regex>

namespace allocationtest {

namespace {

// The host registers its services as framework objects.
class CConvertServiceObject : public sof::framework::IObject,
                              public refhost::model::CGsToBillConvertService {};

} // namespace

struct CAllocationHost::CServices {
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
