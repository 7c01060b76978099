// Copies of components by XMDX or by XML, the latter with their installed materials.
#include "ComponentCopy.h"

#include "ConvertServiceAccess.h"
#include "SharedKeys.h"
#include "model/IGroupwareComponent.h"
#include "model/IGsToBillConvertService.h"
#include "model/ISubGroupwareItem.h"
#include "model/IWastNode.h"
#include "model/WastageMaterials.h"
#include "orvane/CLibToolkit.h"
#include "orvane/CMemoryDataReadStream.h"
#include "orvane/CMemoryDataWriteStream.h"
#include "orvane/CXmdxDocumentReader.h"
#include "orvane/CXmdxDocumentWriter.h"
#include "orvane/CXmlDocument.h"

#include <stdexcept>

using BillGroupwareLib::ISubGroupwareItem;
using namespace orvane::access;

namespace {

// The wastage manager's initialisation arguments, passed through as the host expects them.
constexpr int kManagerArgA = 0;
constexpr int kManagerArgB = 0;
constexpr int kManagerArgC = 6;

// Indexing as the host's growable arrays do: out of range is an invalid argument.
ISubGroupwareItem* SubItemAt(const IGroupwareComponent& component, int index) {
    // A component without a sub-item list is treated like an index out of range.
    BillGroupwareLib::ISubGroupwareItemList* items = component.GetSubItems();
    if (!items || index < 0 || index >= items->GetCount()) {
        throw std::invalid_argument("sub-item index out of range");
    }
    return items->GetAt(index);
}

// Gives every sub-item of `copy` the installed materials of `source`'s sub-item at the same
// position, when a conversion context exists.
void CopyAllSubItemWastage(IGroupwareComponent& copy, const IGroupwareComponent& source) {
    // Leaving here also skips the position check, so differing numbers of sub-items throw only
    // when a context exists.
    if (!GetActiveConvertContext()) {
        return;
    }
    // The copy's count rules: surplus sub-items of the source are ignored. With three in the copy
    // and two in the source, the first two get their materials before the third throws.
    const int count = copy.GetSubItems() ? copy.GetSubItems()->GetCount() : 0;
    for (int i = 0; i < count; ++i) {
        CopySubItemWastage(SubItemAt(copy, i), SubItemAt(source, i));
    }
}

// Writes `component` as XMDX and reads it back; `visit` gets the root element read.
template <class Visit> auto ThroughXmdx(const IGroupwareComponent& component, Visit visit) {
    // The streams, the reader and the root element live only until this function returns, so visit
    // must finish its work with the root inside the call and return nothing that refers to it.
    CMemoryDataWriteStream out;
    CXmdxDocumentWriter writer(out);
    component.SaveXmdx(writer);
    CMemoryDataReadStream in(out.GetBytes());
    CXmdxDocumentReader reader(in);
    reader.Read();
    return visit(reader.GetElementRoot());
}

} // namespace

std::unique_ptr<IGroupwareComponent> CloneComponent(const IGroupwareComponent* component,
                                                    bool xml) {
    if (!component) {
        return nullptr;
    }
    if (!xml) {
        return ThroughXmdx(*component, [component](const CXmlElement& root) {
            return component->CloneFromXmdx(root);
        });
    }
    CXmlDocument document;
    CXmlElement root = document.GetElementRoot();
    component->SaveXml(root);
    std::unique_ptr<IGroupwareComponent> copy = component->CloneFromXml(root);
    // The materials are a second step, because they are matched by position with sub-items that
    // exist only after the XML has been read. A null copy is returned as it is.
    if (copy) {
        CopyAllSubItemWastage(*copy, *component);
    }
    return copy;
}

// In both forms the source is written out completely before the destination starts loading.
void CopyComponentInto(IGroupwareComponent* destination, const IGroupwareComponent* source,
                       bool xml) {
    if (!destination || !source) {
        return;
    }
    if (!xml) {
        ThroughXmdx(*source,
                    [destination](const CXmlElement& root) { return destination->LoadXmdx(root); });
        return;
    }
    CXmlDocument document;
    CXmlElement root = document.GetElementRoot();
    source->SaveXml(root);
    destination->LoadXml(root);
    // Must follow LoadXml, since it works on the sub-items the destination has after loading.
    CopyAllSubItemWastage(*destination, *source);
}

// All the checks that can return false come before the first change to the destination.
bool CopySubItemWastage(ISubGroupwareItem* destination, const ISubGroupwareItem* source) {
    if (!destination || !source) {
        return false;
    }
    IGsToBillConvertContext* context = GetActiveConvertContext();
    ZjQdProjectLib::IBillProject* project = context ? context->GetBillProject() : nullptr;
    if (!project) {
        return false;
    }
    IWastageManager* manager = BILLAPI_NewWastageManager();
    if (!manager) {
        return false;
    }
    manager->Initialize(project, kManagerArgA, kManagerArgB, kManagerArgC);
    // The new list is filled apart from the destination, which keeps its present list until
    // SetWastageList below.
    auto list = std::make_unique<CBillWastageList>(manager, destination, true);

    IStatWastageMaterialList* sourceList = source->GetWastageList();
    CXmlDocument document;
    CXmlElement root = document.GetElementRoot();
    // A source without a list leaves the root empty; the destination still gets a new list and a
    // new storage identifier, and the result is true.
    if (sourceList) {
        sourceList->SaveXmlStorage(root);
    }
    list->LoadXmlStorage(root);
    // The identifier is carried over node by node after loading, pairing the entries of both lists
    // by index. Pairs in which either entry is not a CBillWastageMaterial are passed over.
    const int count = sourceList ? sourceList->GetCount() : 0;
    for (int i = 0; i < count; ++i) {
        auto* from = dynamic_cast<CBillWastageMaterial*>(sourceList->GetWastage(i));
        auto* to = dynamic_cast<CBillWastageMaterial*>(list->GetWastage(i));
        if (!from || !to) {
            continue;
        }
        const CString guid = from->GetWastNode()->GetAttribute(kSourceEstimateComponentGuidKey);
        // An empty identifier is not written, so the loaded node's attribute is left alone.
        if (!guid.IsEmpty()) {
            to->GetWastNode()->SetAttribute(kSourceEstimateComponentGuidKey, guid);
        }
    }
    destination->SetWastageList(std::move(list));
    // A fresh identifier keeps the destination from going on under the one it had with its former
    // list.
    destination->SetStorageGuid(orvane::commkit::CLibToolkit::CreateGuid());
    return true;
}
