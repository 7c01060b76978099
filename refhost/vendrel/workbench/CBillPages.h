// The pages of a bill editor: the bill page (which creates the bill view) and the info page.
#pragma once

#include "orvane/CString.h"
#include "refhost/vendrel/workbench/CPartService.h"
#include "vendrel/workbench/IQxEditorPart.h"
#include "vendrel/workbench/IViewCreatorEditorPart.h"
#include "vendrel/workbench/IWorkbenchPart.h"

#include <memory>

namespace rcp::swt::widgets {
class Composite;
}

namespace refhost::workbench {

class CBillEditor;
class CBillView;

// A page is told when it becomes active or inactive; the bill page passes it on to its view.
class CEditorPage : public rcp::Interface::IWorkbenchPart {
public:
    explicit CEditorPage(CString title) : m_title(std::move(title)) {}
    CString getTitle() const override { return m_title; }
    virtual void PageActivated() {}
    virtual void PageDeactivated() {}

private:
    CString m_title;
};

class CBillPage : public CEditorPage,
                  public rcp::Interface::IViewCreatorEditorPart,
                  public rcp::Interface::IQxEditorPart {
public:
    CBillPage(CBillEditor& editor, rcp::swt::widgets::Composite* parent);
    ~CBillPage() override;

    rcp::Interface::IWorkbenchPart* GetCreatedEditorPart() override;
    rcp::Interface::IPartService* GetInnerPartService() override { return &m_innerService; }
    void PageActivated() override;
    void PageDeactivated() override;

    CBillView& GetView() const { return *m_view; }
    CPartService& GetInnerService() { return m_innerService; }

private:
    CPartService m_innerService;
    std::unique_ptr<CBillView> m_view;
};

} // namespace refhost::workbench
