// The project file format (docs/project-format.md): the canonical attribute orders, and single
// elements read from and written to a document. Whole files are read by ProjectXmlReader.cpp and
// written by ProjectXmlWriter.cpp.
#include "refhost/model/ProjectXml.h"

#include "orvane/CXmlElement.h"
#include "refhost/model/CBillProject.h"
#include "refhost/model/CBillWastageMaterialImpl.h"
#include "refhost/model/Components.h"
#include "refhost/model/ProjectXmlParts.h"
#include "refhost/model/WastNodes.h"
#include "refhost/model/XmlTree.h"
#include "refhost/model/XmlValues.h"
#include "refhost/orvane/CXmlElementOutput.h"
#include "refhost/orvane/XmlAccess.h"

#include <pugixml.hpp>

namespace refhost::model {

using orvane::access::CXmlElement;
using namespace ZjQdProjectLib;
using namespace projectxml;

namespace projectxml {

namespace {

CNameOrder MakeOrder(std::initializer_list<const wchar_t*> names) {
    std::vector<CString> list;
    for (const wchar_t* name : names) {
        list.emplace_back(name);
    }
    return CNameOrder(list);
}

} // namespace

// The listed names come first when attributes are written, in this sequence. ReadAttrs also uses
// the address of each constant as a key for its hints, so these must stay single objects rather
// than temporaries.
const CNameOrder kRootOrder = MakeOrder({L"version"});
const CNameOrder kHeaderOrder = MakeOrder({L"kind", L"style", L"billSpecType", L"identifier"});
const CNameOrder kLayerOrder = MakeOrder({L"kind", L"code", L"name"});
const CNameOrder kBillItemOrder = MakeOrder({L"code", L"name", L"unit", L"price", L"quantity"});
const CNameOrder kFeatureOrder = MakeOrder({L"name", L"value"});
const CNameOrder kComponentOrder = MakeOrder({L"category", L"name"});
const CNameOrder kSubItemOrder = MakeOrder({L"name", L"type", L"segment", L"storageGuid"});
// For elements without a preferred sequence: ReadAttrs and WriteAttrs turn an order without names
// into a null pointer.
const CNameOrder kNoOrder;

} // namespace projectxml

namespace {

// The tree of a parsed element of a document, for the element readers.
struct CopiedElement {
    explicit CopiedElement(const CXmlElement& element, CXmlReadContext& context) {
        // Fail runs only when the copy does not succeed, and its result then becomes ok. Callers
        // therefore test ok and have no error of their own to add.
        ok = tree.Copy(orvane::access::CXmlElementAccess::Node(element)) ||
             context.Fail(L"the document is too large to read");
    }
    CXmlTree tree;
    bool ok = false;
};

} // namespace

std::unique_ptr<CWastCore> ReadWastage(const CXmlElement& element, int depth,
                                       CXmlReadContext& context, IBillNode* parent) {
    const CopiedElement copied(element, context);
    // The copied tree lives until this call returns. When the copy failed, the result is null and
    // the error is already in the context.
    return copied.ok ? ReadWastageNode(copied.tree.Root(), depth, context, parent) : nullptr;
}

bool ReadMaterials(const CXmlElement& element, int depth, CXmlReadContext& context,
                   CBillWastageList& target) {
    const CopiedElement copied(element, context);
    return copied.ok && ReadMaterialNodes(copied.tree.Root(), depth, context, target);
}

void WriteMaterials(CXmlElement& element, const CBillWastageList& list) {
    // Writes only the Material entries; the element passed in acts as their container, matching
    // what ReadMaterials expects.
    orvane::access::CXmlElementOutput out(element);
    WriteMaterialNodes(out, list);
}

bool ReadComponent(const CXmlElement& element, int depth, CXmlReadContext& context,
                   CGroupwareComponent& target) {
    const CopiedElement copied(element, context);
    return copied.ok && ReadComponentNode(copied.tree.Root(), depth, context, target);
}

void WriteComponent(CXmlElement& element, const CGroupwareComponent& component) {
    pugi::xml_node node = orvane::access::CXmlElementAccess::Node(element);
    // The element is emptied first, so attributes and children from an earlier save do not mix
    // with the new ones.
    node.remove_attributes();
    node.remove_children();
    orvane::access::CXmlElementOutput out(element, true);
    WriteComponentNode(out, component);
}

} // namespace refhost::model
