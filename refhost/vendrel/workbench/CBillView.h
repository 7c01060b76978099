// The bill view: the part the bill page creates, showing the bill tree and answering commands.
#pragma once

#include "orvane/CString.h"
#include "vendrel/swt/WinApi.h"
#include "vendrel/workbench/IActionObserver.h"
#include "vendrel/workbench/IEditorCommand.h"
#include "vendrel/workbench/IEditorPartActive.h"
#include "vendrel/workbench/IWorkbenchPart.h"

#include <memory>
#include <vector>

namespace rcp::swt::widgets {
class Composite;
class Label;
} // namespace rcp::swt::widgets

namespace refhost::workbench {

class CBillEditor;
class CBillTreeControl;

// Command 32788 (feature extraction) is available while the located node is a layer; executing
// it raises "项目特征值套取" with that layer. Observers hear every move of the located node.
class CBillView : public rcp::Interface::IWorkbenchPart,
                  public rcp::Interface::IEditorCommand,
                  public rcp::Interface::IActionObserverManager,
                  public rcp::Interface::IEditorPartActive {
public:
    static constexpr int kExtractFeaturesCommand = 32788;

    CBillView(CBillEditor& editor, rcp::swt::widgets::Composite* parent);
    ~CBillView() override;

    CString getTitle() const override;
    bool ExecuteCommand(int group, int commandId) override;
    bool QueryCommandState(int group, int commandId, int& state) override;
    void AddActionObserver(rcp::Interface::IActionObserver* observer) override;
    void RemoveActionObserver(rcp::Interface::IActionObserver* observer) override;
    void Activate() override;
    void Deactivate() override;

    // Tells the observers (over a copy of their list).
    void NotifyObservers();
    bool IsActive() const { return m_active; }
    std::size_t GetObserverCount() const { return m_observers.size(); }

    // The view's window: the drop target for "QX_DRAG_RESOURCEINPUT".
    rcp::swt::widgets::Composite* GetControl() const;
    HWND GetHandle() const;
    // A drop of rows dragged from the list window `source`: the plug-in panel whose list owns
    // that window enters its selected rows (InputSelected). False when no panel of the shown
    // resource-input area owns it or this view's editor is not the active one.
    bool DropResourceInput(HWND source);
    // Re-reads what the view shows: its text (the located node) and one line per division and
    // bill item of the project, the located one highlighted, those marked by feature
    // extraction on green; a node located anew is scrolled into view.
    void Refresh();
    // Scrolling: the tree's lines, the first one in view (from 0) and how many the view's height
    // shows; only those are the view's line controls, in order.
    int GetLineCount() const { return static_cast<int>(m_lines.size()); }
    int GetFirstLine() const;
    int LinesInView() const;
    void ScrollTo(int line);

private:
    CBillEditor& m_editor;
    // `extracted`: a bill item marked by feature extraction, drawn on green unless located.
    void AddTreeRow(const CString& text, int depth, bool located, bool extracted);
    void ShowLines();

    struct CTreeLine {
        CString text;
        int depth;
        bool located;
        bool extracted;
    };
    std::vector<CTreeLine> m_lines;
    int m_firstLine = 0;
    const void* m_shownLocated = nullptr; // the node located when the view last scrolled to it

    std::unique_ptr<CBillTreeControl> m_control;
    std::vector<std::unique_ptr<rcp::swt::widgets::Label>> m_rows;
    std::vector<rcp::Interface::IActionObserver*> m_observers;
    bool m_active = false;
};

} // namespace refhost::workbench
