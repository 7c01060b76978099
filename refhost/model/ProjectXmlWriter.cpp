// Writing the model as the canonical text of a project file, element by element.
#include "refhost/model/CBillProject.h"
#include "refhost/model/CBillWastageMaterialImpl.h"
#include "refhost/model/Components.h"
#include "refhost/model/ProjectXml.h"
#include "refhost/model/ProjectXmlParts.h"
#include "refhost/model/WastNodes.h"
#include "refhost/model/XmlValues.h"
#include "refhost/orvane/CXmlOutput.h"

namespace refhost::model::projectxml {

using orvane::access::CXmlOutput;
using namespace ZjQdProjectLib;

namespace {

void WriteAttrs(CXmlOutput& out, const CNamedValues& values, const CNameOrder& order) {
    WriteXmlAttributes(out, values, order.Names().empty() ? nullptr : &order);
}

void WriteNameValue(CXmlOutput& out, const char* childName, const CNamedValues& values, int index) {
    const std::string_view name = values.NameUtf8At(index);
    out.Open(childName);
    out.Attribute("name", name);
    out.Attribute("value", values.ValueUtf8At(index));
    if (const auto* extras = values.Extras(name)) {
        for (const auto& [extraName, extraValue] : *extras) {
            out.Attribute(extraName, extraValue);
        }
    }
    out.Close();
}

void WriteNameValues(CXmlOutput& out, const char* childName, const CNamedValues& values) {
    for (int i = 0; i < values.GetCount(); ++i) {
        WriteNameValue(out, childName, values, i);
    }
}

void WriteUnknown(CXmlOutput& out, const std::vector<CRawElement>& unknown) {
    for (const CRawElement& raw : unknown) {
        raw.Write(out);
    }
}

} // namespace

void WriteWastageNode(CXmlOutput& out, const CWastCore& node) {
    const WastKind kind = node.Kind();
    if (kind == WastKind::RcjRecord || kind == WastKind::DisRecord) {
        out.Open(node.Schema().kindUtf8);
    } else {
        out.Open("Wastage");
        out.Attribute("kind", node.Schema().kindUtf8);
    }
    WriteAttrs(out, node.record.values, node.Schema().order);
    WriteNameValues(out, kAttribute, node.attributes);
    const CWastExtras& extras = node.ExtrasOrNone();
    if (extras.adjustments) {
        out.Open("RatAdjustXs");
        for (const CRecordValues& item : *extras.adjustments) {
            out.Open("Adjust");
            WriteAttrs(out, item.values, GetKindSchema(WastKind::Adjust).order);
            out.Close();
        }
        out.Close();
    }
    for (const auto& child : node.children.Items()) {
        WriteWastageNode(out, *child);
    }
    if (extras.secondRecords.GetCount() > 0) {
        out.Open("SecondRecords");
        for (const auto& child : extras.secondRecords.Items()) {
            WriteWastageNode(out, *child);
        }
        out.Close();
    }
    WriteUnknown(out, node.unknownChildren);
    out.Close();
}

namespace {

// An installed material is a material entry under the element name Material.
void WriteMaterialElement(CXmlOutput& out, const CWastCore& node) {
    out.Open("Material");
    WriteAttrs(out, node.record.values, node.Schema().order);
    WriteNameValues(out, kAttribute, node.attributes);
    for (const auto& child : node.children.Items()) {
        WriteWastageNode(out, *child);
    }
    WriteUnknown(out, node.unknownChildren);
    out.Close();
}

} // namespace

void WriteMaterialNodes(CXmlOutput& out, const CBillWastageList& list) {
    for (int i = 0; i < list.GetCount(); ++i) {
        auto* item = static_cast<CBillWastageMaterial*>(list.GetWastage(i));
        WriteMaterialElement(out, *item->GetImpl().node);
    }
}

namespace {

void WriteSubItem(CXmlOutput& out, const CSubGroupwareItem& item) {
    out.Open("SubItem");
    WriteAttrs(out, item.xmlAttributes, kSubItemOrder);
    WriteNameValues(out, "Param", item.params);
    WriteNameValues(out, kAttribute, item.attributes);
    if (item.Materials().GetCount() > 0) {
        out.Open("Materials");
        WriteMaterialNodes(out, item.Materials());
        out.Close();
    }
    WriteUnknown(out, item.unknownChildren);
    out.Close();
}

} // namespace

void WriteComponentNode(CXmlOutput& out, const CGroupwareComponent& component) {
    out.Open("Component");
    WriteAttrs(out, component.xmlAttributes, kComponentOrder);
    for (int i = 0; i < component.SubItems().GetCount(); ++i) {
        WriteSubItem(out, *component.SubItems().ItemAt(i));
    }
    WriteUnknown(out, component.unknownChildren);
    out.Close();
}

namespace {

void WriteBillItem(CXmlOutput& out, const CItemBillNode& item) {
    out.Open("BillItem");
    WriteAttrs(out, item.xmlAttributes, kBillItemOrder);
    WriteNameValues(out, kAttribute, item.attributes);
    for (int f = 0; f < item.GetFeatureCount(); ++f) {
        const CItemFeature* feature = item.FeatureAt(f);
        out.Open("Feature");
        out.Attribute("name", feature->NameUtf8());
        out.Attribute("value", feature->ValueUtf8());
        const CNamedValues& attributes = feature->Attributes();
        for (int i = 0; i < attributes.GetCount(); ++i) {
            const std::string_view name = attributes.NameUtf8At(i);
            if (name != "name" && name != "value") {
                out.Attribute(name, attributes.ValueUtf8At(i));
            }
        }
        out.Close();
    }
    WriteNameValues(out, "ExtendAttribute", item.extendAttributes);
    for (const auto& node : item.wastage.Items()) {
        WriteWastageNode(out, *node);
    }
    WriteUnknown(out, item.unknownChildren);
    out.Close();
}

void WriteLayer(CXmlOutput& out, const CItemLayerNode& layer) {
    out.Open("Layer");
    WriteAttrs(out, layer.xmlAttributes, kLayerOrder);
    WriteNameValues(out, kAttribute, layer.attributes);
    for (int i = 0; i < layer.Children().GetCount(); ++i) {
        WriteLayer(out, *layer.Children().LayerAt(i));
    }
    for (int i = 0; i < layer.BillItems().GetCount(); ++i) {
        WriteBillItem(out, *layer.BillItems().ItemAt(i));
    }
    for (const auto& node : layer.wastage.Items()) {
        WriteWastageNode(out, *node);
    }
    WriteUnknown(out, layer.unknownChildren);
    out.Close();
}

// The header's Attribute elements in the order they were read: the first of each name, with
// the repeated ones back at their places.
void WriteHeaderAttributes(CXmlOutput& out, const CProjectHeader& header) {
    auto repeated = header.repeatedAttributes.begin();
    std::size_t position = 0;
    for (int i = 0; i < header.attributes.GetCount(); ++i) {
        for (; repeated != header.repeatedAttributes.end() && repeated->position <= position;
             ++repeated, ++position) {
            repeated->element.Write(out);
        }
        WriteNameValue(out, kAttribute, header.attributes, i);
        ++position;
    }
    for (; repeated != header.repeatedAttributes.end(); ++repeated) {
        repeated->element.Write(out);
    }
}

void WriteComponentGroup(CXmlOutput& out, const char* name, const CComponentGroup& group) {
    out.Open(name);
    WriteAttrs(out, group.xmlAttributes, kNoOrder);
    for (const auto& component : group.components) {
        WriteComponentNode(out, *component);
    }
    WriteUnknown(out, group.unknownChildren);
    out.Close();
}

} // namespace

} // namespace refhost::model::projectxml

namespace refhost::model {

using namespace projectxml;

void WriteProject(CXmlOutput& out, const CProjectContent& content) {
    out.Open("QxProject");
    CNamedValues rootAttributes = content.rootAttributes;
    rootAttributes.Set(L"version", L"1");
    WriteAttrs(out, rootAttributes, kRootOrder);

    out.Open("Header");
    WriteAttrs(out, content.header.xmlAttributes, kHeaderOrder);
    WriteHeaderAttributes(out, content.header);
    WriteUnknown(out, content.header.unknownChildren);
    out.Close();

    out.Open("LinkedFiles");
    WriteAttrs(out, content.linkedFiles.xmlAttributes, kNoOrder);
    for (const auto& file : content.linkedFiles.items) {
        out.Open("LinkedFile");
        WriteAttrs(out, file->xmlAttributes, kNoOrder);
        WriteNameValues(out, kAttribute, file->attributes);
        WriteUnknown(out, file->unknownChildren);
        out.Close();
    }
    WriteUnknown(out, content.linkedFiles.unknownChildren);
    out.Close();

    out.Open("Nodes");
    WriteAttrs(out, content.nodesAttributes, kNoOrder);
    for (int i = 0; i < content.topLayers.GetCount(); ++i) {
        WriteLayer(out, *content.topLayers.LayerAt(i));
    }
    WriteUnknown(out, content.nodesUnknown);
    out.Close();

    out.Open("Components");
    WriteAttrs(out, content.componentsAttributes, kNoOrder);
    WriteComponentGroup(out, "Unconverted", content.unconverted);
    WriteComponentGroup(out, "Bill", content.bill);
    WriteUnknown(out, content.componentsUnknown);
    out.Close();

    WriteUnknown(out, content.unknownChildren);
    out.Close();
}

} // namespace refhost::model
