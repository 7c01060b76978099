// The reference host's workbench: its window and page, the bill editors, the resource-input
// area, the plug-ins' global actions and the host services.
#pragma once

#include "orvane/CString.h"
#include "vendrel/workbench/IWorkbench.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ZjQdProjectLib {
class IBillProject;
}
namespace rcp::swt::widgets {
class Shell;
}
namespace rcp::Interface {
class IAction;
}
namespace sof::framework {
class IObject;
}
namespace refhost {
class CBundle;
}
namespace refhost::services {
class CHostServices;
}

namespace refhost::workbench {

class CBillEditor;
class CBillView;
class CResourceInputArea;
class CSettingsController;
class CWorkbenchWindow;

// Registers and unregisters bill views as drop targets (the list library's registry lives
// above this library, so its side is installed from there).
class IBillViewDropRegistrar {
public:
    virtual ~IBillViewDropRegistrar();
    virtual void Register(CBillView& view) = 0;
    virtual void Revoke(CBillView& view) = 0;
};

// One menu entry of the action set the active bill editor shows.
struct CMenuItem {
    CString menubarPath;
    CString label;
    rcp::Interface::IAction* action = nullptr; // the global action, not owned
    CString menuCaption; // the caption of the menu holding it: its action set's label
};

// One per process at a time (PlatformUI::GetWorkbench gives it). Events are raised here and in
// the services; callers (qxhost, tests) only ask for the work.
class CWorkbench : public rcp::Interface::IWorkbench {
public:
    CWorkbench();
    // Shuts down first when that was not done.
    ~CWorkbench() override;
    CWorkbench(const CWorkbench&) = delete;
    CWorkbench& operator=(const CWorkbench&) = delete;

    static CWorkbench* GetRunning();

    rcp::Interface::IWorkbenchWindow* getActiveWorkbenchWindow() override;
    std::vector<std::shared_ptr<rcp::Interface::IEditorPart>> GetOpenEditors() override;

    services::CHostServices& Services() const { return *m_services; }

    // Registers the services in the bundle's context, starts it and keeps it until shutdown.
    // A bundle whose activator throws on start is reported and not kept: false.
    bool AddBundle(std::unique_ptr<refhost::CBundle> bundle);
    // Loads a plug-in library through the bundle loader and adds it; false with the loader's
    // reason (or the start's failure) in `error`.
    bool LoadBundle(const std::string& library, std::string* error = nullptr);
    const std::vector<std::unique_ptr<refhost::CBundle>>& GetBundles() const { return m_bundles; }
    // createObject of the first bundle that makes an object for the key; null when none does.
    std::unique_ptr<sof::framework::IObject> CreateObject(const CString& key) const;

    // Opens the window: the global actions of the bundles' action sets are made and given the
    // window (init), before any editor. Once only; opening an editor opens the window first.
    void OpenWindow();
    bool IsWindowOpen() const { return m_windowOpen; }
    rcp::swt::widgets::Shell* GetMainShell() const { return m_mainShell.get(); }
    // The main window takes a new client size (a browser's viewport): the editors above, the
    // resource-input area below are laid out again, and their layouts lay out what they hold.
    void SetMainSize(int width, int height);

    // Opens a bill project in a new editor, raises "打开工程后" and activates the editor. A file
    // that does not open (the model's reason) or is open already is reported: null, no event.
    CBillEditor* OpenBillProject(const CString& path, CString* error = nullptr);
    // Writes the project's bytes to a temporary file beside its file, raises "保存工程前", and
    // only when no listener failed renames the temporary file over the project's file. A
    // failure (of the write, of a listener, of the rename) is reported, the old file stays and
    // the editor stays dirty: false.
    bool SaveEditor(CBillEditor& editor);
    // Saves the bill under `path` and its linked estimate beside it, named after it (the
    // estimate's extension kept); the editor goes on with the new files. Refused, with
    // `error`, when either name is taken or open. False, shown and logged, when the save failed;
    // the old files stay the editor's.
    bool SaveEditorAs(CBillEditor& editor, const CString& path, CString* error = nullptr);
    // Called after a save the plug-in asked for (the editor's doSave) succeeded, so the program
    // can say so as it does for its own saves.
    void SetPluginSaveListener(std::function<void(CBillEditor&)> listener) {
        m_pluginSaveListener = std::move(listener);
    }
    void TellPluginSave(CBillEditor& editor) const {
        if (m_pluginSaveListener) {
            m_pluginSaveListener(editor);
        }
    }
    // Raises "关闭工程前", destroys the project's undo history and settings controller, closes
    // the editor and activates the editor opened last among those left.
    void CloseEditor(CBillEditor& editor);
    void ActivateEditor(CBillEditor& editor);
    CBillEditor* GetActiveBillEditor() const { return m_active; }
    std::vector<CBillEditor*> GetBillEditors() const;

    // Undo and redo in the active editor's project history.
    bool Undo();
    bool Redo();
    // Raises "显示未转换组件" with the active editor's project; false without one.
    bool ShowUnconvertedComponents();

    CResourceInputArea& GetInputArea() const { return *m_area; }
    // The area follows an editor's settings (Refresh of its editor module) when it is shown.
    void RefreshArea(CBillEditor& editor, bool onlyState);
    // The located node of an editor moved to another discipline.
    void DisciplineChanged(CBillEditor& editor);
    // The bill project's settings controller, made with its first area.
    CSettingsController& ControllerFor(ZjQdProjectLib::IBillProject* project);
    bool HasController(ZjQdProjectLib::IBillProject* project) const;

    // The global actions in manifest order (not owned by the caller).
    std::vector<rcp::Interface::IAction*> GetGlobalActions() const;
    // The entries of the action set of the active editor's kind; empty without an editor.
    std::vector<CMenuItem> GetMenuItems() const;

    // Not owned; installed before editors open.
    void SetDropRegistrar(IBillViewDropRegistrar* registrar) { m_dropRegistrar = registrar; }

    // Closes every editor (each raising "关闭工程前", then losing its undo history), disposes
    // and deletes the global actions, then stops and unloads the bundles (the activator's
    // shutdown, its deletion, the library's unload). Once only.
    void Shutdown();

private:
    // A save of the pair; `bill` and `estimate` empty: under their own names.
    bool SavePair(CBillEditor& editor, const CString& bill, const CString& estimate);
    void LayOutEditor(CBillEditor& editor);
    struct CGlobalAction;
    void Deactivate(CBillEditor& editor);
    void FollowActiveEditor();

    std::unique_ptr<services::CHostServices> m_services;
    std::function<void(CBillEditor&)> m_pluginSaveListener;
    std::unique_ptr<CWorkbenchWindow> m_window;
    std::unique_ptr<rcp::swt::widgets::Shell> m_mainShell;
    std::unique_ptr<CResourceInputArea> m_area;
    std::vector<std::unique_ptr<refhost::CBundle>> m_bundles;
    std::vector<std::unique_ptr<CGlobalAction>> m_actions;
    std::vector<std::shared_ptr<CBillEditor>> m_editors;
    std::map<ZjQdProjectLib::IBillProject*, std::unique_ptr<CSettingsController>> m_controllers;
    CBillEditor* m_active = nullptr;
    IBillViewDropRegistrar* m_dropRegistrar = nullptr;
    bool m_windowOpen = false;
    bool m_shutDown = false;

    struct CWorkbenchPluginHolder;
    std::unique_ptr<CWorkbenchPluginHolder> m_workbenchPlugin;
};

} // namespace refhost::workbench
