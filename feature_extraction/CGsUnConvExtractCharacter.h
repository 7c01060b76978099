// The modal dialog of feature extraction: choose and check a reference project, set the judging
// rules, confirm, run, show the count and remember the percentage.
#pragma once

#include "CSelectionListenerAgent.h"
#include "plinthar/listctrl/CCustomEdit.h"
#include "vendrel/swt/widgets/SWTDialog.h"

#include <memory>

class CString;
namespace ZjQdProjectLib {
class IBillProject;
class IItemLayerNode;
} // namespace ZjQdProjectLib
namespace rcp::swt::widgets {
class Button;
class ImageTitle;
class Label;
class Text;
} // namespace rcp::swt::widgets

class CGsUnConvExtractCharacter : public rcp::swt::widgets::SWTDialog,
                                  public rcp::swt::event::SelectionListener {
public:
    // The located node is the bill tree node the user stands at; it is not owned.
    CGsUnConvExtractCharacter(rcp::swt::widgets::Shell* parentShell,
                              ZjQdProjectLib::IItemLayerNode* locatedNode);
    ~CGsUnConvExtractCharacter() override;

    // Browse, OK and Cancel.
    void widgetSelected(rcp::swt::event::SelectionEvent& event) override;
    // Takes the custom edit off the percent field, then closes.
    bool close() override;

protected:
    // Template 129, the banner, the bound controls, the projects and the configured percentage.
    rcp::swt::widgets::Control* createContents(rcp::swt::widgets::Composite* parent) override;

private:
    void BindControls();
    void ReadProjects();
    void ReadConfiguredPercent();
    void SaveConfiguredPercent();
    CString BuildFileFilter() const;
    void OnBrowse();
    // False, with a message shown, when the file would not open.
    bool OpenReference(const CString& path);
    bool CheckTypeAndSpecification();
    bool CheckQuantityOnly();
    bool ConfirmRun();
    void OnOk();
    void ShowNotice(bool visible, const CString& text, COLORREF colour);
    bool ReferenceIsQuantityOnly() const;

    ZjQdProjectLib::IItemLayerNode* m_locatedNode;
    ZjQdProjectLib::IBillProject* m_currentProject = nullptr;
    ZjQdProjectLib::IBillProject* m_linkedProject = nullptr;
    int m_billSpecType = -1;
    std::unique_ptr<ZjQdProjectLib::IBillProject> m_referenceProject;

    std::unique_ptr<rcp::swt::widgets::ImageTitle> m_banner;
    rcp::swt::widgets::Label* m_locationLabel = nullptr;
    rcp::swt::widgets::Text* m_pathText = nullptr;
    rcp::swt::widgets::Button* m_browseButton = nullptr;
    rcp::swt::widgets::Button* m_priceRuleCheck = nullptr;
    rcp::swt::widgets::Text* m_percentText = nullptr;
    rcp::swt::widgets::Label* m_percentSuffix = nullptr;
    rcp::swt::widgets::Button* m_overwriteCheck = nullptr;
    rcp::swt::widgets::Label* m_noticeLabel = nullptr;
    rcp::swt::widgets::Button* m_okButton = nullptr;
    rcp::swt::widgets::Button* m_cancelButton = nullptr;

    plinthar::listctrl::CCustomEdit m_percentEdit{plinthar::listctrl::CCustomEdit::kEditFlagDecimal,
                                                  2};
    CSelectionListenerAgent m_browseAgent{this};
    CSelectionListenerAgent m_okAgent{this};
    CSelectionListenerAgent m_cancelAgent{this};
};
