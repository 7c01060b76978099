// Entering resource records into a bill item, and taking them out on undo.
#include "refhost/vendrel/services/CResourceEntryCommand.h"

#include "orvane/CXmlDocument.h"
#include "refhost/model/ResourceEntry.h"
#include "refhost/vendrel/services/CSoftwareListenerService.h"
#include "refhost/vendrel/services/HostEventNames.h"

#include <stdexcept>

namespace refhost::services {

namespace {

constexpr const wchar_t* kRecordName = L"WRN";
constexpr const wchar_t* kIdAttribute = L"id";
constexpr wchar_t kIdSeparator = L';';

// The ids of the root's `WRN` children, in document order; empty when the text does not parse.
CString CollectIds(const CString& text) {
    orvane::access::CXmlDocument document;
    if (!document.LoadXml(text) || !document.HasElementRoot()) {
        return CString();
    }
    CString ids;
    bool first = true;
    for (const auto& child : document.GetElementRoot().GetChildElements()) {
        if (child.GetElementName() != kRecordName) {
            continue;
        }
        if (!first) {
            ids += kIdSeparator;
        }
        ids += child.GetAttrValue(kIdAttribute);
        first = false;
    }
    return ids;
}

} // namespace

CResourceEntryCommand::CResourceEntryCommand(CSoftwareListenerService& events,
                                             ZjQdProjectLib::IItemBillNode* item,
                                             CString documentText)
    : m_events(events), m_item(item), m_text(std::move(documentText)) {}

bool CResourceEntryCommand::Enter() {
    std::vector<ZjQdProjectLib::IWastNode*> entered;
    m_error = CString();
    if (!refhost::model::EnterResources(m_item, m_text, entered, &m_error)) {
        return false;
    }
    m_entered = std::move(entered);
    m_ids = CollectIds(m_text);
    return true;
}

void CResourceEntryCommand::Execute() {
    if (!Enter()) {
        throw std::runtime_error(m_error.ToUtf8());
    }
}

void CResourceEntryCommand::Undo() {
    if (m_entered.empty()) {
        return;
    }
    refhost::model::RemoveEnteredResources(m_item, m_entered);
    m_entered.clear();
    // The text lives in the command until the listeners returned.
    m_events.RaiseEvent(kEventEntryUndone, const_cast<wchar_t*>(m_ids.GetString()));
}

} // namespace refhost::services
