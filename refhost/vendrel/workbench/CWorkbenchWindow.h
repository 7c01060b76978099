// The workbench window and its one page, which holds the open editors and their part service.
#pragma once

#include "refhost/vendrel/workbench/CPartService.h"
#include "vendrel/workbench/IWorkbenchPage.h"
#include "vendrel/workbench/IWorkbenchWindow.h"

namespace refhost::workbench {

class CWorkbench;

class CWorkbenchPage : public rcp::Interface::IWorkbenchPage {
public:
    explicit CWorkbenchPage(CWorkbench& workbench) : m_workbench(workbench) {}
    std::shared_ptr<rcp::Interface::IEditorPart> getActiveEditor() override;
    std::vector<std::shared_ptr<rcp::Interface::IEditorPart>> getEditors() override;
    rcp::Interface::IPartService* getPartService() override { return &m_partService; }
    CPartService& PartService() { return m_partService; }

private:
    CWorkbench& m_workbench;
    CPartService m_partService;
};

class CWorkbenchWindow : public rcp::Interface::IWorkbenchWindow {
public:
    explicit CWorkbenchWindow(CWorkbench& workbench) : m_page(workbench) {}
    // The page exists from the start; the workbench hands the window out only once it is open.
    rcp::Interface::IWorkbenchPage* getActivePage() override { return &m_page; }
    CWorkbenchPage& Page() { return m_page; }

private:
    CWorkbenchPage m_page;
};

} // namespace refhost::workbench
