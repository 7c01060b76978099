// The workbench's test plug-in: an activator with one listener, one panel class and one action,
// each logging what the host does with it.
#include "TestPluginLog.h"
#include "model/IBillProject.h"
#include "model/IItemLayerNode.h"
#include "orvane/CString.h"
#include "vendrel/framework/AbstractUIPlugin.h"
#include "vendrel/framework/IBundleContext.h"
#include "vendrel/framework/Logger.h"
#include "vendrel/framework/ObjectCreator.h"
#include "vendrel/framework/WorkbenchPlugin.h"
#include "vendrel/services/IResourceInputPart.h"
#include "vendrel/services/IResourceInputService.h"
#include "vendrel/services/ISoftwareListener.h"
#include "vendrel/services/ISoftwareListenerService.h"
#include "vendrel/swt/SWT.h"
#include "vendrel/swt/widgets/Composite.h"
#include "vendrel/swt/widgets/Text.h"
#include "vendrel/workbench/IInitWorkbenchWindowAction.h"
#include "vendrel/workbench/IResourceInputArea.h"
#include "vendrel/workbench/IResourceInputSettings.h"
#include "vendrel/workbench/IWorkbenchPart.h"
#include "vendrel/workbench/PartEventAction.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace {

using sof::framework::IObject;
using Creator = sof::framework::ObjectCreator<IObject, sof::framework::NullCreator>;

// Gives the host a library whose objects it makes by key and whose log lines tell the tests what
// the host did and in what order. Loading the library registers a factory for the activator, the
// panel and the action, and createObject then makes whichever one is asked for. The activator's
// startup adds its listener to the host's service and its shutdown takes it out again. The panel
// works the other way round, passing its text back to the host through the resource-input service.
void Log(const CString& line) {
    sof::framework::LoggerFactory::getLogger(testplugin::kLoggerName).log(1, line);
}

constexpr const wchar_t* kListenerServiceName = L"QD_软件监听服务";
constexpr const wchar_t* kResourceInputServiceName = L"QxResourceInputService";
// Matched as a part of the event name, so it covers a whole family of events. In the building
// event below it is found at index 2, after the two characters for the building.
constexpr const wchar_t* kSettingsEventTail = L"资源录入前更改界面设置";
constexpr const wchar_t* kBuildingSettingsEvent = L"建筑资源录入前更改界面设置";
constexpr const wchar_t* kEntryUndoneEvent = L"资源录入撤销";
constexpr const wchar_t* kExtractEvent = L"项目特征值套取";
constexpr const wchar_t* kThrowEvent = L"测试异常";
constexpr const wchar_t* kServiceNames[] = {L"quxeno.osgi.igstobillconvertservice",
                                            kListenerServiceName, L"QD_主程序模块服务",
                                            L"ProjectIdMgrService", kResourceInputServiceName};

// Returns null without a context, when nothing has the name, or when the service has another type.
// Callers test the result before using it.
std::shared_ptr<Bill_Rcp::Service_Rcp::ISoftwareListenerService>
ListenerService(sof::framework::IBundleContext* context) {
    return context ? std::dynamic_pointer_cast<Bill_Rcp::Service_Rcp::ISoftwareListenerService>(
                         context->GetService(kListenerServiceName))
                   : nullptr;
}

// Logs every event with what its data says; adds the building item on the building settings
// event (as the estimate plug-in does for a project that has building quantities).
class CTestListener : public Bill_Rcp::Service_Rcp::ISoftwareListener {
public:
    // The event name alone tells what the untyped data points to, and the casts are not checked.
    // An event with another kind of data needs its own branch ahead of the last one, which takes
    // whatever is left as a bill project.
    void OnSoftwareEvent(const CString& name, void* data) override {
        CString line = L"event:" + name;
        if (name == kEntryUndoneEvent && data) {
            line += L":" + CString(static_cast<const wchar_t*>(data));
        } else if (name == kExtractEvent && data) {
            line += L":" + static_cast<ZjQdProjectLib::IItemLayerNode*>(data)->GetNodeCode();
        } else if (name.Find(kSettingsEventTail) >= 0 && data) {
            auto& map = *static_cast<ResControler::ResourceInputEventMap*>(data);
            // Map values are untyped too, so each cast has to name the type that was stored under
            // that key.
            auto* controller =
                static_cast<ResControler::IResourceInputSettingsController*>(map[L"控制器"]);
            auto* project = static_cast<ZjQdProjectLib::IBillProject*>(map[L"工程对象"]);
            // Without a project the line still ends in a colon, followed by nothing.
            line += L":" + (project ? project->GetProjectIdentifier() : CString());
            if (controller && name == kBuildingSettingsEvent) {
                // The item is appended to the text already there, so settings made earlier are
                // kept. Other events of the family are only logged.
                controller->SetSettingsText(controller->GetSettingsText() +
                                            testplugin::kBuildingItem);
            }
        } else if (data && name != kThrowEvent) {
            line += L":" + static_cast<ZjQdProjectLib::IBillProject*>(data)->GetProjectIdentifier();
        }
        // The line is written before the exception is thrown, so the log shows that the event
        // arrived even when the listener fails.
        Log(line);
        if (name == kThrowEvent) {
            throw std::runtime_error("listener failed");
        }
    }
    bool IsSupported(const CString& query, void*) override {
        return query == testplugin::kSupportedQuery;
    }
};

class CTestActivator : public rcp::core::AbstractUIPlugin {
public:
    ~CTestActivator() override { Log(L"activator destroyed"); }
    void startup(sof::framework::IBundleContext* context) override {
        for (const wchar_t* name : kServiceNames) {
            // A missing service is logged and does not stop the startup, so a test can see every
            // name that failed at once.
            Log(CString(L"service:") + name + (context->GetService(name) ? L":found" : L":absent"));
        }
        if (const auto service = ListenerService(context)) {
            service->AddListener(&m_listener);
        }
        Log(L"startup");
    }
    void shutdown(sof::framework::IBundleContext* context) override {
        if (const auto service = ListenerService(context)) {
            // The service was given the address of a member, so the listener has to leave before
            // the activator is destroyed.
            service->RemoveListener(&m_listener);
        }
        Log(L"shutdown");
    }

private:
    CTestListener m_listener;
};

// A panel whose "list" is a child window holding a text field with the document it enters.
class CTestPanel : public ResControler::IResourceInputPart {
public:
    // The text field goes first, then the list, then the outer composite, because each was built
    // with a pointer to its parent. If no control was ever made, the resets do nothing.
    ~CTestPanel() override {
        Log(L"panel destroyed:" + m_id);
        m_document.reset();
        m_list.reset();
        m_composite.reset();
    }
    // Builds the nested widgets from the outside in, since each needs its parent to exist. The
    // panel keeps ownership, so the returned pointer is valid only as long as the panel lives.
    rcp::swt::widgets::Composite* CreateControl(rcp::swt::widgets::Composite* parent) override {
        Log(L"CreateControl");
        m_composite = std::make_unique<rcp::swt::widgets::Composite>(parent, rcp::swt::SWT::NONE);
        m_composite->createWidget();
        m_list =
            std::make_unique<rcp::swt::widgets::Composite>(m_composite.get(), rcp::swt::SWT::NONE);
        m_list->createWidget();
        m_document = std::make_unique<rcp::swt::widgets::Text>(m_list.get(), rcp::swt::SWT::MULTI);
        m_document->createWidget();
        return m_composite.get();
    }
    void Refresh() override { Log(L"Refresh:" + m_id); }
    void SetPanelId(const CString& id) override {
        m_id = id;
        Log(L"SetPanelId:" + id);
    }
    CString GetPanelId() override { return m_id; }
    void SetCanDragInput(bool canDrag) override {
        Log(canDrag ? L"SetCanDragInput:true" : L"SetCanDragInput:false");
    }
    // The key is kept because InputSelected uses it to ask the service for the input area this
    // panel belongs to.
    void SetInputAreaKey(int key) override {
        m_key = key;
        Log(L"SetInputAreaKey:" + CString(std::to_wstring(key).c_str()));
    }
    // Enters the text of the document field through the resource-input service.
    void InputSelected(int) override {
        Log(L"InputSelected:" + m_id);
        auto* workbench = rcp::application::WorkbenchPlugin::getDefault();
        auto* context = workbench ? workbench->GetBundleContext() : nullptr;
        auto service = context ? std::dynamic_pointer_cast<IResourceInputService>(
                                     context->GetService(kResourceInputServiceName))
                               : nullptr;
        // Each step passes null on, so a missing plug-in, context, service or area ends as a null
        // target and not as a crash.
        ResControler::IResourceInputArea* area = service ? service->GetInputArea(m_key) : nullptr;
        ResControler::IResourceInputTarget* target = area ? area->GetInputTarget() : nullptr;
        // The field exists only after CreateControl has run, so a selection must not be sent to a
        // panel without its control.
        const CString text = m_document->getText();
        // An empty field ends the call with neither "entered" nor "refused" in the log, which
        // tells it apart from input that was turned down.
        if (text.IsEmpty()) {
            return;
        }
        // A null target is never called, and it is logged as refused just like input the target
        // rejects.
        const bool entered = target && target->InputResources(1, text);
        Log(entered ? L"entered" : L"refused");
    }

private:
    CString m_id;
    int m_key = 0;
    std::unique_ptr<rcp::swt::widgets::Composite> m_composite;
    std::unique_ptr<rcp::swt::widgets::Composite> m_list;
    std::unique_ptr<rcp::swt::widgets::Text> m_document;
};

// Gives a null part the text "null", so the handlers below can log it without a check of their
// own.
CString TitleOf(rcp::Interface::IWorkbenchPart* part) {
    return part ? part->getTitle() : CString(L"null");
}

class CTestAction : public rcp::application::PartEventAction,
                    public rcp::Interface::IInitWorkbenchWindowAction {
public:
    CTestAction() : PartEventAction(CString(), rcp::Interface::IAction::AS_PUSH_BUTTON) {}
    ~CTestAction() override { Log(L"action destroyed"); }
    void init(rcp::Interface::IWorkbenchWindow* window) override {
        // The base class gets the window first, so its own setup is done before the line appears.
        // A null window is logged differently.
        PartEventAction::init(window);
        Log(window ? L"init" : L"init:null");
    }
    void dispose() override {
        PartEventAction::dispose();
        Log(L"dispose");
    }
    void run() override { Log(L"run"); }
    void partOpened(rcp::Interface::IWorkbenchPart* part) override {
        Log(L"partOpened:" + TitleOf(part));
    }
    void partActivated(rcp::Interface::IWorkbenchPart* part) override {
        Log(L"partActivated:" + TitleOf(part));
    }
    void partDeactivated(rcp::Interface::IWorkbenchPart* part) override {
        Log(L"partDeactivated:" + TitleOf(part));
    }
    void partClosed(rcp::Interface::IWorkbenchPart* part) override {
        Log(L"partClosed:" + TitleOf(part));
    }
};

// T has to derive from IObject, the type the factory hands out.
template <class T> void Register(const wchar_t* key) {
    Creator::addFactory(key, std::make_unique<sof::framework::Factory<IObject, T>>());
}

// The lambda runs while the library is being loaded, so the factories are in place before the host
// can call createObject. The variable exists only to give it a place to run.
const bool g_registered = [] {
    Register<CTestActivator>(testplugin::kActivatorKey);
    Register<CTestPanel>(testplugin::kPanelKey);
    Register<CTestAction>(testplugin::kActionKey);
    return true;
}();

} // namespace

// C linkage keeps the exported name plain, so it can be found by that name in the loaded library.
// A new Creator is enough for each call, because addFactory is static and the factories do not
// belong to one instance.
extern "C" __attribute__((visibility("default"))) IObject* createObject(const wchar_t* key) {
    Creator creator;
    return creator.createObject(key);
}
