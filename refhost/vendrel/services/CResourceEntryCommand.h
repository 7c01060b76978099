// The undoable step of one resource entry: the records of a "GsWastage" document in a bill item.
#pragma once

#include "orvane/CommandBase.h"

#include <vector>

namespace ZjQdProjectLib {
class IItemBillNode;
class IWastNode;
} // namespace ZjQdProjectLib

namespace refhost::services {

class CSoftwareListenerService;

// Undo removes the entered records and raises "资源录入撤销" with the ids of the entered `WRN`
// records joined by ";". The step is recorded as not redoable: the plug-in's marks follow only
// entries and undos.
class CResourceEntryCommand : public orvane::commkit::CommandBase {
public:
    // The bill item is not owned and outlives the command (its project's history dies first).
    CResourceEntryCommand(CSoftwareListenerService& events, ZjQdProjectLib::IItemBillNode* item,
                          CString documentText);

    // Enters the document; false, with nothing changed and the reason kept, when it cannot.
    bool Enter();
    const CString& GetError() const { return m_error; }
    // The ids of the document's `WRN` records joined by ";".
    const CString& GetIds() const { return m_ids; }

    // Throws std::runtime_error when the document cannot be entered.
    void Execute() override;
    void Undo() override;

private:
    CSoftwareListenerService& m_events;
    ZjQdProjectLib::IItemBillNode* m_item;
    CString m_text;
    CString m_ids;
    CString m_error;
    std::vector<ZjQdProjectLib::IWastNode*> m_entered;
};

} // namespace refhost::services
