// The project builder.
#include "refhost/model/CProjectBuilder.h"

#include "orvane/CLibToolkit.h"
#include "orvane/CStringToolkit.h"
#include "refhost/model/CBillWastageMaterialImpl.h"

namespace refhost::model {

namespace {

// Builds a project in memory step by step: header values, linked files, then layers, bill items,
// wastage records and components. The header setters and link calls return the builder for
// chaining, while the Add calls return a plain pointer to the new node, which its container owns
// and which serves as the parent for the next call. Nodes made directly under the project, a layer
// or a bill item receive the project pointer, and deeper ones mostly take it from their parent's
// Sink. Take ends the work by handing the project over.
constexpr const wchar_t* kEstimateLink = L"概算工程";
constexpr const wchar_t* kRelativePath = L"DataFileRelativePath";
constexpr const wchar_t* kTrue = L"TRUE";

// Merges into what the target already holds. With code=1 present, a passed code=2 replaces the
// value in its old position, and unknown names are appended in the order given.
void Fill(CNamedValues& target, const Values& values) {
    for (const auto& [name, value] : values) {
        target.Set(name, value);
    }
}

} // namespace

// These defaults stand until a setter replaces them, which happens in place, so the attributes
// keep this order whatever order the setters are called in.
CProjectBuilder::CProjectBuilder() : m_project(std::make_unique<CBillProject>()) {
    CNamedValues& header = Content().header.xmlAttributes;
    header.Set(L"kind", L"1");
    header.Set(L"style", L"1");
    header.Set(L"billSpecType", L"0");
    header.Set(L"identifier", orvane::commkit::CLibToolkit::CreateGuid());
}

CProjectBuilder& CProjectBuilder::Kind(int kind) {
    Content().header.xmlAttributes.Set(L"kind", orvane::commkit::CStringToolkit::IntToStr(kind));
    return *this;
}

CProjectBuilder& CProjectBuilder::Style(int style) {
    Content().header.xmlAttributes.Set(L"style", orvane::commkit::CStringToolkit::IntToStr(style));
    return *this;
}

CProjectBuilder& CProjectBuilder::BillSpecType(int type) {
    Content().header.xmlAttributes.Set(L"billSpecType",
                                       orvane::commkit::CStringToolkit::IntToStr(type));
    return *this;
}

CProjectBuilder& CProjectBuilder::Identifier(const CString& identifier) {
    Content().header.xmlAttributes.Set(L"identifier", identifier);
    return *this;
}

// Writes to the header's `attributes`, a separate store from the `xmlAttributes` the other header
// setters use, so the same name can stand in both.
CProjectBuilder& CProjectBuilder::HeaderAttribute(const CString& name, const CString& value) {
    Content().header.attributes.Set(name, value);
    return *this;
}

CProjectBuilder& CProjectBuilder::LinkFile(const Values& attributes) {
    auto file = std::make_unique<CLinkedFile>();
    Fill(file->attributes, attributes);
    Content().linkedFiles.items.push_back(std::move(file));
    return *this;
}

CProjectBuilder& CProjectBuilder::LinkEstimate(const CString& relativePath) {
    return LinkFile({{kEstimateLink, kTrue}, {kRelativePath, relativePath}});
}

// A top layer has no parent node, hence the nullptr, and its kind must be given because there is
// nothing to inherit it from.
CItemLayerNode* CProjectBuilder::AddRoot(int kind, const CString& code, const CString& name,
                                         const Values& attributes) {
    auto layer = std::make_unique<CItemLayerNode>(m_project.get(), nullptr);
    layer->xmlAttributes.Set(L"kind", orvane::commkit::CStringToolkit::IntToStr(kind));
    layer->xmlAttributes.Set(L"code", code);
    layer->xmlAttributes.Set(L"name", name);
    Fill(layer->attributes, attributes);
    CItemLayerNode* added = Content().topLayers.Add(std::move(layer));
    // The set of top layers has just changed, so lists worked out from the earlier set must not be
    // used again.
    m_project->InvalidateDisciplineLists();
    return added;
}

CItemLayerNode* CProjectBuilder::AddLayer(CItemLayerNode* parent, const CString& code,
                                          const CString& name, const Values& attributes) {
    auto layer = std::make_unique<CItemLayerNode>(m_project.get(), parent);
    // Kind is inherited: under a root added with kind 2, each nested layer holds "2" as well. The
    // text is copied now, so changing the parent's kind later leaves this layer as it is. `parent`
    // must not be null.
    layer->xmlAttributes.Set(L"kind", parent->xmlAttributes.Get(L"kind"));
    layer->xmlAttributes.Set(L"code", code);
    layer->xmlAttributes.Set(L"name", name);
    Fill(layer->attributes, attributes);
    return parent->Children().Add(std::move(layer));
}

CItemBillNode* CProjectBuilder::AddBillItem(CItemLayerNode* layer, const CString& code,
                                            const CString& name, const CString& unit,
                                            const CString& price, const CString& quantity) {
    auto item = std::make_unique<CItemBillNode>(m_project.get(), layer);
    item->xmlAttributes.Set(L"code", code);
    item->xmlAttributes.Set(L"name", name);
    item->xmlAttributes.Set(L"unit", unit);
    item->xmlAttributes.Set(L"price", price);
    // An empty quantity leaves the attribute out altogether, whereas an empty unit or price is
    // still stored as an empty value.
    if (!quantity.IsEmpty()) {
        item->xmlAttributes.Set(L"quantity", quantity);
    }
    return layer->BillItems().Add(std::move(item));
}

CItemFeature* CProjectBuilder::AddFeature(CItemBillNode* item, const CString& name,
                                          const CString& value) {
    return item->AppendFeature(std::make_unique<CItemFeature>(m_project.get(), name, value));
}

// Shared by both AddWastage overloads: `list` is the wastage list of the same layer or item that
// is passed as `parent`, and the two must belong together.
CWastCore* CProjectBuilder::AddTo(CWastNodeList& list, ZjQdProjectLib::IBillNode* parent,
                                  WastKind kind, const Values& record, const Values& attributes) {
    std::unique_ptr<CWastCore> node = MakeWastNode(kind, m_project.get(), parent);
    Fill(node->record.values, record);
    Fill(node->attributes, attributes);
    // Taken before the move, which leaves `node` null.
    CWastCore* added = node.get();
    list.Add(std::move(node));
    return added;
}

CWastCore* CProjectBuilder::AddWastage(CItemLayerNode* layer, WastKind kind, const Values& record,
                                       const Values& attributes) {
    return AddTo(layer->wastage, layer, kind, record, attributes);
}

CWastCore* CProjectBuilder::AddWastage(CItemBillNode* item, WastKind kind, const Values& record,
                                       const Values& attributes) {
    return AddTo(item->wastage, item, kind, record, attributes);
}

// The parent decides the kind: under a Ration comes an RcjRecord, under that a DisRecord, and
// under anything else a Material. Sink and bill node come from the parent too, so the child
// reports to the same place as its parent.
CWastCore* CProjectBuilder::AddChild(CWastCore* parent, const Values& record,
                                     const Values& attributes) {
    WastKind kind = WastKind::Material;
    if (parent->Kind() == WastKind::Ration) {
        kind = WastKind::RcjRecord;
    } else if (parent->Kind() == WastKind::RcjRecord) {
        kind = WastKind::DisRecord;
    }
    std::unique_ptr<CWastCore> node = MakeWastNode(kind, parent->Sink(), parent->Node());
    Fill(node->record.values, record);
    Fill(node->attributes, attributes);
    CWastCore* added = node.get();
    parent->children.Add(std::move(node));
    return added;
}

CWastCore* CProjectBuilder::AddSecondRecord(CWastCore* ration, const Values& record) {
    std::unique_ptr<CWastCore> node =
        MakeWastNode(WastKind::RcjRecord, ration->Sink(), ration->Node());
    Fill(node->record.values, record);
    CWastCore* added = node.get();
    ration->Extras().secondRecords.Add(std::move(node));
    return added;
}

void CProjectBuilder::AddAdjustment(CWastCore* ration, const Values& record) {
    auto& adjustments = ration->Extras().adjustments;
    if (!adjustments) {
        adjustments.emplace();
    }
    if (!record.empty()) {
        CRecordValues values;
        Fill(values.values, record);
        adjustments->push_back(std::move(values));
    }
}

CGroupwareComponent* CProjectBuilder::AddComponent(bool unconverted, const CString& category,
                                                   const CString& name) {
    auto component = std::make_unique<CGroupwareComponent>(m_project.get());
    component->xmlAttributes.Set(L"category", category);
    component->xmlAttributes.Set(L"name", name);
    // Bound by reference, so the component lands in the project's own group and not in a copy.
    auto& group = unconverted ? Content().unconverted : Content().bill;
    group.components.push_back(std::move(component));
    return group.components.back().get();
}

CSubGroupwareItem* CProjectBuilder::AddSubItem(CGroupwareComponent* component, const CString& name,
                                               const CString& type, int segment,
                                               const Values& params, const Values& attributes) {
    auto item = std::make_unique<CSubGroupwareItem>(component->Sink());
    item->xmlAttributes.Set(L"name", name);
    item->xmlAttributes.Set(L"type", type);
    item->xmlAttributes.Set(L"segment", orvane::commkit::CStringToolkit::IntToStr(segment));
    Fill(item->params, params);
    Fill(item->attributes, attributes);
    CSubGroupwareItem* added = item.get();
    component->SubItems().Add(std::move(item));
    return added;
}

CWastCore* CProjectBuilder::AddInstalledMaterial(CSubGroupwareItem* subItem, const Values& record,
                                                 const Values& attributes) {
    auto material = std::make_unique<CBillWastageMaterial>();
    // The material brings its own node, so none is made here and the project pointer isn't passed.
    // The node belongs to the material, which moves into the sub item's list below; the returned
    // pointer lasts as long as that material.
    CWastCore* node = material->GetImpl().node.get();
    Fill(node->record.values, record);
    Fill(node->attributes, attributes);
    subItem->Materials().Add(std::move(material));
    return node;
}

// Only ownership moves: the project keeps its address, so node pointers returned earlier and the
// project pointer held by nodes stay good while the caller keeps the result. The modified state is
// cleared last, after all building steps.
std::unique_ptr<CBillProject> CProjectBuilder::Take() {
    std::unique_ptr<CBillProject> project = std::move(m_project);
    project->ClearModified();
    // Keeps `m_project` non-null, since the other methods use it unchecked.
    m_project = std::make_unique<CBillProject>();
    return project;
}

} // namespace refhost::model
