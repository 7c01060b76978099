// The bill tree of an editor, numbered as the tree command shows it.
#include "ProjectTree.h"

#include "CHostSession.h"
#include "CommandError.h"
#include "model/IBillProject.h"
#include "model/IItemBillNode.h"
#include "model/IItemLayerNode.h"
#include "model/NodeLists.h"
#include "refhost/model/CBillProject.h"
#include "refhost/vendrel/workbench/CBillEditor.h"

#include <functional>

namespace refhost::qxhost {

using ZjQdProjectLib::IBillNode;
using ZjQdProjectLib::IItemBillNode;
using ZjQdProjectLib::IItemLayerNode;

// Takes the project from the editor and hands over to the overload below, which does the walk.
std::vector<CTreeNode> BillTree(const workbench::CBillEditor& editor) {
    return BillTree(editor.Project());
}

// Lists each division before what is below it. The nodes are plain pointers into the project, so
// the list is only good while the project keeps them.
std::vector<CTreeNode> BillTree(ZjQdProjectLib::IBillProject& project) {
    std::vector<CTreeNode> nodes;
    // A std::function, because the lambda has to call itself by name.
    std::function<void(IItemLayerNode*, const std::string&, int)> walk =
        [&](IItemLayerNode* layer, const std::string& number, int depth) {
            nodes.push_back({number, depth, layer});
            // One counter serves subdivisions and bill items alike. Division 1 with two
            // subdivisions and one item gives 1.1, 1.2 and 1.3; null children use up no number.
            int child = 0;
            if (auto* layers = layer->GetChildList()) {
                for (int i = 0; i < layers->GetCount(); ++i) {
                    if (IItemLayerNode* sub = layers->GetNodeAt(i)) {
                        walk(sub, number + "." + std::to_string(++child), depth + 1);
                    }
                }
            }
            if (auto* items = layer->GetBillItemList()) {
                for (int i = 0; i < items->GetCount(); ++i) {
                    if (IBillNode* item = items->GetAt(i)) {
                        nodes.push_back({number + "." + std::to_string(++child), depth + 1, item});
                    }
                }
            }
        };
    for (int i = 0; i < project.GetTopNodeCount(); ++i) {
        if (IItemLayerNode* top = project.GetTopNodeAt(i)) {
            // Top nodes are numbered by their position in the project, starting at 1 with depth 0.
            walk(top, std::to_string(i + 1), 0);
        }
    }
    return nodes;
}

std::string Describe(IBillNode* node) {
    if (auto* layer = dynamic_cast<IItemLayerNode*>(node)) {
        return Utf8(layer->GetNodeCode()) + "  " + Utf8(layer->GetNodeName());
    }
    if (auto* item = dynamic_cast<IItemBillNode*>(node)) {
        return Utf8(item->GetCode()) + "  " + Utf8(item->GetName()) + "  [" +
               Utf8(item->GetUnit()) + "]";
    }
    return "(none)";
}

// Gives an empty string for a null node or one that is neither a division nor a bill item.
std::string CodeOf(IBillNode* node) {
    if (auto* layer = dynamic_cast<IItemLayerNode*>(node)) {
        return Utf8(layer->GetNodeCode());
    }
    if (auto* item = dynamic_cast<IItemBillNode*>(node)) {
        return Utf8(item->GetCode());
    }
    return {};
}

// Searches a freshly built tree, so each call costs a full walk. A node that is not in the tree,
// null included, gives an empty string.
std::string NumberOf(const workbench::CBillEditor& editor, IBillNode* node) {
    for (const CTreeNode& entry : BillTree(editor)) {
        if (entry.node == node) {
            return entry.number;
        }
    }
    return {};
}

namespace {

// Tree numbers are short numbers joined by dots (1.2.1); codes keep their leading zeros. Read in
// one pass, so a number of any length costs no stack.
bool IsTreeNumber(const std::string& text) {
    // A part with more than three digits makes the whole text a code, so a long all-digit code is
    // not mistaken for a tree number.
    constexpr std::size_t kMaxDigits = 3;
    std::size_t digits = 0;
    for (const char c : text) {
        if (c == '.') {
            // A dot needs digits before it, which rules out ".1" and "1..2".
            if (digits == 0) {
                return false;
            }
            // Starts the count again for the next part. A zero is accepted only after another
            // digit, so "10.2" is a number and "01" is a code.
            digits = 0;
        } else if (c >= '0' && c <= '9' && digits < kMaxDigits && (digits > 0 || c != '0')) {
            ++digits;
        } else {
            return false;
        }
    }
    // False for an empty text and for one ending in a dot, such as "1.".
    return digits > 0;
}

} // namespace

CTreeNode ResolveTreeNode(const std::vector<CTreeNode>& tree, const std::string& which) {
    std::string wanted = which;
    // The prefix is five characters long and is cut off below. It lets a code that looks like a
    // tree number, such as 12, be reached as code:12.
    const bool byCode = wanted.starts_with("code:");
    if (byCode) {
        wanted = wanted.substr(5);
    }
    const bool byNumber = !byCode && IsTreeNumber(wanted);
    // Points into the caller's tree; nothing is copied until the one match is returned.
    std::vector<const CTreeNode*> found;
    for (const CTreeNode& entry : tree) {
        if (byNumber ? entry.number == wanted : CodeOf(entry.node) == wanted) {
            found.push_back(&entry);
        }
    }
    if (found.empty()) {
        throw CCommandError("no division or bill item " + which + " (see `tree`)");
    }
    // Several nodes can share a code, so the message lists each candidate with its tree number,
    // which can then be used instead.
    if (found.size() > 1) {
        std::string candidates;
        for (const CTreeNode* entry : found) {
            candidates +=
                (candidates.empty() ? "" : "; ") + entry->number + " " + Describe(entry->node);
        }
        throw CCommandError("the code " + wanted + " is ambiguous: " + candidates);
    }
    return *found.front();
}

} // namespace refhost::qxhost
