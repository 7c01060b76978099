// Reading the elements of a project file into the model; the element names and the canonical
// orders are shared with the writer (ProjectXmlParts.h).
#include "refhost/model/CBillProject.h"
#include "refhost/model/CBillWastageMaterialImpl.h"
#include "refhost/model/Components.h"
#include "refhost/model/ProjectXml.h"
#include "refhost/model/ProjectXmlParts.h"
#include "refhost/model/SameText.h"
#include "refhost/model/WastNodes.h"
#include "refhost/model/XmlTree.h"
#include "refhost/model/XmlValues.h"

#include <algorithm>
#include <cstdint>

namespace refhost::model::projectxml {

using orvane::access::CXmlOutput;
using namespace ZjQdProjectLib;
using Node = CXmlTreeNode;

namespace {

CString Wide(std::string_view text) {
    return CString::FromUtf8(text);
}

bool Is(const Node& node, std::string_view name) {
    return SameText(node.Name(), name);
}

// Calls `read` with each child element in order until it returns false; false then.
template <class Read> bool EachChild(const Node& node, Read read) {
    for (Node child = node.FirstChild(); child; child = child.NextSibling()) {
        if (!read(child)) {
            return false;
        }
    }
    return true;
}

bool TooDeep(int depth, CXmlReadContext& context) {
    if (depth <= kMaxNestingDepth) {
        return false;
    }
    CString reason;
    reason.Format(L"elements nest deeper than %d levels", kMaxNestingDepth);
    context.Fail(reason);
    return true;
}

bool IsInteger(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        ++i;
    }
    if (i == text.size()) {
        return false;
    }
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
    }
    return true;
}

void ReadAttrs(CXmlReadContext& context, const Node& element, CNamedValues& target,
               const CNameOrder& order, std::string_view skip = {}) {
    CAttributeReading how = context.reading;
    how.scratch = &context.pairs;
    if (!order.Names().empty()) {
        auto hints = std::find_if(context.rankHints.begin(), context.rankHints.end(),
                                  [&](const auto& entry) { return entry.first == &order; });
        if (hints == context.rankHints.end()) {
            hints = context.rankHints.insert(hints, {&order, {}});
        }
        how.rankHints = &hints->second;
    }
    ReadXmlAttributes(element, target, order.Names().empty() ? nullptr : &order, skip, how);
}

std::string_view Text(const CXmlReadContext& context, std::string_view text, std::string& scratch) {
    return context.reading.wellFormed ? text : WellFormed(text, scratch);
}

// A `name`/`value` child such as Attribute, Param or ExtendAttribute.
bool ReadNameValue(const Node& child, CXmlReadContext& context, CNamedValues& target) {
    std::string_view nameText;
    if (!child.Find("name", nameText)) {
        return context.Fail(Wide(child.Name()) + L" without a name");
    }
    std::string nameScratch;
    std::string valueScratch;
    const std::string_view name = Text(context, nameText, nameScratch);
    target.SetUtf8(name, Text(context, child.Value("value"), valueScratch));
    std::vector<CNamedValues::Utf8Pair> extras;
    for (int i = 0; i < child.AttributeCount(); ++i) {
        const std::string_view attrName = child.AttributeName(i);
        if (attrName == "name" || attrName == "value") {
            continue;
        }
        std::string extraName(Text(context, attrName, valueScratch));
        std::string extraValue(Text(context, child.AttributeValue(i), valueScratch));
        // Mended names may read the same: the later value wins, as on writing.
        auto same = std::find_if(extras.begin(), extras.end(),
                                 [&](const auto& extra) { return extra.first == extraName; });
        if (same != extras.end()) {
            same->second = std::move(extraValue);
        } else {
            extras.emplace_back(std::move(extraName), std::move(extraValue));
        }
    }
    target.SetExtras(name, std::move(extras));
    return true;
}

// The leading Attribute children of `element` that hold a name and a value and nothing else,
// stored into the empty `target` at once, as reading them one by one would; how many. The
// others are left to ReadNameValue, in their order.
int StoreNameValues(const Node& element, CXmlReadContext& context, CNamedValues& target) {
    if (!context.reading.wellFormed) {
        return 0;
    }
    auto& pairs = context.pairs;
    pairs.clear();
    int count = 0;
    for (Node child = element.FirstChild(); child; child = child.NextSibling()) {
        if (!Is(child, kAttribute)) {
            continue;
        }
        std::string_view name;
        std::string_view value;
        const int attributes = child.AttributeCount();
        if (!child.Find("name", name) || attributes > 2 ||
            (attributes == 2 && !child.Find("value", value))) {
            break;
        }
        // A repeated name keeps its first place and takes the later value.
        const auto same = std::find_if(pairs.begin(), pairs.end(), [&](const auto& pair) {
            return SameText(pair.first, name);
        });
        if (same != pairs.end()) {
            same->second = value;
        } else {
            pairs.emplace_back(name, value);
        }
        ++count;
    }
    if (count > 0) {
        StorePairs(pairs, target, context.reading);
    }
    return count;
}

bool ReadUnknown(const Node& child, int depth, CXmlReadContext& context,
                 std::vector<CRawElement>& target) {
    target.emplace_back();
    if (!CRawElement::Read(child, depth, target.back())) {
        TooDeep(kMaxNestingDepth + 1, context);
        return false;
    }
    return true;
}

bool ReadAdjustments(const Node& element, CXmlReadContext& context, CWastCore& node) {
    auto& adjustments = node.Extras().adjustments.emplace();
    return EachChild(element, [&](const Node& item) {
        CRecordValues values;
        ReadAttrs(context, item, values.values, GetKindSchema(WastKind::Adjust).order);
        adjustments.push_back(std::move(values));
        return true;
    });
}

bool IsMaterialElement(const Node& element) {
    return Is(element, "Wastage") && element.Value("kind") == "material";
}

} // namespace

std::unique_ptr<CWastCore> ReadWastageNode(const Node& element, int depth, CXmlReadContext& context,
                                           IBillNode* parent) {
    if (TooDeep(depth, context)) {
        return nullptr;
    }
    const bool isWastage = Is(element, "Wastage");
    WastKind kind = WastKind::Other;
    if (Is(element, "RI")) {
        kind = WastKind::RcjRecord;
    } else if (Is(element, "SRI")) {
        kind = WastKind::DisRecord;
    } else if (Is(element, "Material")) {
        kind = WastKind::Material;
    } else if (const std::string_view kindText = element.Value("kind");
               !WastKindFromUtf8(kindText, kind)) {
        context.Fail(L"Wastage of unknown kind \"" + Wide(kindText) + L"\"");
        return nullptr;
    }
    std::unique_ptr<CWastCore> node = MakeWastNode(kind, context.sink, parent);
    ReadAttrs(context, element, node->record.values, node->Schema().order, isWastage ? "kind" : "");
    if (kind == WastKind::Entered) {
        // An entered record is kept exactly as the entry document gave it.
        const bool ok = EachChild(element, [&](const Node& child) {
            return ReadUnknown(child, depth + 1, context, node->unknownChildren);
        });
        return ok ? std::move(node) : nullptr;
    }
    int stored = StoreNameValues(element, context, node->attributes);
    const bool ok = EachChild(element, [&](const Node& child) {
        const std::string_view name = child.Name();
        if (SameText(name, kAttribute)) {
            return stored-- > 0 || ReadNameValue(child, context, node->attributes);
        }
        if (kind == WastKind::Ration && Is(child, "RatAdjustXs")) {
            if (node->ExtrasOrNone().adjustments) {
                return context.Fail(L"RatAdjustXs appears twice in one ration");
            }
            return ReadAdjustments(child, context, *node);
        }
        if (kind == WastKind::Ration && Is(child, "SecondRecords")) {
            return EachChild(child, [&](const Node& record) {
                if (!Is(record, "RI")) {
                    return context.Fail(L"SecondRecords holds " + Wide(record.Name()));
                }
                auto ri = ReadWastageNode(record, depth + 2, context, node->Node());
                if (!ri) {
                    return false;
                }
                node->Extras().secondRecords.Add(std::move(ri));
                return true;
            });
        }
        if ((kind == WastKind::Ration && Is(child, "RI")) ||
            (kind == WastKind::RcjRecord && Is(child, "SRI")) ||
            (kind == WastKind::Material && IsMaterialElement(child))) {
            auto sub = ReadWastageNode(child, depth + 1, context, node->Node());
            if (!sub) {
                return false;
            }
            node->children.Add(std::move(sub));
            return true;
        }
        if (Is(child, "Wastage") || Is(child, "RI") || Is(child, "SRI")) {
            return context.Fail(Wide(name) + L" is not allowed inside this entry");
        }
        return ReadUnknown(child, depth + 1, context, node->unknownChildren);
    });
    return ok ? std::move(node) : nullptr;
}

bool ReadMaterialNodes(const Node& element, int depth, CXmlReadContext& context,
                       CBillWastageList& target) {
    if (TooDeep(depth, context)) {
        return false;
    }
    return EachChild(element, [&](const Node& child) {
        if (!Is(child, "Material")) {
            return context.Fail(L"Materials holds " + Wide(child.Name()));
        }
        auto item = std::make_unique<CBillWastageMaterial>();
        auto node = ReadWastageNode(child, depth + 1, context, nullptr);
        if (!node) {
            return false;
        }
        item->GetImpl().node = std::move(node);
        target.Add(std::move(item));
        return true;
    });
}

namespace {

bool ReadSubItem(const Node& element, int depth, CXmlReadContext& context,
                 CSubGroupwareItem& item) {
    if (TooDeep(depth, context)) {
        return false;
    }
    ReadAttrs(context, element, item.xmlAttributes, kSubItemOrder);
    bool materialsSeen = false;
    return EachChild(element, [&](const Node& child) {
        if (Is(child, "Param")) {
            return ReadNameValue(child, context, item.params);
        }
        if (Is(child, kAttribute)) {
            return ReadNameValue(child, context, item.attributes);
        }
        if (Is(child, "Materials")) {
            if (materialsSeen) {
                return context.Fail(L"Materials appears twice in one SubItem");
            }
            materialsSeen = true;
            return ReadMaterialNodes(child, depth + 1, context, item.Materials());
        }
        return ReadUnknown(child, depth + 1, context, item.unknownChildren);
    });
}

} // namespace

bool ReadComponentNode(const Node& element, int depth, CXmlReadContext& context,
                       CGroupwareComponent& target) {
    if (TooDeep(depth, context)) {
        return false;
    }
    if (!Is(element, "Component")) {
        return context.Fail(L"expected a Component element, found " + Wide(element.Name()));
    }
    ReadAttrs(context, element, target.xmlAttributes, kComponentOrder);
    return EachChild(element, [&](const Node& child) {
        if (!Is(child, "SubItem")) {
            return ReadUnknown(child, depth + 1, context, target.unknownChildren);
        }
        auto item = std::make_unique<CSubGroupwareItem>(context.sink);
        if (!ReadSubItem(child, depth + 1, context, *item)) {
            return false;
        }
        target.SubItems().Add(std::move(item));
        return true;
    });
}

namespace {

// The children from `first` on named `name`, to size a list once.
std::size_t CountFrom(const Node& first, std::string_view name) {
    std::size_t count = 0;
    for (Node next = first; next; next = next.NextSibling()) {
        count += Is(next, name) ? 1 : 0;
    }
    return count;
}

bool ReadBillItem(const Node& element, int depth, CXmlReadContext& context, CItemBillNode& item) {
    if (TooDeep(depth, context)) {
        return false;
    }
    ReadAttrs(context, element, item.xmlAttributes, kBillItemOrder);
    return EachChild(element, [&](const Node& child) {
        if (Is(child, kAttribute)) {
            return ReadNameValue(child, context, item.attributes);
        }
        if (Is(child, "Feature")) {
            if (item.GetFeatureCount() == 0) {
                // Sized once for every Feature child.
                item.ReserveReadFeatures(CountFrom(child, "Feature"));
            }
            ReadAttrs(context, child, item.AddReadFeature(), kFeatureOrder);
            return true;
        }
        if (Is(child, "ExtendAttribute")) {
            return ReadNameValue(child, context, item.extendAttributes);
        }
        if (Is(child, "Wastage")) {
            auto node = ReadWastageNode(child, depth + 1, context, &item);
            const bool ok = node != nullptr;
            item.wastage.Add(std::move(node));
            return ok;
        }
        if (Is(child, "Layer") || Is(child, "BillItem")) {
            return context.Fail(Wide(child.Name()) + L" is not allowed inside a BillItem");
        }
        return ReadUnknown(child, depth + 1, context, item.unknownChildren);
    });
}

bool ReadLayer(const Node& element, int depth, CXmlReadContext& context, CItemLayerNode& layer) {
    if (TooDeep(depth, context)) {
        return false;
    }
    if (!IsInteger(element.Value("kind"))) {
        return context.Fail(L"Layer \"" + Wide(element.Value("code")) +
                            L"\" has no numeric kind code");
    }
    ReadAttrs(context, element, layer.xmlAttributes, kLayerOrder);
    return EachChild(element, [&](const Node& child) {
        if (Is(child, kAttribute)) {
            return ReadNameValue(child, context, layer.attributes);
        }
        if (Is(child, "Layer")) {
            auto sub = std::make_unique<CItemLayerNode>(context.sink, &layer);
            const bool ok = ReadLayer(child, depth + 1, context, *sub);
            layer.Children().Add(std::move(sub));
            return ok;
        }
        if (Is(child, "BillItem")) {
            if (layer.BillItems().GetCount() == 0) {
                // Sized once for every BillItem child.
                layer.BillItems().Reserve(CountFrom(child, "BillItem"));
            }
            std::unique_ptr<CItemBillNode> item(new (context.reading.arena)
                                                    CItemBillNode(context.sink, &layer));
            const bool ok = ReadBillItem(child, depth + 1, context, *item);
            layer.BillItems().Add(std::move(item));
            return ok;
        }
        if (Is(child, "Wastage")) {
            auto node = ReadWastageNode(child, depth + 1, context, &layer);
            const bool ok = node != nullptr;
            layer.wastage.Add(std::move(node));
            return ok;
        }
        return ReadUnknown(child, depth + 1, context, layer.unknownChildren);
    });
}

bool ReadHeader(const Node& element, int depth, CXmlReadContext& context, CProjectHeader& header) {
    for (const char* code : {"kind", "style", "billSpecType"}) {
        std::string_view value;
        if (element.Find(code, value) && !IsInteger(value)) {
            return context.Fail(L"Header " + Wide(code) + L" is not a number");
        }
    }
    ReadAttrs(context, element, header.xmlAttributes, kHeaderOrder);
    std::size_t position = 0;
    return EachChild(element, [&](const Node& child) {
        if (!Is(child, kAttribute)) {
            return ReadUnknown(child, depth + 1, context, header.unknownChildren);
        }
        std::string scratch;
        std::string_view name;
        std::string_view value;
        if (child.Find("name", name) &&
            header.attributes.FindUtf8(Text(context, name, scratch), value)) {
            header.repeatedAttributes.push_back({position++, {}});
            return CRawElement::Read(child, depth + 1, header.repeatedAttributes.back().element);
        }
        ++position;
        return ReadNameValue(child, context, header.attributes);
    });
}

bool ReadLinkedFiles(const Node& element, int depth, CXmlReadContext& context,
                     CLinkedFileList& list) {
    ReadAttrs(context, element, list.xmlAttributes, kNoOrder);
    return EachChild(element, [&](const Node& child) {
        if (!Is(child, "LinkedFile")) {
            return ReadUnknown(child, depth + 1, context, list.unknownChildren);
        }
        auto file = std::make_unique<CLinkedFile>();
        ReadAttrs(context, child, file->xmlAttributes, kNoOrder);
        const bool ok = EachChild(child, [&](const Node& grandChild) {
            return Is(grandChild, kAttribute)
                       ? ReadNameValue(grandChild, context, file->attributes)
                       : ReadUnknown(grandChild, depth + 2, context, file->unknownChildren);
        });
        if (ok) {
            list.items.push_back(std::move(file));
        }
        return ok;
    });
}

bool ReadComponentGroup(const Node& element, int depth, CXmlReadContext& context,
                        CComponentGroup& group) {
    ReadAttrs(context, element, group.xmlAttributes, kNoOrder);
    return EachChild(element, [&](const Node& child) {
        if (!Is(child, "Component")) {
            return ReadUnknown(child, depth + 1, context, group.unknownChildren);
        }
        auto component = std::make_unique<CGroupwareComponent>(context.sink);
        if (!ReadComponentNode(child, depth + 1, context, *component)) {
            return false;
        }
        group.components.push_back(std::move(component));
        return true;
    });
}

// The project's direct children, each allowed once.
struct SectionSeen {
    bool header = false;
    bool linked = false;
    bool nodes = false;
    bool components = false;
};

bool Once(bool& seen, const char* name, CXmlReadContext& context) {
    if (seen) {
        return context.Fail(Wide(name) + L" appears twice");
    }
    seen = true;
    return true;
}

// Names as the writer puts them out must read back: XML name characters only (a name may hold
// anything, e.g. from an over-long byte sequence, which reads as U+FFFD). Every byte of a
// multi-byte or mended character is 0x80 or above. `hash` receives a hash of the name.
struct NameBytes {
    bool first[256] = {};
    bool rest[256] = {};
    constexpr NameBytes() {
        for (int c = 0; c < 256; ++c) {
            first[c] = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' ||
                       c >= 0x80;
            rest[c] = first[c] || (c >= '0' && c <= '9') || c == '-' || c == '.';
        }
    }
};

constexpr NameBytes kNameBytes;

bool IsXmlName(std::string_view name, std::uint32_t& hash) {
    hash = 2166136261u;
    if (name.empty() || !kNameBytes.first[static_cast<unsigned char>(name[0])]) {
        return false;
    }
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (!kNameBytes.rest[byte]) {
            return false;
        }
        hash = (hash ^ byte) * 16777619u;
    }
    return true;
}

// Every element and attribute name valid, no attribute name twice in one element, nesting
// within the limit.
bool CheckNames(const Node& element, int depth, CXmlReadContext& context,
                std::vector<std::pair<std::uint32_t, std::string_view>>& seen) {
    if (TooDeep(depth, context)) {
        return false;
    }
    std::uint32_t hash = 0;
    if (!IsXmlName(element.Name(), hash)) {
        return context.Fail(L"an element name is not a valid XML name");
    }
    seen.clear();
    // One bit a name hash: only a name whose bit is taken already is compared with the others.
    std::uint64_t taken[4] = {};
    for (int i = 0; i < element.AttributeCount(); ++i) {
        const std::string_view name = element.AttributeName(i);
        if (!IsXmlName(name, hash)) {
            return context.Fail(L"an attribute name of " + Wide(element.Name()) +
                                L" is not a valid XML name");
        }
        const std::uint32_t bit = hash >> 24;
        if (taken[bit / 64] & (std::uint64_t{1} << (bit % 64))) {
            for (const auto& [otherHash, otherName] : seen) {
                if (otherHash == hash && otherName == name) {
                    context.repeatedAttribute = context.error.IsEmpty();
                    return context.Fail(L"the file is not well-formed XML (attribute " +
                                        Wide(name) + L" appears twice in " + Wide(element.Name()) +
                                        L")");
                }
            }
        }
        taken[bit / 64] |= std::uint64_t{1} << (bit % 64);
        seen.emplace_back(hash, name);
    }
    return EachChild(
        element, [&](const Node& child) { return CheckNames(child, depth + 1, context, seen); });
}

bool ReadNodes(const Node& element, int depth, CXmlReadContext& context, CProjectContent& target) {
    ReadAttrs(context, element, target.nodesAttributes, kNoOrder);
    return EachChild(element, [&](const Node& layerElement) {
        if (!Is(layerElement, "Layer")) {
            return ReadUnknown(layerElement, depth + 1, context, target.nodesUnknown);
        }
        auto layer = std::make_unique<CItemLayerNode>(context.sink, nullptr);
        const bool ok = ReadLayer(layerElement, depth + 1, context, *layer);
        target.topLayers.Add(std::move(layer));
        return ok;
    });
}

bool ReadComponents(const Node& element, int depth, CXmlReadContext& context,
                    CProjectContent& target) {
    ReadAttrs(context, element, target.componentsAttributes, kNoOrder);
    bool unconvertedSeen = false;
    bool billSeen = false;
    return EachChild(element, [&](const Node& group) {
        if (Is(group, "Unconverted")) {
            return Once(unconvertedSeen, "Unconverted", context) &&
                   ReadComponentGroup(group, depth + 1, context, target.unconverted);
        }
        if (Is(group, "Bill")) {
            return Once(billSeen, "Bill", context) &&
                   ReadComponentGroup(group, depth + 1, context, target.bill);
        }
        return ReadUnknown(group, depth + 1, context, target.componentsUnknown);
    });
}

} // namespace

} // namespace refhost::model::projectxml

namespace refhost::model {

using namespace projectxml;

bool ReadProject(const CXmlTreeNode& root, CXmlReadContext& context, CProjectContent& target) {
    std::vector<std::pair<std::uint32_t, std::string_view>> names;
    if (!context.namesChecked && !CheckNames(root, 1, context, names)) {
        return false;
    }
    if (!Is(root, "QxProject")) {
        return context.Fail(L"not a project file (its root element is " + Wide(root.Name()) +
                            L", not QxProject)");
    }
    std::string_view version;
    if (!root.Find("version", version)) {
        return context.Fail(L"the project file has no format version");
    }
    if (version != "1") {
        return context.Fail(L"unknown format version \"" + Wide(version) +
                            L"\" (this host reads version 1)");
    }
    ReadAttrs(context, root, target.rootAttributes, kRootOrder);
    SectionSeen seen;
    const int depth = 2;
    const bool ok = EachChild(root, [&](const Node& child) {
        if (Is(child, "Header")) {
            return Once(seen.header, "Header", context) &&
                   ReadHeader(child, depth, context, target.header);
        }
        if (Is(child, "LinkedFiles")) {
            return Once(seen.linked, "LinkedFiles", context) &&
                   ReadLinkedFiles(child, depth, context, target.linkedFiles);
        }
        if (Is(child, "Nodes")) {
            return Once(seen.nodes, "Nodes", context) && ReadNodes(child, depth, context, target);
        }
        if (Is(child, "Components")) {
            return Once(seen.components, "Components", context) &&
                   ReadComponents(child, depth, context, target);
        }
        return ReadUnknown(child, depth, context, target.unknownChildren);
    });
    if (!ok) {
        return false;
    }
    if (!seen.header) {
        return context.Fail(L"the project file has no Header");
    }
    return true;
}

} // namespace refhost::model
