// The reference project import dialog.
#include "CGsUnConvExtractCharacter.h"

#include "ActiveEditor.h"
#include "CExtractCharResultMessage.h"
#include "CQxBillGsQuantityInputRCPPlugin.h"
#include "CompleteFeatureExtraction.h"
#include "ExtractionModule.h"
#include "FeatureExtraction.h"
#include "GeneralSettings.h"
#include "ResolveConfigPath.h"
#include "SharedKeys.h"
#include "model/CPluginToolkit.h"
#include "model/EnumTexts.h"
#include "model/IBillProject.h"
#include "model/IGsToBillConvertService.h"
#include "model/IItemLayerNode.h"
#include "orvane/CFileToolkit.h"
#include "orvane/DataConvert.h"
#include "vendrel/swt/event/SelectionListener.h"
#include "vendrel/swt/widgets/Button.h"
#include "vendrel/swt/widgets/Display.h"
#include "vendrel/swt/widgets/ImageTitle.h"
#include "vendrel/swt/widgets/Label.h"
#include "vendrel/swt/widgets/MessageDialog.h"
#include "vendrel/swt/widgets/Shell.h"
#include "vendrel/swt/widgets/Text.h"
#include "vendrel/workbench/AtlMultiPageEditor.h"
#include "vendrel/workbench/IEditorPart.h"

#include <cwchar>

using rcp::swt::widgets::Button;
using rcp::swt::widgets::Label;
using rcp::swt::widgets::Text;
using ZjQdProjectLib::IBillProject;
using ZjQdProjectLib::IProjectHeader;

namespace {

// Lets the user pick a reference project file and starts the extraction with it. createContents
// binds the template's controls, then loads the current and linked projects and the stored
// percentage. Clicks reach widgetSelected through the agents and are told apart by control id.
// Browsing replaces m_referenceProject and enables OK only after the file has opened and its style
// and specification match the current project. OK then packs the projects and control states into
// an ExtractionContext, runs it and closes; it relies on the checks made while browsing and does
// not repeat them.
constexpr int kTemplateId = 129;
constexpr int kBannerAreaId = 1001;
constexpr int kBrowseId = 1002;
constexpr int kPriceRuleId = 1003;
constexpr int kPathId = 1004;
constexpr int kPercentId = 1006;
constexpr int kOverwriteId = 1007;
constexpr int kOkId = 1008;
constexpr int kCancelId = 1009;
constexpr int kNoticeId = 1012;
constexpr int kLocationId = 1013;
constexpr int kPercentSuffixId = 1015;

constexpr COLORREF kRed = RGB(255, 0, 0);
// Used for the quantity-only notice, the one that leaves OK enabled; the notices that stop the
// import are red.
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr int kFileNameLimit = 260;

constexpr wchar_t kTitle[] = L"项目特征值套取-导入参照工程";
constexpr wchar_t kBannerTitle[] = L"项目特征值套取";
constexpr wchar_t kBannerDescription[] =
    L"以清单编码和单位为依据，并根据判定规则的设置，套取参照工程中清单的项目特征值。";
constexpr wchar_t kLocationPrefix[] = L"当前定位项目划分为：";
constexpr wchar_t kDefaultPercent[] = L"15";
constexpr wchar_t kConfigFileName[] = L"通用配置.xml";
constexpr wchar_t kFilterFormat[] = L"清单工程文件(%s)";
constexpr wchar_t kOpenFileTitle[] = L"导入参照工程文件";
constexpr wchar_t kFileOccupied[] = L"文件为只读或已被占用，无法打开此工程!";
constexpr wchar_t kVersionTooOld[] =
    L"参照工程文件版本过低，无法继续操作，请重新导入并确定升级工程版本！";
constexpr wchar_t kStyleMismatch[] = L"*工程类型不匹配，请导入[%s]。";
constexpr wchar_t kSpecificationMismatch[] = L"*清单规范不匹配,请导入 [%s]清单规范的工程。";
constexpr wchar_t kProjectTypeAttribute[] = L"工程类型";
constexpr wchar_t kQuantityOnlyType[] = L"工程量清单";
constexpr wchar_t kQuantityOnlyNotice[] =
    L"*导入工程为工程量清单，不可设置综合单价浮动比例为匹配条件。";
constexpr wchar_t kUnsavedQuestion[] =
    L"检测到您当前工程还未保存，该功能不支持撤销，是否立即保存？";
constexpr wchar_t kConfirmQuestion[] = L"此操作不支持撤销，是否确认执行项目特征套取操作？";

CString ConfigFilePath() {
    return ResolveConfigPath(bill::toolkit::CConfigToolkit::GetSysAssistDir() + kConfigFolder +
                             kConfigFileName);
}

// With no active shell the handle is 0, and MessageBoxW then shows a box without an owner.
HWND ActiveShellHandle() {
    rcp::swt::widgets::Shell* shell = rcp::swt::widgets::Display::getDefault()->getActiveShell();
    return shell != nullptr ? shell->getHandle() : 0;
}

} // namespace

CGsUnConvExtractCharacter::CGsUnConvExtractCharacter(rcp::swt::widgets::Shell* parentShell,
                                                     ZjQdProjectLib::IItemLayerNode* locatedNode)
    : SWTDialog(parentShell), m_locatedNode(locatedNode) {}

// The agents are members and die with the dialog, so they are taken off the buttons here; a button
// left holding one would call into freed memory. The pointers are still null if the contents were
// never created.
CGsUnConvExtractCharacter::~CGsUnConvExtractCharacter() {
    const std::pair<Button*, CSelectionListenerAgent*> agents[] = {
        {m_browseButton, &m_browseAgent},
        {m_okButton, &m_okAgent},
        {m_cancelButton, &m_cancelAgent}};
    for (const auto& [button, agent] : agents) {
        if (button != nullptr) {
            button->removeSelectionListener(agent);
        }
    }
}

rcp::swt::widgets::Control*
CGsUnConvExtractCharacter::createContents(rcp::swt::widgets::Composite* parent) {
    createView(parent, kTemplateId, ExtractionModuleAddress());
    getShell()->setText(kTitle);
    if (rcp::swt::widgets::Control* area = findWidgetById(kBannerAreaId)) {
        m_banner = std::make_unique<rcp::swt::widgets::ImageTitle>(parent, 0);
        m_banner->setBounds(area->getBounds());
        m_banner->createWidget();
        m_banner->setIcon(LoadSystemIcon(IDI_INFORMATION));
        m_banner->setTitle(kBannerTitle);
        m_banner->setSubTitle(kBannerDescription);
    }
    // Binding comes first because the other two write into bound controls. It also puts 15 in the
    // percent field, which a stored value, say 10, then replaces.
    BindControls();
    ReadProjects();
    ReadConfiguredPercent();
    return parent;
}

void CGsUnConvExtractCharacter::BindControls() {
    m_locationLabel = findWidgetById<Label>(kLocationId);
    m_pathText = findWidgetById<Text>(kPathId);
    m_browseButton = findWidgetById<Button>(kBrowseId);
    m_priceRuleCheck = findWidgetById<Button>(kPriceRuleId);
    m_percentText = findWidgetById<Text>(kPercentId);
    m_percentSuffix = findWidgetById<Label>(kPercentSuffixId);
    m_overwriteCheck = findWidgetById<Button>(kOverwriteId);
    m_noticeLabel = findWidgetById<Label>(kNoticeId);
    m_okButton = findWidgetById<Button>(kOkId);
    m_cancelButton = findWidgetById<Button>(kCancelId);
    // One missing control stops all wiring below, so no button click reaches a handler with a null
    // control; OnBrowse, OnOk and ShowNotice rely on this and do not test their pointers.
    if (m_browseButton == nullptr || m_priceRuleCheck == nullptr || m_percentText == nullptr ||
        m_percentSuffix == nullptr || m_overwriteCheck == nullptr || m_noticeLabel == nullptr ||
        m_okButton == nullptr || m_cancelButton == nullptr || m_locationLabel == nullptr ||
        m_pathText == nullptr) {
        return; // a template without these controls offers nothing to bind
    }
    m_browseButton->addSelectionListener(&m_browseAgent);
    m_okButton->addSelectionListener(&m_okAgent);
    m_cancelButton->addSelectionListener(&m_cancelAgent);
    m_locationLabel->setForeground(kRed);
    m_percentEdit.Attach(m_percentText);
    m_percentText->setText(kDefaultPercent);
    m_okButton->setEnabled(false);
    ShowNotice(false, CString(), kRed);
    m_priceRuleCheck->setSelection(true);
}

void CGsUnConvExtractCharacter::ReadProjects() {
    CQxBillGsQuantityInputRCPPlugin* plugin = CQxBillGsQuantityInputRCPPlugin::GetInstance();
    const auto service = plugin != nullptr ? plugin->GetGsToBillConvertService() : nullptr;
    if (!service) {
        return;
    }
    if (IGsToBillConvertContext* context = service->GetConvertContext()) {
        m_currentProject = context->GetBillProject();
        m_linkedProject = context->GetLinkedProject();
    }
    // m_billSpecType keeps -1 unless both projects are there; BuildFileFilter later turns it into
    // the file extension offered.
    if (m_currentProject != nullptr && m_linkedProject != nullptr) {
        m_billSpecType = m_linkedProject->GetProjectHeader()->GetBillSpecType();
    }
    if (m_locationLabel != nullptr && m_locatedNode != nullptr) {
        m_locationLabel->setText(kLocationPrefix + m_locatedNode->GetNodeName());
    }
}

void CGsUnConvExtractCharacter::ReadConfiguredPercent() {
    if (m_percentText == nullptr) {
        return;
    }
    const CString percent = ReadPriceTolerance(ConfigFilePath());
    if (!percent.IsEmpty()) {
        m_percentText->setText(percent);
    }
}

// Stores the field's text unparsed. Only OnOk calls it, so Cancel leaves the stored percentage as
// it was.
void CGsUnConvExtractCharacter::SaveConfiguredPercent() {
    if (m_percentText != nullptr) {
        WritePriceTolerance(ConfigFilePath(), m_percentText->getText());
    }
}

CString CGsUnConvExtractCharacter::BuildFileFilter() const {
    const CString typeText = bpBillSpeTypeEnumToText(m_billSpecType);
    CString extension;
    // The types are compared by their texts, not their numbers. A text that matches neither leaves
    // the extension, and so the pattern, empty.
    if (typeText == bpBillSpeTypeEnumToText(1)) {
        extension = kBillSpecType1Extension;
    } else if (typeText == bpBillSpeTypeEnumToText(0)) {
        extension = kBillSpecType0Extension;
    }
    const CString pattern = extension.IsEmpty() ? CString() : L"*" + extension;
    // lpstrFilter expects a label and a pattern, each closed by a null, and one more null to end
    // the list. If the extension were .x, the parts would be the label with (*.x), then *.x.
    return CString::Formatted(kFilterFormat, pattern) + L'\0' + pattern + L'\0' + L'\0';
}

void CGsUnConvExtractCharacter::widgetSelected(rcp::swt::event::SelectionEvent& event) {
    switch (event.id) {
    case kBrowseId:
        OnBrowse();
        break;
    case kOkId:
        OnOk();
        break;
    case kCancelId:
        close();
        break;
    default:
        break;
    }
}

void CGsUnConvExtractCharacter::OnBrowse() {
    const CString filter = BuildFileFilter();
    wchar_t fileName[kFileNameLimit] = {};
    OPENFILENAMEW request;
    request.hwndOwner = GetActiveWindow();
    request.lpstrFilter = filter.GetString();
    request.lpstrFile = fileName;
    request.nMaxFile = kFileNameLimit;
    request.lpstrTitle = kOpenFileTitle;
    // Cancelling, or a path that does not exist, returns before anything changes, so an earlier
    // accepted reference stays usable.
    if (!GetOpenFileNameW(&request)) {
        return;
    }
    const CString path = fileName;
    if (!orvane::commkit::CFileToolkit::FileExist(path)) {
        return;
    }
    // Switched off before the old reference is replaced; each early return below then leaves OK
    // disabled, even if the previous file had passed.
    m_okButton->setEnabled(false);
    m_pathText->setText(path);
    if (!OpenReference(path)) {
        return;
    }
    if (!CheckTypeAndSpecification()) {
        return;
    }
    // False here does not reject the file: a quantity-only reference is still usable, just without
    // the price rule, and its blue notice stays up. For a priced one the notice of an earlier
    // attempt is cleared.
    const bool priced = CheckQuantityOnly();
    m_okButton->setEnabled(true);
    if (priced) {
        ShowNotice(false, CString(), kRed);
    }
}

bool CGsUnConvExtractCharacter::OpenReference(const CString& path) {
    std::unique_ptr<IBillProject> project(BILLAPI_NewBillProject());
    // Releases the previous reference before the new file is opened, so after a failed open the
    // old one is gone and the member holds a project that did not load. OnBrowse keeps OK disabled
    // in that case.
    m_referenceProject = std::move(project);
    bool opened = false;
    // Opening fails in two ways: an exception is reported as a file that is read-only or in use, a
    // false result as one whose version is too old.
    try {
        opened = m_referenceProject->OpenProjectFile(path, CString(), 1, 0);
    } catch (...) {
        rcp::swt::widgets::MessageDialog::openWarning(getShell(), kHintCaption, kFileOccupied);
        m_pathText->setFocus();
        return false;
    }
    if (!opened) {
        rcp::swt::widgets::MessageDialog::openWarning(getShell(), kHintCaption, kVersionTooOld);
        m_pathText->setFocus();
        return false;
    }
    return true;
}

bool CGsUnConvExtractCharacter::CheckTypeAndSpecification() {
    if (m_currentProject == nullptr || !m_referenceProject) {
        ShowNotice(true, CString(), kRed);
        return false;
    }
    IProjectHeader* current = m_currentProject->GetProjectHeader();
    IProjectHeader* reference = m_referenceProject->GetProjectHeader();
    if (current == nullptr || reference == nullptr) {
        ShowNotice(true, CString(), kRed);
        return false;
    }
    // The message names the current project's style, the one the user has to look for, not the
    // style of the chosen file. The specification check below does the same.
    if (current->GetProjectStyle() != reference->GetProjectStyle()) {
        ShowNotice(true,
                   CString::Formatted(kStyleMismatch,
                                      bpBillPrjStyleEnumToText(current->GetProjectStyle())),
                   kRed);
        return false;
    }
    const CString specification = current->GetAttribute(kBillSpecificationAttribute, CString());
    if (!orvane::commkit::DataConvert::StringEqual(
            specification, reference->GetAttribute(kBillSpecificationAttribute, CString()))) {
        ShowNotice(true, CString::Formatted(kSpecificationMismatch, specification), kRed);
        return false;
    }
    return true;
}

bool CGsUnConvExtractCharacter::CheckQuantityOnly() {
    // All three price controls go off first, so only the path that reaches the end turns them on
    // again. The tick itself is not changed, so a priced reference chosen later brings the earlier
    // choice back. The casts give the list one element type.
    for (rcp::swt::widgets::Control* control :
         {static_cast<rcp::swt::widgets::Control*>(m_priceRuleCheck),
          static_cast<rcp::swt::widgets::Control*>(m_percentText),
          static_cast<rcp::swt::widgets::Control*>(m_percentSuffix)}) {
        control->setEnabled(false);
    }
    if (m_currentProject == nullptr || !m_referenceProject ||
        m_currentProject->GetProjectHeader() == nullptr ||
        m_referenceProject->GetProjectHeader() == nullptr) {
        ShowNotice(true, CString(), kRed);
        return false;
    }
    if (ReferenceIsQuantityOnly()) {
        ShowNotice(true, kQuantityOnlyNotice, kBlue);
        return false;
    }
    m_priceRuleCheck->setEnabled(true);
    m_percentText->setEnabled(true);
    m_percentSuffix->setEnabled(true);
    return true;
}

// The type must equal the text exactly; a missing reference or header gives false.
bool CGsUnConvExtractCharacter::ReferenceIsQuantityOnly() const {
    return m_referenceProject && m_referenceProject->GetProjectHeader() != nullptr &&
           m_referenceProject->GetProjectHeader()->GetAttribute(kProjectTypeAttribute, CString()) ==
               kQuantityOnlyType;
}

bool CGsUnConvExtractCharacter::ConfirmRun() {
    const auto editor = GetHostActiveEditor();
    auto* multiPage = dynamic_cast<rcp::application::AtlMultiPageEditor*>(editor.get());
    if (multiPage == nullptr) {
        return true;
    }
    // A dirty editor gets the save question alone, and its answer also confirms the run: Yes saves
    // and goes on, No goes on without saving, Cancel stops. The plain confirmation is for an
    // editor with nothing to save.
    if (multiPage->isDirty()) {
        const int answer = MessageBoxW(ActiveShellHandle(), kUnsavedQuestion, kHintCaption,
                                       MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDCANCEL) {
            return false;
        }
        if (answer == IDYES) {
            multiPage->doSave(nullptr);
        }
        return true;
    }
    return MessageBoxW(ActiveShellHandle(), kConfirmQuestion, kHintCaption,
                       MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void CGsUnConvExtractCharacter::OnOk() {
    if (!ConfirmRun()) {
        return;
    }
    ExtractionContext context;
    context.currentProject = m_currentProject;
    context.referenceProject = m_referenceProject.get();
    context.locatedNode = m_locatedNode;
    // Both tests are needed: for a quantity-only reference the box is disabled but may still be
    // ticked.
    context.settings.priceRuleEnabled =
        m_priceRuleCheck->getEnabled() && m_priceRuleCheck->getSelection();
    context.settings.overwriteExisting = m_overwriteCheck->getSelection();
    // wcstod reads the leading number and gives 0 for text without one. With the price rule on, 0
    // accepts no candidate for an item that has a price, because the band test is strict.
    context.settings.thresholdPercent = std::wcstod(m_percentText->getText().GetString(), nullptr);
    context.settings.referenceIsQuantityOnly = ReferenceIsQuantityOnly();
    const int count = RunFeatureExtraction(context);
    {
        // The block destroys the message dialog before the completion step redraws the editor.
        CExtractCharResultMessage message(getShell(), count);
        message.open();
    }
    if (count > 0) {
        CompleteFeatureExtraction(m_currentProject);
    }
    // Saved while the dialog is still open and the percent edit attached, whatever the count.
    SaveConfiguredPercent();
    close();
}

void CGsUnConvExtractCharacter::ShowNotice(bool visible, const CString& text, COLORREF colour) {
    m_noticeLabel->setVisible(visible);
    m_noticeLabel->setText(text);
    m_noticeLabel->setForeground(colour);
}

bool CGsUnConvExtractCharacter::close() {
    if (m_percentText != nullptr) {
        m_percentEdit.Detach();
    }
    return Window::close();
}
