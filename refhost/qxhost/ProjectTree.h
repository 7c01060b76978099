// The bill tree of an editor as qxhost numbers it (1.2.1), and nodes named by number or code.
#pragma once

#include <string>
#include <vector>

namespace refhost::workbench {
class CBillEditor;
}
namespace ZjQdProjectLib {
class IBillNode;
class IBillProject;
} // namespace ZjQdProjectLib

namespace refhost::qxhost {

struct CTreeNode {
    std::string number;
    int depth;
    ZjQdProjectLib::IBillNode* node;
};

std::vector<CTreeNode> BillTree(const workbench::CBillEditor& editor);
std::vector<CTreeNode> BillTree(ZjQdProjectLib::IBillProject& project);
// "CODE  NAME" for a division, "CODE  NAME  [UNIT]" for a bill item.
std::string Describe(ZjQdProjectLib::IBillNode* node);
std::string CodeOf(ZjQdProjectLib::IBillNode* node);
std::string NumberOf(const workbench::CBillEditor& editor, ZjQdProjectLib::IBillNode* node);
// The node a tree number or a unique code names (`code:X` forces a code); throws a
// CCommandError when none does or the code is ambiguous (listing the candidates).
CTreeNode ResolveTreeNode(const std::vector<CTreeNode>& tree, const std::string& which);

} // namespace refhost::qxhost
