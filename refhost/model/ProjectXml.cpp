// The project file format, element by element; docs/project-format.md describes the same.
#include "refhost/model/ProjectXml.h"

#include "orvane/CXmlDocument.h"
#include "orvane/CXmlElement.h"
#include "refhost/model/CBillProject.h"
#include "refhost/model/CBillWastageMaterialImpl.h"
#include "refhost/model/Components.h"
#include "refhost/model/WastNodes.h"

namespace refhost::model {

using orvane::access::CXmlElement;
using namespace ZjQdProjectLib;

namespace {

const wchar_t* const kAttribute = L"Attribute";

CNameOrder MakeOrder(std::initializer_list<const wchar_t*> names) {
    std::vector<CString> list;
    for (const wchar_t* name : names) {
        list.emplace_back(name);
    }
    return CNameOrder(list);
}

const CNameOrder kRootOrder = MakeOrder({L"version"});
const CNameOrder kHeaderOrder = MakeOrder({L"kind", L"style", L"billSpecType", L"identifier"});
const CNameOrder kLayerOrder = MakeOrder({L"kind", L"code", L"name"});
const CNameOrder kBillItemOrder = MakeOrder({L"code", L"name", L"unit", L"price", L"quantity"});
const CNameOrder kFeatureOrder = MakeOrder({L"name", L"value"});
const CNameOrder kComponentOrder = MakeOrder({L"category", L"name"});
const CNameOrder kSubItemOrder = MakeOrder({L"name", L"type", L"segment", L"storageGuid"});
const CNameOrder kNoOrder;

bool TooDeep(int depth, CXmlReadContext& context) {
    if (depth <= kMaxNestingDepth) {
        return false;
    }
    CString reason;
    reason.Format(L"elements nest deeper than %d levels", kMaxNestingDepth);
    context.Fail(reason);
    return true;
}

bool IsInteger(const CString& text) {
    int i = 0;
    if (i < text.GetLength() && (text[i] == L'-' || text[i] == L'+')) {
        ++i;
    }
    if (i == text.GetLength()) {
        return false;
    }
    for (; i < text.GetLength(); ++i) {
        if (text[i] < L'0' || text[i] > L'9') {
            return false;
        }
    }
    return true;
}

void ReadAttrs(const CXmlElement& element, CNamedValues& target, const CNameOrder& order,
               const wchar_t* skip = nullptr) {
    auto items = element.GetAttributes();
    if (skip) {
        std::erase_if(items, [&](const auto& item) { return item.first == skip; });
    }
    SortCanonically(items, order);
    target.Items() = std::move(items);
}

void WriteAttrs(CXmlElement& element, const CNamedValues& values, const CNameOrder& order) {
    std::vector<CNamedValues::Item> items = values.Items();
    SortCanonically(items, order);
    for (const auto& [name, value] : items) {
        element.SetAttrValue(name, value);
    }
}

// A `name`/`value` child such as Attribute, Param or ExtendAttribute.
bool ReadNameValue(const CXmlElement& child, CXmlReadContext& context, CNamedValues& target) {
    if (!child.HasAttr(L"name")) {
        return context.Fail(child.GetElementName() + L" without a name");
    }
    const CString name = child.GetAttrValue(L"name");
    target.Set(name, child.GetAttrValue(L"value"));
    auto extras = child.GetAttributes();
    std::erase_if(extras,
                  [](const auto& item) { return item.first == L"name" || item.first == L"value"; });
    target.SetExtras(name, std::move(extras));
    return true;
}

void WriteNameValues(CXmlElement& element, const wchar_t* childName, const CNamedValues& values) {
    for (const auto& [name, value] : values.Items()) {
        CXmlElement child = element.AddChildElement(childName);
        child.SetAttrValue(L"name", name);
        child.SetAttrValue(L"value", value);
        if (const auto* extras = values.Extras(name)) {
            for (const auto& [extraName, extraValue] : *extras) {
                child.SetAttrValue(extraName, extraValue);
            }
        }
    }
}

bool ReadUnknown(const CXmlElement& child, int depth, CXmlReadContext& context,
                 std::vector<CRawElement>& target) {
    target.emplace_back();
    if (!CRawElement::Read(child, depth, target.back())) {
        TooDeep(kMaxNestingDepth + 1, context);
        return false;
    }
    return true;
}

void WriteUnknown(CXmlElement& element, const std::vector<CRawElement>& unknown) {
    for (const CRawElement& raw : unknown) {
        raw.Write(element);
    }
}

bool ReadAdjustments(const CXmlElement& element, CWastCore& node) {
    node.adjustments.emplace();
    for (const CXmlElement& item : element.GetChildElements()) {
        CRecordValues values;
        ReadAttrs(item, values.values, GetKindSchema(WastKind::Adjust).order);
        node.adjustments->push_back(std::move(values));
    }
    return true;
}

bool IsMaterialElement(const CXmlElement& element) {
    return element.GetElementName() == L"Wastage" && element.GetAttrValue(L"kind") == L"material";
}

} // namespace

std::unique_ptr<CWastCore> ReadWastage(const CXmlElement& element, int depth,
                                       CXmlReadContext& context, IBillNode* parent) {
    if (TooDeep(depth, context)) {
        return nullptr;
    }
    const CString elementName = element.GetElementName();
    WastKind kind = WastKind::Other;
    if (elementName == L"RI") {
        kind = WastKind::RcjRecord;
    } else if (elementName == L"SRI") {
        kind = WastKind::DisRecord;
    } else if (elementName == L"Material") {
        kind = WastKind::Material;
    } else if (!WastKindFromText(element.GetAttrValue(L"kind"), kind)) {
        context.Fail(L"Wastage of unknown kind \"" + element.GetAttrValue(L"kind") + L"\"");
        return nullptr;
    }
    std::unique_ptr<CWastCore> node = MakeWastNode(kind, context.sink, parent);
    ReadAttrs(element, node->record.values, node->Schema().order,
              elementName == L"Wastage" ? L"kind" : nullptr);
    if (kind == WastKind::Entered) {
        // An entered record is kept exactly as the entry document gave it.
        for (const CXmlElement& child : element.GetChildElements()) {
            if (!ReadUnknown(child, depth + 1, context, node->unknownChildren)) {
                return nullptr;
            }
        }
        return node;
    }
    for (const CXmlElement& child : element.GetChildElements()) {
        const CString name = child.GetElementName();
        bool ok = true;
        if (name == kAttribute) {
            ok = ReadNameValue(child, context, node->attributes);
        } else if (kind == WastKind::Ration && name == L"RatAdjustXs") {
            if (node->adjustments) {
                return context.Fail(L"RatAdjustXs appears twice in one ration"), nullptr;
            }
            ok = ReadAdjustments(child, *node);
        } else if (kind == WastKind::Ration && name == L"SecondRecords") {
            for (const CXmlElement& record : child.GetChildElements()) {
                if (record.GetElementName() != L"RI") {
                    return context.Fail(L"SecondRecords holds " + record.GetElementName()), nullptr;
                }
                auto ri = ReadWastage(record, depth + 2, context, node->Node());
                if (!ri) {
                    return nullptr;
                }
                node->secondRecords.Add(std::move(ri));
            }
        } else if ((kind == WastKind::Ration && name == L"RI") ||
                   (kind == WastKind::RcjRecord && name == L"SRI") ||
                   (kind == WastKind::Material && IsMaterialElement(child))) {
            auto sub = ReadWastage(child, depth + 1, context, node->Node());
            if (!sub) {
                return nullptr;
            }
            node->children.Add(std::move(sub));
        } else if (name == L"Wastage" || name == L"RI" || name == L"SRI") {
            return context.Fail(name + L" is not allowed inside this entry"), nullptr;
        } else {
            ok = ReadUnknown(child, depth + 1, context, node->unknownChildren);
        }
        if (!ok) {
            return nullptr;
        }
    }
    return node;
}

void WriteWastage(CXmlElement& parent, const CWastCore& node) {
    const WastKind kind = node.Kind();
    CXmlElement element;
    if (kind == WastKind::RcjRecord || kind == WastKind::DisRecord) {
        element = parent.AddChildElement(node.Schema().kindText);
    } else {
        element = parent.AddChildElement(L"Wastage");
        element.SetAttrValue(L"kind", node.Schema().kindText);
    }
    WriteAttrs(element, node.record.values, node.Schema().order);
    WriteNameValues(element, kAttribute, node.attributes);
    if (node.adjustments) {
        CXmlElement list = element.AddChildElement(L"RatAdjustXs");
        for (const CRecordValues& item : *node.adjustments) {
            CXmlElement adjust = list.AddChildElement(L"Adjust");
            WriteAttrs(adjust, item.values, GetKindSchema(WastKind::Adjust).order);
        }
    }
    for (const auto& child : node.children.Items()) {
        WriteWastage(element, *child);
    }
    if (node.secondRecords.GetCount() > 0) {
        CXmlElement second = element.AddChildElement(L"SecondRecords");
        for (const auto& child : node.secondRecords.Items()) {
            WriteWastage(second, *child);
        }
    }
    WriteUnknown(element, node.unknownChildren);
}

namespace {

// An installed material is a material entry under the element name Material.
void WriteMaterialElement(CXmlElement& parent, const CWastCore& node) {
    CXmlElement element = parent.AddChildElement(L"Material");
    WriteAttrs(element, node.record.values, node.Schema().order);
    WriteNameValues(element, kAttribute, node.attributes);
    for (const auto& child : node.children.Items()) {
        WriteWastage(element, *child);
    }
    WriteUnknown(element, node.unknownChildren);
}

} // namespace

bool ReadMaterials(const CXmlElement& element, int depth, CXmlReadContext& context,
                   CBillWastageList& target) {
    if (TooDeep(depth, context)) {
        return false;
    }
    for (const CXmlElement& child : element.GetChildElements()) {
        if (child.GetElementName() != L"Material") {
            return context.Fail(L"Materials holds " + child.GetElementName());
        }
        auto item = std::make_unique<CBillWastageMaterial>();
        auto node = ReadWastage(child, depth + 1, context, nullptr);
        if (!node) {
            return false;
        }
        item->GetImpl().node = std::move(node);
        target.Add(std::move(item));
    }
    return true;
}

void WriteMaterials(CXmlElement& element, const CBillWastageList& list) {
    for (int i = 0; i < list.GetCount(); ++i) {
        auto* item = static_cast<CBillWastageMaterial*>(list.GetWastage(i));
        WriteMaterialElement(element, *item->GetImpl().node);
    }
}

namespace {

bool ReadSubItem(const CXmlElement& element, int depth, CXmlReadContext& context,
                 CSubGroupwareItem& item) {
    if (TooDeep(depth, context)) {
        return false;
    }
    ReadAttrs(element, item.xmlAttributes, kSubItemOrder);
    bool materialsSeen = false;
    for (const CXmlElement& child : element.GetChildElements()) {
        const CString name = child.GetElementName();
        bool ok = true;
        if (name == L"Param") {
            ok = ReadNameValue(child, context, item.params);
        } else if (name == kAttribute) {
            ok = ReadNameValue(child, context, item.attributes);
        } else if (name == L"Materials") {
            if (materialsSeen) {
                return context.Fail(L"Materials appears twice in one SubItem");
            }
            materialsSeen = true;
            ok = ReadMaterials(child, depth + 1, context, item.Materials());
        } else {
            ok = ReadUnknown(child, depth + 1, context, item.unknownChildren);
        }
        if (!ok) {
            return false;
        }
    }
    return true;
}

void WriteSubItem(CXmlElement& parent, const CSubGroupwareItem& item) {
    CXmlElement element = parent.AddChildElement(L"SubItem");
    WriteAttrs(element, item.xmlAttributes, kSubItemOrder);
    WriteNameValues(element, L"Param", item.params);
    WriteNameValues(element, kAttribute, item.attributes);
    if (item.Materials().GetCount() > 0) {
        CXmlElement materials = element.AddChildElement(L"Materials");
        WriteMaterials(materials, item.Materials());
    }
    WriteUnknown(element, item.unknownChildren);
}

} // namespace

bool ReadComponent(const CXmlElement& element, int depth, CXmlReadContext& context,
                   CGroupwareComponent& target) {
    if (TooDeep(depth, context)) {
        return false;
    }
    if (element.GetElementName() != L"Component") {
        return context.Fail(L"expected a Component element, found " + element.GetElementName());
    }
    ReadAttrs(element, target.xmlAttributes, kComponentOrder);
    for (const CXmlElement& child : element.GetChildElements()) {
        if (child.GetElementName() == L"SubItem") {
            auto item = std::make_unique<CSubGroupwareItem>(context.sink);
            if (!ReadSubItem(child, depth + 1, context, *item)) {
                return false;
            }
            target.SubItems().Add(std::move(item));
        } else if (!ReadUnknown(child, depth + 1, context, target.unknownChildren)) {
            return false;
        }
    }
    return true;
}

void WriteComponent(CXmlElement& element, const CGroupwareComponent& component) {
    element.SetElementName(L"Component");
    for (const auto& [name, value] : element.GetAttributes()) {
        element.RemoveAttr(name);
    }
    element.RemoveAllChildren();
    WriteAttrs(element, component.xmlAttributes, kComponentOrder);
    for (int i = 0; i < component.SubItems().GetCount(); ++i) {
        WriteSubItem(element, *component.SubItems().ItemAt(i));
    }
    WriteUnknown(element, component.unknownChildren);
}

namespace {

bool ReadBillItem(const CXmlElement& element, int depth, CXmlReadContext& context,
                  CItemBillNode& item) {
    if (TooDeep(depth, context)) {
        return false;
    }
    ReadAttrs(element, item.xmlAttributes, kBillItemOrder);
    for (const CXmlElement& child : element.GetChildElements()) {
        const CString name = child.GetElementName();
        bool ok = true;
        if (name == kAttribute) {
            ok = ReadNameValue(child, context, item.attributes);
        } else if (name == L"Feature") {
            CNamedValues values;
            ReadAttrs(child, values, kFeatureOrder);
            auto feature = std::make_unique<CItemFeature>(context.sink, values.Get(L"name"),
                                                          values.Get(L"value"));
            values.Remove(L"name");
            values.Remove(L"value");
            feature->extraAttributes = std::move(values);
            item.Features().push_back(std::move(feature));
        } else if (name == L"ExtendAttribute") {
            ok = ReadNameValue(child, context, item.extendAttributes);
        } else if (name == L"Wastage") {
            auto node = ReadWastage(child, depth + 1, context, &item);
            ok = node != nullptr;
            item.wastage.Add(std::move(node));
        } else if (name == L"Layer" || name == L"BillItem") {
            ok = context.Fail(name + L" is not allowed inside a BillItem");
        } else {
            ok = ReadUnknown(child, depth + 1, context, item.unknownChildren);
        }
        if (!ok) {
            return false;
        }
    }
    return true;
}

void WriteBillItem(CXmlElement& parent, const CItemBillNode& item) {
    CXmlElement element = parent.AddChildElement(L"BillItem");
    WriteAttrs(element, item.xmlAttributes, kBillItemOrder);
    WriteNameValues(element, kAttribute, item.attributes);
    for (const auto& feature : item.Features()) {
        CXmlElement child = element.AddChildElement(L"Feature");
        child.SetAttrValue(L"name", feature->GetFeatureName());
        child.SetAttrValue(L"value", feature->GetFeatureValue());
        for (const auto& [name, value] : feature->extraAttributes.Items()) {
            child.SetAttrValue(name, value);
        }
    }
    WriteNameValues(element, L"ExtendAttribute", item.extendAttributes);
    for (const auto& node : item.wastage.Items()) {
        WriteWastage(element, *node);
    }
    WriteUnknown(element, item.unknownChildren);
}

bool ReadLayer(const CXmlElement& element, int depth, CXmlReadContext& context,
               CItemLayerNode& layer) {
    if (TooDeep(depth, context)) {
        return false;
    }
    if (!IsInteger(element.GetAttrValue(L"kind"))) {
        return context.Fail(L"Layer \"" + element.GetAttrValue(L"code") +
                            L"\" has no numeric kind code");
    }
    ReadAttrs(element, layer.xmlAttributes, kLayerOrder);
    for (const CXmlElement& child : element.GetChildElements()) {
        const CString name = child.GetElementName();
        bool ok = true;
        if (name == kAttribute) {
            ok = ReadNameValue(child, context, layer.attributes);
        } else if (name == L"Layer") {
            auto sub = std::make_unique<CItemLayerNode>(context.sink, &layer);
            ok = ReadLayer(child, depth + 1, context, *sub);
            layer.Children().Add(std::move(sub));
        } else if (name == L"BillItem") {
            auto item = std::make_unique<CItemBillNode>(context.sink, &layer);
            ok = ReadBillItem(child, depth + 1, context, *item);
            layer.BillItems().Add(std::move(item));
        } else if (name == L"Wastage") {
            auto node = ReadWastage(child, depth + 1, context, &layer);
            ok = node != nullptr;
            layer.wastage.Add(std::move(node));
        } else {
            ok = ReadUnknown(child, depth + 1, context, layer.unknownChildren);
        }
        if (!ok) {
            return false;
        }
    }
    return true;
}

void WriteLayer(CXmlElement& parent, const CItemLayerNode& layer) {
    CXmlElement element = parent.AddChildElement(L"Layer");
    WriteAttrs(element, layer.xmlAttributes, kLayerOrder);
    WriteNameValues(element, kAttribute, layer.attributes);
    for (int i = 0; i < layer.Children().GetCount(); ++i) {
        WriteLayer(element, *layer.Children().LayerAt(i));
    }
    for (int i = 0; i < layer.BillItems().GetCount(); ++i) {
        WriteBillItem(element, *layer.BillItems().ItemAt(i));
    }
    for (const auto& node : layer.wastage.Items()) {
        WriteWastage(element, *node);
    }
    WriteUnknown(element, layer.unknownChildren);
}

bool ReadHeader(const CXmlElement& element, int depth, CXmlReadContext& context,
                CProjectHeader& header) {
    for (const wchar_t* code : {L"kind", L"style", L"billSpecType"}) {
        if (element.HasAttr(code) && !IsInteger(element.GetAttrValue(code))) {
            return context.Fail(CString(L"Header ") + code + L" is not a number");
        }
    }
    ReadAttrs(element, header.xmlAttributes, kHeaderOrder);
    std::size_t position = 0;
    for (const CXmlElement& child : element.GetChildElements()) {
        bool ok = true;
        if (child.GetElementName() != kAttribute) {
            ok = ReadUnknown(child, depth + 1, context, header.unknownChildren);
        } else if (child.HasAttr(L"name") && header.attributes.Has(child.GetAttrValue(L"name"))) {
            header.repeatedAttributes.push_back({position++, {}});
            ok = CRawElement::Read(child, depth + 1, header.repeatedAttributes.back().element);
        } else {
            ++position;
            ok = ReadNameValue(child, context, header.attributes);
        }
        if (!ok) {
            return false;
        }
    }
    return true;
}

// The header's Attribute elements in the order they were read: the first of each name, with
// the repeated ones back at their places.
void WriteHeaderAttributes(CXmlElement& element, const CProjectHeader& header) {
    if (header.repeatedAttributes.empty()) {
        WriteNameValues(element, kAttribute, header.attributes);
        return;
    }
    orvane::access::CXmlDocument scratch;
    CXmlElement firsts = scratch.GetElementRoot();
    WriteNameValues(firsts, kAttribute, header.attributes);
    auto repeated = header.repeatedAttributes.begin();
    std::size_t position = 0;
    for (const CXmlElement& first : firsts.GetChildElements()) {
        for (; repeated != header.repeatedAttributes.end() && repeated->position <= position;
             ++repeated, ++position) {
            repeated->element.Write(element);
        }
        element.AddChildCopy(first);
        ++position;
    }
    for (; repeated != header.repeatedAttributes.end(); ++repeated) {
        repeated->element.Write(element);
    }
}

bool ReadLinkedFiles(const CXmlElement& element, int depth, CXmlReadContext& context,
                     CLinkedFileList& list) {
    ReadAttrs(element, list.xmlAttributes, kNoOrder);
    for (const CXmlElement& child : element.GetChildElements()) {
        if (child.GetElementName() != L"LinkedFile") {
            if (!ReadUnknown(child, depth + 1, context, list.unknownChildren)) {
                return false;
            }
            continue;
        }
        auto file = std::make_unique<CLinkedFile>();
        ReadAttrs(child, file->xmlAttributes, kNoOrder);
        for (const CXmlElement& grandChild : child.GetChildElements()) {
            bool ok = grandChild.GetElementName() == kAttribute
                          ? ReadNameValue(grandChild, context, file->attributes)
                          : ReadUnknown(grandChild, depth + 2, context, file->unknownChildren);
            if (!ok) {
                return false;
            }
        }
        list.items.push_back(std::move(file));
    }
    return true;
}

bool ReadComponentGroup(const CXmlElement& element, int depth, CXmlReadContext& context,
                        CComponentGroup& group) {
    ReadAttrs(element, group.xmlAttributes, kNoOrder);
    for (const CXmlElement& child : element.GetChildElements()) {
        if (child.GetElementName() != L"Component") {
            if (!ReadUnknown(child, depth + 1, context, group.unknownChildren)) {
                return false;
            }
            continue;
        }
        auto component = std::make_unique<CGroupwareComponent>(context.sink);
        if (!ReadComponent(child, depth + 1, context, *component)) {
            return false;
        }
        group.components.push_back(std::move(component));
    }
    return true;
}

void WriteComponentGroup(CXmlElement& parent, const wchar_t* name, const CComponentGroup& group) {
    CXmlElement element = parent.AddChildElement(name);
    WriteAttrs(element, group.xmlAttributes, kNoOrder);
    for (const auto& component : group.components) {
        CXmlElement child = element.AddChildElement(L"Component");
        WriteComponent(child, *component);
    }
    WriteUnknown(element, group.unknownChildren);
}

// The project's direct children, each allowed once.
struct SectionSeen {
    bool header = false;
    bool linked = false;
    bool nodes = false;
    bool components = false;
};

bool Once(bool& seen, const CString& name, CXmlReadContext& context) {
    if (seen) {
        return context.Fail(name + L" appears twice");
    }
    seen = true;
    return true;
}

// Names as the writer puts them out must read back: XML name characters only (a decoded
// name may hold anything, e.g. from an over-long byte sequence).
bool IsXmlName(const CString& name) {
    if (name.IsEmpty()) {
        return false;
    }
    for (int i = 0; i < name.GetLength(); ++i) {
        const wchar_t c = name[i];
        const bool ok = (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || c == L'_' ||
                        c == L':' || c >= 0x80 ||
                        (i > 0 && ((c >= L'0' && c <= L'9') || c == L'-' || c == L'.'));
        if (!ok) {
            return false;
        }
    }
    return true;
}

bool CheckNames(const CXmlElement& element, int depth, CXmlReadContext& context) {
    if (TooDeep(depth, context)) {
        return false;
    }
    if (!IsXmlName(element.GetElementName())) {
        return context.Fail(L"an element name is not a valid XML name");
    }
    for (const auto& [name, value] : element.GetAttributes()) {
        if (!IsXmlName(name)) {
            return context.Fail(L"an attribute name of " + element.GetElementName() +
                                L" is not a valid XML name");
        }
    }
    for (const CXmlElement& child : element.GetChildElements()) {
        if (!CheckNames(child, depth + 1, context)) {
            return false;
        }
    }
    return true;
}

} // namespace

bool ReadProject(const CXmlElement& root, CXmlReadContext& context, CProjectContent& target) {
    if (!CheckNames(root, 1, context)) {
        return false;
    }
    if (root.GetElementName() != L"QxProject") {
        return context.Fail(L"not a project file (its root element is " + root.GetElementName() +
                            L", not QxProject)");
    }
    if (!root.HasAttr(L"version")) {
        return context.Fail(L"the project file has no format version");
    }
    if (root.GetAttrValue(L"version") != L"1") {
        return context.Fail(L"unknown format version \"" + root.GetAttrValue(L"version") +
                            L"\" (this host reads version 1)");
    }
    ReadAttrs(root, target.rootAttributes, kRootOrder);
    SectionSeen seen;
    const int depth = 2;
    for (const CXmlElement& child : root.GetChildElements()) {
        const CString name = child.GetElementName();
        bool ok = true;
        if (name == L"Header") {
            ok = Once(seen.header, name, context) &&
                 ReadHeader(child, depth, context, target.header);
        } else if (name == L"LinkedFiles") {
            ok = Once(seen.linked, name, context) &&
                 ReadLinkedFiles(child, depth, context, target.linkedFiles);
        } else if (name == L"Nodes") {
            ok = Once(seen.nodes, name, context);
            ReadAttrs(child, target.nodesAttributes, kNoOrder);
            for (const CXmlElement& layerElement : child.GetChildElements()) {
                if (!ok) {
                    break;
                }
                if (layerElement.GetElementName() != L"Layer") {
                    ok = ReadUnknown(layerElement, depth + 1, context, target.nodesUnknown);
                    continue;
                }
                auto layer = std::make_unique<CItemLayerNode>(context.sink, nullptr);
                ok = ReadLayer(layerElement, depth + 1, context, *layer);
                target.topLayers.Add(std::move(layer));
            }
        } else if (name == L"Components") {
            ok = Once(seen.components, name, context);
            ReadAttrs(child, target.componentsAttributes, kNoOrder);
            bool unconvertedSeen = false;
            bool billSeen = false;
            for (const CXmlElement& group : child.GetChildElements()) {
                if (!ok) {
                    break;
                }
                const CString groupName = group.GetElementName();
                if (groupName == L"Unconverted") {
                    ok = Once(unconvertedSeen, groupName, context) &&
                         ReadComponentGroup(group, depth + 1, context, target.unconverted);
                } else if (groupName == L"Bill") {
                    ok = Once(billSeen, groupName, context) &&
                         ReadComponentGroup(group, depth + 1, context, target.bill);
                } else {
                    ok = ReadUnknown(group, depth + 1, context, target.componentsUnknown);
                }
            }
        } else {
            ok = ReadUnknown(child, depth, context, target.unknownChildren);
        }
        if (!ok) {
            return false;
        }
    }
    if (!seen.header) {
        return context.Fail(L"the project file has no Header");
    }
    return true;
}

void WriteProject(CXmlElement& root, const CProjectContent& content) {
    root.SetElementName(L"QxProject");
    CNamedValues rootAttributes = content.rootAttributes;
    rootAttributes.Set(L"version", L"1");
    WriteAttrs(root, rootAttributes, kRootOrder);

    CXmlElement header = root.AddChildElement(L"Header");
    WriteAttrs(header, content.header.xmlAttributes, kHeaderOrder);
    WriteHeaderAttributes(header, content.header);
    WriteUnknown(header, content.header.unknownChildren);

    CXmlElement linked = root.AddChildElement(L"LinkedFiles");
    WriteAttrs(linked, content.linkedFiles.xmlAttributes, kNoOrder);
    for (const auto& file : content.linkedFiles.items) {
        CXmlElement element = linked.AddChildElement(L"LinkedFile");
        WriteAttrs(element, file->xmlAttributes, kNoOrder);
        WriteNameValues(element, kAttribute, file->attributes);
        WriteUnknown(element, file->unknownChildren);
    }
    WriteUnknown(linked, content.linkedFiles.unknownChildren);

    CXmlElement nodes = root.AddChildElement(L"Nodes");
    WriteAttrs(nodes, content.nodesAttributes, kNoOrder);
    for (int i = 0; i < content.topLayers.GetCount(); ++i) {
        WriteLayer(nodes, *content.topLayers.LayerAt(i));
    }
    WriteUnknown(nodes, content.nodesUnknown);

    CXmlElement components = root.AddChildElement(L"Components");
    WriteAttrs(components, content.componentsAttributes, kNoOrder);
    WriteComponentGroup(components, L"Unconverted", content.unconverted);
    WriteComponentGroup(components, L"Bill", content.bill);
    WriteUnknown(components, content.componentsUnknown);

    WriteUnknown(root, content.unknownChildren);
}

} // namespace refhost::model
