// The bill editor's own face: its bill project, its pages and the node the user stands at.
#pragma once

namespace ZjQdProjectLib {
class IBillNode;
class IBillProject;
class IItemBillNode;
} // namespace ZjQdProjectLib

namespace rcp::Interface {

class IWorkbenchPart;

class IBillEditorPart {
public:
    virtual ~IBillEditorPart();

    // The editor's project (the editor's, never null while it is open).
    virtual ZjQdProjectLib::IBillProject* GetBillProject() const = 0;
    virtual int GetActiveIndex() const = 0;
    // Activates the page; an index outside the pages does nothing. Activating the active page
    // again deactivates and reactivates it, so its views show the model's current state.
    virtual void SetActiveIndex(int index) = 0;
    virtual IWorkbenchPart* GetActivePagePart() const = 0;
    // Rebuilds the views from the project.
    virtual void RefreshViews() = 0;
    // Re-reads the dirty state and the commands' availability; `modified` also marks the
    // project changed.
    virtual void UpdateState(bool modified) = 0;

    // The bill tree node the user stands at (a layer or a bill item), or null.
    virtual ZjQdProjectLib::IBillNode* GetLocatedNode() const = 0;
    // The located node when it is a bill item, else null: where resources are entered.
    virtual ZjQdProjectLib::IItemBillNode* GetCurrentBillItem() const = 0;
};

} // namespace rcp::Interface
