// One row of the quantity tree: a layer or a wastage node of the estimate project.
#pragma once

#include "plinthar/listctrl/IStandardData.h"

#include <memory>

class CGsQuailtyDataAdapters;
class CLayerVisibility;
struct QuantityFilter;
namespace ZjQdProjectLib {
class IBillNode;
class IWastNode;
} // namespace ZjQdProjectLib

class CGsQuailtyDataAdapter : public plinthar::listctrl::IStandardData {
public:
    CGsQuailtyDataAdapter();
    ~CGsQuailtyDataAdapter() override;

    plinthar::listctrl::IStandardData* GetParent() override;
    plinthar::listctrl::IStandardDatas* GetChildren() override;
    plinthar::listctrl::DataValue GetValue(const CString& tag) override;

    // Sets the node (the estimate project's, not owned) and the parent, then builds the
    // children under the filter. Without `visibility` layers are decided by the recursive rule.
    void Attach(CGsQuailtyDataAdapter* parent, ZjQdProjectLib::IBillNode* node,
                const QuantityFilter* filter, const CLayerVisibility* visibility = nullptr);

    ZjQdProjectLib::IBillNode* GetNode() const { return m_node; }
    // The node when it is a wastage node, else null.
    ZjQdProjectLib::IWastNode* GetWastNode() const;
    CGsQuailtyDataAdapters* GetChildRows() const { return m_children.get(); }

private:
    ZjQdProjectLib::IBillNode* m_node = nullptr;
    CGsQuailtyDataAdapter* m_parent = nullptr;
    std::unique_ptr<CGsQuailtyDataAdapters> m_children;
};
