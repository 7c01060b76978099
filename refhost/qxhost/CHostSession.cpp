// The session's workbench, projects and the shown panel.
#include "CHostSession.h"

#include "CLogEcho.h"
#include "CTerminalDriver.h"
#include "CommandError.h"
#include "HostPaths.h"
#include "plinthar/listctrl/AtlStandardTreeListCtrl.h"
#include "refhost/model/CBillProject.h"
#include "refhost/model/CPairCommit.h"
#include "refhost/orvane/TestSeams.h"
#include "refhost/platform/Paths.h"
#include "refhost/vendrel/loader/CBundle.h"
#include "refhost/vendrel/swt/WidgetFinder.h"
#include "refhost/vendrel/workbench/CBillEditor.h"
#include "refhost/vendrel/workbench/CBillViewDropTarget.h"
#include "refhost/vendrel/workbench/CResourceInputArea.h"
#include "refhost/vendrel/workbench/CWorkbench.h"
#include "vendrel/swt/widgets/CTabFolder.h"
#include "vendrel/swt/widgets/CTabPaneContainer.h"

#include <cstdlib>
#include <iostream>

namespace refhost::qxhost {

std::string Utf8(const CString& text) {
    return text.ToUtf8();
}

CString Wide(const std::string& text) {
    return CString::FromUtf8(text);
}

int CHostSession::CTee::overflow(int c) {
    if (c != traits_type::eof()) {
        captured += static_cast<char>(c);
        return target->sputc(static_cast<char>(c));
    }
    return c;
}

std::streamsize CHostSession::CTee::xsputn(const char* text, std::streamsize count) {
    captured.append(text, static_cast<std::size_t>(count));
    return target->sputn(text, count);
}

CHostSession::CHostSession(std::ostream& out, std::ostream& err, std::ostream& documents)
    : m_tee(out.rdbuf()), m_teeStream(&m_tee), m_err(err), m_documents(documents),
      m_workbench(std::make_unique<workbench::CWorkbench>()),
      m_dropRegistrar(std::make_unique<workbench::CPlintharDropRegistrar>()),
      m_driver(std::make_unique<CTerminalDriver>(*this)) {
    m_workbench->SetDropRegistrar(m_dropRegistrar.get());
    // A save the plug-in asks for (before feature extraction) is said as `save` says it.
    m_workbench->SetPluginSaveListener([this](workbench::CBillEditor& editor) {
        Out() << "saved " << Utf8(editor.Project().GetFilePath()) << '\n';
    });
    // Sessions to be compared byte for byte (a replayed script) draw the same identifiers.
    if (const char* seed = std::getenv("QXHOST_GUID_SEED"); seed && *seed) {
        orvane::commkit::SeedGuids(std::strtoull(seed, nullptr, 10));
    }
}

void CHostSession::WriteDocument(const std::string& line) {
    m_teeStream.flush();
    m_tee.captured += line + '\n';
    m_documents << line << '\n';
    m_documents.flush();
}

CHostSession::~CHostSession() {
    Shutdown();
}

void CHostSession::Shutdown() {
    if (m_shutDown) {
        return;
    }
    m_shutDown = true;
    m_workbench->Shutdown();
}

void CHostSession::LoadPlugin(const std::filesystem::path& library) {
    std::error_code ignored;
    if (!std::filesystem::exists(library, ignored)) {
        throw CCommandError("the plug-in " + platform::Utf8FromPath(library) + " does not exist");
    }
    std::string error;
    auto bundle = CBundle::Load(library, &error);
    if (!bundle) {
        throw CCommandError("the plug-in does not load: " + error);
    }
    if (!m_workbench->AddBundle(std::move(bundle))) {
        throw CCommandError("the plug-in " + platform::Utf8FromPath(library) + " does not start");
    }
}

workbench::CBillEditor& CHostSession::OpenProject(const std::string& path) {
    namespace fs = std::filesystem;
    const fs::path file = ResolvePath(path);
    // A bill with only its intent record beside it (a save as killed before the bill took its
    // name) is the workbench's to finish or roll back.
    if (const std::string why = WhyNotAFile(file); !why.empty()) {
        std::error_code unknown;
        const fs::path record = platform::PathFromUtf8(
            model::CPairCommit::RecordPathOf(Wide(platform::Utf8FromPath(file))));
        if (!fs::is_regular_file(record, unknown)) {
            throw CCommandError("cannot open " + platform::Utf8FromPath(file) + ": " + why);
        }
    }
    CLogEcho echo(m_err);
    if (m_baseFolder.empty()) {
        LogMissingAssistantData();
    }
    CString error;
    // A file that does not open is reported by the error below, not by the host's box.
    m_driver->SetQuiet(true);
    workbench::CBillEditor* editor =
        m_workbench->OpenBillProject(Wide(platform::Utf8FromPath(file)), &error);
    m_driver->SetQuiet(false);
    if (!editor) {
        throw CCommandError("cannot open " + platform::Utf8FromPath(file) + ": " + Utf8(error));
    }
    if (m_baseFolder.empty()) {
        std::error_code ignored;
        m_baseFolder = fs::absolute(file, ignored).parent_path();
    }
    // Why a list of the project will be empty is said now, not only in the host log.
    echo.Flush();
    return *editor;
}

workbench::CBillEditor& CHostSession::ActiveEditor() const {
    workbench::CBillEditor* editor = m_workbench->GetActiveBillEditor();
    if (!editor) {
        throw CCommandError("no bill project is open");
    }
    return *editor;
}

workbench::CResourceInputArea& CHostSession::Area() const {
    ActiveEditor();
    return m_workbench->GetInputArea();
}

rcp::swt::widgets::Control& CHostSession::ShownTabControl() const {
    auto* folder = Area().GetTabFolder();
    auto* item = folder ? folder->getSelection() : nullptr;
    if (!item || !item->getControl()) {
        throw CCommandError("no tab is shown");
    }
    return *item->getControl();
}

plinthar::listctrl::AtlStandardTreeListCtrl& CHostSession::ShownList() const {
    auto* list = rcp::swt::refhost::FindByType<plinthar::listctrl::AtlStandardTreeListCtrl>(
        ShownTabControl());
    if (!list) {
        throw CCommandError("the tab \"" + Utf8(Area().GetTabFolder()->getSelection()->getText()) +
                            "\" has no list");
    }
    return *list;
}

rcp::swt::widgets::CTabPaneContainer* CHostSession::ShownHeader() const {
    return rcp::swt::refhost::FindByType<rcp::swt::widgets::CTabPaneContainer>(ShownTabControl());
}

std::filesystem::path CHostSession::ResolvePath(const std::string& path) const {
    const std::filesystem::path given = platform::PathFromUtf8(path);
    if (given.is_absolute() || m_baseFolder.empty()) {
        return given;
    }
    return m_baseFolder / given;
}

} // namespace refhost::qxhost
