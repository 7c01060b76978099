// The child rows of one quantity row: the visible sub-layers, then the listed wastage nodes.
#pragma once

#include "plinthar/listctrl/IStandardDatas.h"

#include <memory>
#include <vector>

class CGsQuailtyDataAdapter;
class CLayerVisibility;
struct QuantityFilter;
namespace ZjQdProjectLib {
class IBillNode;
}

class CGsQuailtyDataAdapters : public plinthar::listctrl::IStandardDatas {
public:
    CGsQuailtyDataAdapters();
    ~CGsQuailtyDataAdapters() override;

    // Throws std::invalid_argument for an index outside 0..GetCount()-1.
    plinthar::listctrl::IStandardData* GetAt(int index) override;
    int GetCount() override;

    // Records the node and the owner row, then appends a row for every visible child layer
    // (each built in turn) and for every wastage node that passes the filter. A node that is
    // not a layer has no children. Throws std::bad_alloc when the rows cannot grow.
    void BuildRows(CGsQuailtyDataAdapter* owner, ZjQdProjectLib::IBillNode* node,
                   const QuantityFilter* filter, const CLayerVisibility* visibility);

private:
    CGsQuailtyDataAdapter* Append();

    ZjQdProjectLib::IBillNode* m_node = nullptr;
    CGsQuailtyDataAdapter* m_owner = nullptr;
    std::vector<std::unique_ptr<CGsQuailtyDataAdapter>> m_rows;
};
