// Reading the saved estimate's marks and counts, and matching them to quantity-list rows.
#include "SavedEstimate.h"

#include "CHostSession.h"
#include "HostTexts.h"
#include "model/IBillProject.h"
#include "model/IItemLayerNode.h"
#include "model/IWastNode.h"
#include "model/NodeLists.h"
#include "plinthar/listctrl/AtlStandardTreeListCtrl.h"
#include "plinthar/listctrl/IStandardData.h"
#include "refhost/model/CBillProject.h"
#include "refhost/platform/Paths.h"
#include "refhost/plinthar/listctrl/CListCtrlDriver.h"

#include <functional>

namespace refhost::qxhost {

namespace {

using ZjQdProjectLib::IBillNode;
using ZjQdProjectLib::IItemLayerNode;
using ZjQdProjectLib::IWastNode;

// The last read of a saved estimate file, kept while the file stays as it was.
std::unique_ptr<refhost::model::CBillProject>& LastRead() {
    // Room for one project only: storing another destroys the one before it, along with its nodes.
    static std::unique_ptr<refhost::model::CBillProject> project;
    return project;
}

} // namespace

CSavedEstimate::CSavedEstimate(const std::filesystem::path& file, State state) {
    const CString path = refhost::model::CanonicalFilePath(Wide(platform::Utf8FromPath(file)));
    m_project = state == State::Session ? refhost::model::CBillProject::FindSessionState(path)
                                        : refhost::model::CBillProject::FindSavedState(path);
    if (m_project) {
        return;
    }
    auto project = std::make_unique<refhost::model::CBillProject>();
    if (!project->OpenProjectFile(path, L"", 0, 0)) {
        throw CCommandError("cannot read the estimate " + platform::Utf8FromPath(file));
    }
    LastRead() = std::move(project);
    m_project = LastRead().get();
}

CSavedEstimate::~CSavedEstimate() = default;

// Walks the divisions depth first, printing a division's own entries before those of its
// subdivisions, and returns the number of lines printed.
int CSavedEstimate::PrintEntered(std::ostream& out) const {
    int shown = 0;
    std::function<void(IItemLayerNode*)> walk = [&](IItemLayerNode* layer) {
        if (auto* entries = layer->GetWastageList()) {
            for (int i = 0; i < entries->GetCount(); ++i) {
                IWastNode* node = entries->GetAt(i);
                const CString mark = node ? node->GetAttribute(kConvertedMark) : CString();
                // An entry without a mark and one marked as not entered are both left out, so the
                // count covers only entries with some other mark.
                if (!node || mark.IsEmpty() || mark == kNotEntered) {
                    continue;
                }
                ++shown;
                out << "  id " << node->GetId() << "  " << Utf8(node->GetCode()) << "  "
                    << Utf8(node->GetName()) << "  " << Utf8(kConvertedMark) << "=" << Utf8(mark)
                    << "  " << Utf8(kEntryCount) << "="
                    << Utf8(node->GetAttribute(kEntryCount, L"0")) << '\n';
            }
        }
        if (auto* layers = layer->GetChildList()) {
            for (int i = 0; i < layers->GetCount(); ++i) {
                if (IItemLayerNode* sub = layers->GetNodeAt(i)) {
                    walk(sub);
                }
            }
        }
    };
    for (int i = 0; i < m_project->GetTopNodeCount(); ++i) {
        walk(m_project->GetTopNodeAt(i));
    }
    return shown;
}

// Mixes parent and code, because the same code may occur below different parents and must stay a
// separate key there.
std::size_t CSavedEstimate::KeyHash::operator()(const Key& key) const {
    return std::hash<const void*>()(key.parent) ^ (std::hash<CString>()(key.code) * 31);
}

// Adds the direct children of one node to the index. A null parent stands for the project itself,
// whose children are the top nodes.
void CSavedEstimate::IndexChildren(IBillNode* parent) const {
    const auto add = [&](IBillNode* child, const CString& code) {
        if (child) {
            m_children.emplace(Key{parent, code}, child); // the first of a code stays
        }
    };
    if (!parent) {
        for (int i = 0; i < m_project->GetTopNodeCount(); ++i) {
            IItemLayerNode* top = m_project->GetTopNodeAt(i);
            add(top, top ? top->GetNodeCode() : CString());
        }
    } else if (auto* layer = dynamic_cast<IItemLayerNode*>(parent)) {
        if (auto* layers = layer->GetChildList()) {
            for (int i = 0; i < layers->GetCount(); ++i) {
                IItemLayerNode* sub = layers->GetNodeAt(i);
                add(sub, sub ? sub->GetNodeCode() : CString());
            }
        }
        // Entries go in after the subdivisions, so where both have the same code the subdivision
        // is the one found.
        if (auto* entries = layer->GetWastageList()) {
            for (int i = 0; i < entries->GetCount(); ++i) {
                IWastNode* entry = entries->GetAt(i);
                add(entry, entry ? entry->GetCode() : CString());
            }
        }
    } else if (auto* entry = dynamic_cast<IWastNode*>(parent)) {
        // Entries can have child entries, which are keyed below the entry and not below its
        // division.
        for (int i = 0; i < entry->GetChildCount(); ++i) {
            IWastNode* child = entry->GetChildAt(i);
            add(child, child ? child->GetCode() : CString());
        }
    }
}

// Finds a child by code, indexing each parent on first use only. Null means that no child has this
// code.
IBillNode* CSavedEstimate::Child(IBillNode* parent, const CString& code) const {
    // The lookup creates a false entry for a parent not seen before, null included, so the top
    // level is also indexed just once.
    if (!m_indexed[parent]) {
        m_indexed[parent] = true;
        IndexChildren(parent);
    }
    const auto it = m_children.find(Key{parent, code});
    return it == m_children.end() ? nullptr : it->second;
}

// Returns one element per list row, in row order, with null where no saved node matches.
// HostColumns and RowIds rely on that alignment.
std::vector<IBillNode*>
CSavedEstimate::RowNodes(plinthar::listctrl::AtlStandardTreeListCtrl& list) const {
    using plinthar::listctrl::IStandardData;
    const int codeColumn = plinthar::listctrl::CListCtrlDriver::FindColumn(list, kCodeColumn);
    // A row's node is the child with its code of its parent row's node, each found once.
    std::unordered_map<const IStandardData*, IBillNode*> found;
    // Resolves the parent row first and then looks for the code below its node. A row with code B
    // under a row with code A becomes Child(Child(null, A), B).
    std::function<IBillNode*(IStandardData*)> nodeOf = [&](IStandardData* data) -> IBillNode* {
        if (const auto it = found.find(data); it != found.end()) {
            return it->second;
        }
        IStandardData* parentData = data->GetParent();
        IBillNode* parent = parentData ? nodeOf(parentData) : nullptr;
        // If the parent row has no match, the row has none either. Passing the null on to Child
        // would search the top nodes and could hit an unrelated one.
        IBillNode* node =
            parentData && !parent
                ? nullptr
                : Child(parent, list.GetItemText(list.GetItemIndex(data), codeColumn));
        // Failed matches are stored as well, so siblings under an unmatched parent do not repeat
        // the search.
        found.emplace(data, node);
        return node;
    };
    std::vector<IBillNode*> nodes;
    for (int row = 0; row < list.GetItemCount(); ++row) {
        // Without a code column nothing can be matched, and each row gets null.
        IStandardData* data = codeColumn >= 0 ? list.GetItemData(row) : nullptr;
        nodes.push_back(data ? nodeOf(data) : nullptr);
    }
    return nodes;
}

// Builds the two extra columns next to the list, with one cell per row in each.
std::vector<CExtraColumn>
CSavedEstimate::HostColumns(plinthar::listctrl::AtlStandardTreeListCtrl& list) const {
    std::vector<CExtraColumn> columns = {{Utf8(kConvertedMark), {}}, {Utf8(kEntryCount), {}}};
    for (IBillNode* node : RowNodes(list)) {
        // The cast gives null for unmatched rows and for divisions; both get empty cells so that
        // later rows do not shift up.
        const bool entry = dynamic_cast<IWastNode*>(node) != nullptr;
        columns[0].cells.push_back(entry ? Utf8(node->GetAttribute(kConvertedMark)) : "");
        columns[1].cells.push_back(entry ? Utf8(node->GetAttribute(kEntryCount)) : "");
    }
    return columns;
}

std::vector<std::int64_t>
CSavedEstimate::RowIds(plinthar::listctrl::AtlStandardTreeListCtrl& list) const {
    std::vector<std::int64_t> ids;
    for (IBillNode* node : RowNodes(list)) {
        const auto* entry = dynamic_cast<IWastNode*>(node);
        ids.push_back(entry ? entry->GetId() : 0);
    }
    return ids;
}

bool CSavedEstimate::HasEntry(plinthar::listctrl::AtlStandardTreeListCtrl& list,
                              const std::vector<int>& rows) const {
    const std::vector<IBillNode*> nodes = RowNodes(list);
    for (const int row : rows) {
        const auto at = static_cast<std::size_t>(row);
        if (at < nodes.size() && dynamic_cast<IWastNode*>(nodes[at])) {
            return true;
        }
    }
    return false;
}

} // namespace refhost::qxhost
