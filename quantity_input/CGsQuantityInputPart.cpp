// The estimate quantity panel: widgets, refresh, header count, toggle and software events.
#include "CGsQuantityInputPart.h"

#include "AllocationTexts.h"
#include "CProjectListener.h"
#include "CQxBillGsQuantityInputRCPPlugin.h"
#include "QuantityTexts.h"
#include "ResolveConfigPath.h"
#include "SharedKeys.h"
#include "model/CPluginToolkit.h"
#include "model/IBillProject.h"
#include "model/IGsToBillConvertService.h"
#include "orvane/CBLog.h"
#include "orvane/CFileToolkit.h"
#include "orvane/DataConvert.h"
#include "plinthar/listctrl/CListCtrlEditConfig.h"
#include "vendrel/framework/IBundleContext.h"
#include "vendrel/framework/IObject.h"
#include "vendrel/services/ISoftwareListenerService.h"
#include "vendrel/swt/CSingleImageLoader.h"
#include "vendrel/swt/ImageList.h"
#include "vendrel/swt/SWT.h"
#include "vendrel/swt/layout/FillLayout.h"
#include "vendrel/swt/widgets/CTabPaneContainer.h"
#include "vendrel/swt/widgets/Composite.h"

using orvane::commkit::DataConvert;
using rcp::swt::SWT;
using ZjQdProjectLib::IBillProject;

namespace {

// Builds the panel's widgets and keeps its tree in step with the estimate project of the active
// editor. Refresh compares that project with m_estimate and, on a change, updates captions, header
// count and rows; the toggle button and the undo event reload the rows of the held estimate. Two
// borrowed pointers carry the state: m_estimate is the project being followed and m_loadedFrom the
// one whose nodes the rows use. They are cleared separately, because a closing project can end the
// first while the rows still stand.
CQxBillGsQuantityInputRCPPlugin* Plugin() {
    return CQxBillGsQuantityInputRCPPlugin::GetInstance();
}

CProjectListener* ProjectListener() {
    CQxBillGsQuantityInputRCPPlugin* plugin = Plugin();
    return plugin ? plugin->GetProjectListener() : nullptr;
}

// Null when the plugin, its listener or an active estimate is absent; Refresh takes null as no
// estimate and empties the panel.
IBillProject* ActiveEstimate() {
    CProjectListener* listener = ProjectListener();
    return listener ? listener->GetActiveEstimateProject() : nullptr;
}

// Found through the activator's bundle context, as the panel registers and leaves.
std::shared_ptr<Bill_Rcp::Service_Rcp::ISoftwareListenerService> SoftwareListenerService() {
    CQxBillGsQuantityInputRCPPlugin* plugin = Plugin();
    sof::framework::IBundleContext* context = plugin ? plugin->GetBundleContext() : nullptr;
    if (!context) {
        return nullptr;
    }
    // A service of another type turns into null here, and the callers then skip adding or removing
    // the listener.
    return std::dynamic_pointer_cast<Bill_Rcp::Service_Rcp::ISoftwareListenerService>(
        context->GetService(kSoftwareListenerServiceName));
}

constexpr int kFillLayoutType = 1;
constexpr int kButtonImageMode = 1;
constexpr int kButtonSpacing = 5;
constexpr int kSelectedTabColorIndex = 1;
constexpr int kConfigLogType = 0;

} // namespace

CGsQuantityInputPart::CGsQuantityInputPart() = default;

CGsQuantityInputPart::~CGsQuantityInputPart() {
    // Events must stop before the widgets go, because OnSoftwareEvent reaches m_list and
    // m_container.
    if (const auto service = SoftwareListenerService()) {
        service->RemoveListener(ListenerFace());
    }
    m_config.reset();
    if (m_list) {
        m_list->removeListCtrlListener(this);
        m_list->SetDragSink(nullptr);
    }
    if (m_container) {
        m_container->removeSelectionListener(this);
    }
    // Released in reverse order of creation: the list was built on a raw pointer to the container,
    // and the container on one to the composite.
    m_list.reset();
    m_container.reset();
    m_composite.reset();
}

// Creates composite, container and list in that order, since each takes its predecessor as parent.
// The configuration is read once the list exists, and the software listener is added last, when
// the widgets its events touch are in place.
rcp::swt::widgets::Composite*
CGsQuantityInputPart::CreateControl(rcp::swt::widgets::Composite* parent) {
    m_composite = std::make_shared<rcp::swt::widgets::Composite>(parent, SWT::NONE);
    m_composite->createWidget();
    m_composite->setLayout(std::make_unique<rcp::swt::layout::FillLayout>(kFillLayoutType));

    m_container =
        std::make_shared<rcp::swt::widgets::CTabPaneContainer>(m_composite.get(), SWT::NONE);
    m_container->createWidget();
    m_container->getTabTheme()->SetUseStaticEdge(1);
    m_container->addSelectionListener(this);

    rcp::swt::ImageList* images = CSingleImageLoader::GetStandardImageList();

    m_list = std::make_shared<CGsQuantityDragList>(m_container.get(), kDragFormatName,
                                                   std::vector<CString>{}, 1);
    m_list->SetCanDrag(true);
    m_list->createWidget();
    m_list->addListCtrlListener(this);
    m_list->SetDragSink(this);
    m_list->SetSingleSelect(false);
    m_list->SetImageList(images);

    m_container->InsertItem(0, kEstimateTabCaption, m_list.get(), images->getIcon(kTabImage), 0);
    m_container->SetSelIndex(0);
    m_container->getTabTheme()->setTabColor(kSelectedTabColorIndex, kSelectedTabTextColor);

    m_container->AddButton(kHideEnteredButtonText, kHideEnteredButtonId, false, true,
                           kButtonImageMode, kButtonSpacing, images->getIcon(kHideEnteredImage), 0,
                           kHideEnteredButtonId);
    // Index 0 is the button just added. Its check is taken from m_filter, so the button and the
    // filter start out agreeing.
    m_container->GetButtonAt(0)->SetCheck(m_filter.state == kMarkNotEntered);

    // ReadConfiguration uses m_list without a null check, so it cannot move above the list's
    // creation.
    ReadConfiguration();

    if (const auto service = SoftwareListenerService()) {
        service->AddListener(ListenerFace());
    }
    return m_composite.get();
}

// Loads the list's column style from the configuration file. When the file is missing, the path is
// logged, m_config stays null and the list keeps the style it has.
void CGsQuantityInputPart::ReadConfiguration() {
    const CString path = ResolveConfigPath(bill::toolkit::CConfigToolkit::GetSysAssistDir() +
                                           kConfigFolder + kConversionConfigFile);
    if (!orvane::commkit::CFileToolkit::FileExist(path)) {
        orvane::commkit::CBLog::WriteLog(kConfigLogType, path + kFileMissingSuffix);
        return;
    }
    m_config = std::make_unique<plinthar::listctrl::CListCtrlEditConfig>(kListConfigRoot);
    m_config->LoadConfigFile(path);
    m_list->SetStyleDefine(m_config->GetStyleDefine(kQuantityListStyle));
}

// The comparison is by pointer, so changes inside the same project are not noticed here;
// ReloadAfterUndo and the toggle reload for that reason. With no active estimate the title loses
// its count, both project pointers are cleared and the rows are dropped.
void CGsQuantityInputPart::Refresh() {
    IBillProject* estimate = ActiveEstimate();
    if (estimate == m_estimate) {
        return;
    }
    if (!estimate) {
        if (m_container) {
            m_container->SetHeaderTitle(kHeaderTitlePrefix);
        }
        m_estimate = nullptr;
        m_loadedFrom = nullptr;
        if (m_list) {
            m_list->ClearQuantities();
        }
        return;
    }
    m_projectKind = estimate->GetProjectHeader()->GetProjectKind();
    if (m_container) {
        if (rcp::swt::widgets::CTabPaneItem* tab = m_container->getTabItem(0)) {
            tab->setTitle(m_projectKind == kBudgetProjectKind ? kBudgetTabCaption
                                                              : kEstimateTabCaption);
        }
    }
    UpdateHeaderCount(estimate);
    m_filter.hideAutomatic = true;
    // Has to be set before LoadList, which reads the estimate from this member and returns at once
    // when it is null.
    m_estimate = estimate;
    LoadList();
}

// Passes the node list of the panel's discipline and the current filter to the tree, then records
// whose nodes the rows came from, so that ForgetClosedEstimate knows when they must go.
void CGsQuantityInputPart::LoadList() {
    if (!m_list || !m_estimate) {
        return;
    }
    m_list->LoadQuantities(m_estimate->GetNodeRegistry()->GetKindNodeList(GetDisciplineKind()),
                           &m_filter);
    m_loadedFrom = m_estimate;
}

// Shows how many quantities are not yet entered. With 12 quantities of which 5 are not entered,
// the 5 goes between prefix and suffix and the 12 is discarded. Without the service or its
// statistics, kHeaderCountNone stands in for the number.
void CGsQuantityInputPart::UpdateHeaderCount(IBillProject* estimate) {
    CString text = kHeaderCountNone;
    CQxBillGsQuantityInputRCPPlugin* plugin = Plugin();
    if (const auto service = plugin ? plugin->GetGsToBillConvertService() : nullptr) {
        if (IQuantityStatistics* statistics = service->GetQuantityStatistics()) {
            int total = 0;
            int notEntered = 0;
            statistics->CountQuantities(estimate, GetDisciplineKind(), total, notEntered);
            text = DataConvert::Float2Text(static_cast<double>(notEntered), -1, false);
        }
    }
    if (m_container) {
        m_container->SetHeaderTitle(kHeaderTitlePrefix + text + kHeaderTitleSuffix);
    }
}

void CGsQuantityInputPart::SetCanDragInput(bool canDrag) {
    if (m_list) {
        m_list->SetCanDrag(canDrag);
    }
}

void CGsQuantityInputPart::handleListEvent(rcp::swt::event::AtlListCtrlEvent& event) {
    if (event.type == SWT::AtlListCtrlMouseDoubleClick) {
        InputSelected(1);
    }
}

void CGsQuantityInputPart::widgetSelected(rcp::swt::event::SelectionEvent& event) {
    if (!m_container || event.widget != m_container.get() || event.id != kHideEnteredButtonId) {
        return;
    }
    // Flips between two states: anything other than kMarkAll becomes kMarkAll, and kMarkAll
    // becomes kMarkNotEntered. The new state is kept even when no estimate is held, so the next
    // load uses it.
    m_filter.state = m_filter.state != kMarkAll ? kMarkAll : kMarkNotEntered;
    if (m_estimate) {
        LoadList();
    }
    if (m_list) {
        m_list->Invalidate();
    }
}

// The panel is the list's drag sink but takes no action on either notification.
void CGsQuantityInputPart::OnDragMove(CGsQuantityDragList*, DROPEFFECT) {}
void CGsQuantityInputPart::OnDragDrop(CGsQuantityDragList*, DROPEFFECT) {}

// For the close and save events, data must be the IBillProject pointer of the bill concerned,
// since it is cast from void without a check. The undo event does not use it.
void CGsQuantityInputPart::OnSoftwareEvent(const CString& name, void* data) {
    if (DataConvert::StringEqual(name, kEventBeforeCloseProject)) {
        auto* bill = static_cast<IBillProject*>(data);
        const bool budgetPluginProject = bill && bill->GetProjectHeader()->GetAttribute(
                                                     kBudgetPluginProjectAttribute, L"") == kYes;
        if (!budgetPluginProject) {
            // Forgetting the estimate makes the next Refresh see a difference and load again, even
            // if the same estimate is still active. A null bill counts as an ordinary project and
            // takes this path too.
            m_estimate = nullptr;
        }
        ForgetClosedEstimate();
        return;
    }
    if (DataConvert::StringEqual(name, kEventBeforeSaveProject)) {
        // Saved without being held, so the next Refresh still loads the rows. Only the estimate
        // of the bill being saved: another one would go to disk without its bill.
        IBillProject* estimate = m_estimate ? m_estimate : ActiveEstimate();
        CProjectListener* listener = ProjectListener();
        if (estimate && listener &&
            listener->GetEstimateProject(static_cast<IBillProject*>(data)) == estimate) {
            estimate->SaveProject(L"");
        }
        return;
    }
    if (DataConvert::StringEqual(name, kEventResourceInputUndone)) {
        ReloadAfterUndo();
    }
}

void CGsQuantityInputPart::ForgetClosedEstimate() {
    // The project listener heard the event first and may have destroyed the estimate: no row
    // and no held pointer may outlive it.
    CProjectListener* listener = ProjectListener();
    // The pointer may already dangle, so it is only handed to the listener for a lookup and not
    // dereferenced here. Without a listener the estimate counts as closed.
    if (m_loadedFrom && !(listener && listener->IsOpenEstimate(m_loadedFrom))) {
        if (m_list) {
            m_list->ClearQuantities();
        }
        if (m_container) {
            m_container->SetHeaderTitle(kHeaderTitlePrefix);
        }
        m_loadedFrom = nullptr;
    }
    // Checked on its own because m_estimate can name a different project from the one the rows
    // were loaded from.
    if (m_estimate && !(listener && listener->IsOpenEstimate(m_estimate))) {
        m_estimate = nullptr;
    }
}
