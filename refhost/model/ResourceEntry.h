// The model side of resource input: entering a "GsWastage" document into a bill item.
#pragma once

#include "orvane/CString.h"

#include <vector>

namespace ZjQdProjectLib {
class IItemBillNode;
class IWastNode;
} // namespace ZjQdProjectLib

namespace refhost::model {

// Every direct `WRN` child of the document's root becomes an entered entry of the bill item
// (`Wastage kind="entered"`, its attributes and children kept unchanged); other children are
// ignored. False, with nothing changed and `error` set, when the text does not parse, the item
// is not one of this model, or the document has no `WRN` child. `entered` receives the new
// entries in document order.
bool EnterResources(ZjQdProjectLib::IItemBillNode* item, const CString& documentText,
                    std::vector<ZjQdProjectLib::IWastNode*>& entered, CString* error = nullptr);

// Removes entries EnterResources added (any other entry of the item is left); returns how many
// were removed.
int RemoveEnteredResources(ZjQdProjectLib::IItemBillNode* item,
                           const std::vector<ZjQdProjectLib::IWastNode*>& entries);

} // namespace refhost::model
