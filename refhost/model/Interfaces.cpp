// Out-of-line destructors of the model's contract interfaces, so their vtables live here.
#include "model/IBillNode.h"
#include "model/IBillProject.h"
#include "model/IGroupwareComponent.h"
#include "model/IGsToBillConvertService.h"
#include "model/IItemBillNode.h"
#include "model/IItemLayerNode.h"
#include "model/ISubGroupwareItem.h"
#include "model/IWastNode.h"
#include "model/IWastRecord.h"
#include "model/NodeLists.h"
#include "model/WastageMaterials.h"

namespace ZjQdProjectLib {
// Gives each interface destructor its one definition, so the headers need only declare them.
// Owners such as the sub-item list delete concrete objects through interface pointers, and these
// bodies then run last, after the derived destructor. A new interface that declares its destructor
// in the same way needs a line here, or classes derived from it will not link.
IBillNode::~IBillNode() = default;
IItemLayerNodeList::~IItemLayerNodeList() = default;
IBillItemList::~IBillItemList() = default;
IWastNodeList::~IWastNodeList() = default;
IItemLayerNode::~IItemLayerNode() = default;
IItemFeature::~IItemFeature() = default;
IItemBillNode::~IItemBillNode() = default;
IWastRecord::~IWastRecord() = default;
IWastNode::~IWastNode() = default;
IWastRatAdjust::~IWastRatAdjust() = default;
IWastRatAdjustList::~IWastRatAdjustList() = default;
IWastRatNode::~IWastRatNode() = default;
IWastMatNode::~IWastMatNode() = default;
IWastEquipNode::~IWastEquipNode() = default;
IWastRatRcjRecord::~IWastRatRcjRecord() = default;
IWastDisRecord::~IWastDisRecord() = default;
IProjectHeader::~IProjectHeader() = default;
IBillLinkedFile::~IBillLinkedFile() = default;
IBillLinkedFileList::~IBillLinkedFileList() = default;
IBillNodeRegistry::~IBillNodeRegistry() = default;
IBillProject::~IBillProject() = default;
} // namespace ZjQdProjectLib

namespace BillGroupwareLib {
// The sub-item list holds its entries as unique_ptr to this type, so removing or clearing entries
// destroys them through this destructor.
ISubGroupwareItem::~ISubGroupwareItem() = default;
ISubGroupwareItemList::~ISubGroupwareItemList() = default;
} // namespace BillGroupwareLib

// The interfaces from here on are declared at global scope, so their definitions have to stay
// outside both namespaces above.
IXmdStorage::~IXmdStorage() = default;
IGroupwareComponent::~IGroupwareComponent() = default;
IStatWastageMaterial::~IStatWastageMaterial() = default;
IStatWastageMaterialList::~IStatWastageMaterialList() = default;
IWastageManager::~IWastageManager() = default;
IUnConvComponentSet::~IUnConvComponentSet() = default;
IGsToBillConvertContext::~IGsToBillConvertContext() = default;
IUnConvAllocator::~IUnConvAllocator() = default;
IComponentConverter::~IComponentConverter() = default;
IConversionEngine::~IConversionEngine() = default;
IQuantityStatistics::~IQuantityStatistics() = default;
IGsToBillConvertService::~IGsToBillConvertService() = default;
