// Entering resource records into bill items and taking them out again.
#include "refhost/model/ResourceEntry.h"

#include "orvane/CStringToolkit.h"
#include "orvane/CXmlDocument.h"
#include "refhost/model/CQuantityFormula.h"
#include "refhost/model/ProjectNodes.h"
#include "refhost/model/ProjectXml.h"

#include <unordered_set>

namespace refhost::model {

namespace {

constexpr const wchar_t* kEntryRoot = L"GsWastage";
constexpr const wchar_t* kEntryRecord = L"WRN";

constexpr const wchar_t* kQuantity = L"l";
constexpr const wchar_t* kFormula = L"bds";

// A record without its quantity (a material or equipment carries only its formula) is entered
// with the formula's value; a formula that is no arithmetic stays as it is, without a quantity.
void EnterQuantity(orvane::access::CXmlElement& element) {
    if (element.HasAttr(kQuantity) || !element.HasAttr(kFormula)) {
        return;
    }
    if (const auto value = CQuantityFormula::Evaluate(element.GetAttrValue(kFormula))) {
        element.SetAttrValue(kQuantity, orvane::commkit::CStringToolkit::DblToStr(*value));
    }
}

void SetError(CString* error, const CString& text) {
    if (error) {
        *error = text;
    }
}

} // namespace

bool EnterResources(ZjQdProjectLib::IItemBillNode* item, const CString& documentText,
                    std::vector<ZjQdProjectLib::IWastNode*>& entered, CString* error) {
    auto* bill = dynamic_cast<CItemBillNode*>(item);
    if (!bill) {
        SetError(error, L"there is no bill item to enter into");
        return false;
    }
    orvane::access::CXmlDocument document;
    CString parseError;
    if (!document.LoadXml(documentText, &parseError) || !document.HasElementRoot()) {
        SetError(error, L"the resource document does not parse: " + parseError);
        return false;
    }
    orvane::access::CXmlElement root = document.GetElementRoot();
    if (root.GetElementName() != kEntryRoot) {
        SetError(error, L"the resource document's root is not GsWastage");
        return false;
    }
    std::vector<std::unique_ptr<CWastCore>> nodes;
    CXmlReadContext context;
    context.sink = bill->Sink();
    for (const orvane::access::CXmlElement& child : root.GetChildElements()) {
        if (child.GetElementName() != kEntryRecord) {
            continue;
        }
        // Read as an entered Wastage element: the record's attributes and children as given.
        orvane::access::CXmlDocument wrapper;
        orvane::access::CXmlElement element = wrapper.GetElementRoot();
        element.CopyFrom(child);
        element.SetElementName(L"Wastage");
        element.SetAttrValue(L"kind", L"entered");
        EnterQuantity(element);
        auto node = ReadWastage(element, 2, context, bill);
        if (!node) {
            SetError(error, L"a resource record cannot be entered: " + context.error);
            return false;
        }
        nodes.push_back(std::move(node));
    }
    if (nodes.empty()) {
        SetError(error, L"the resource document holds no WRN record");
        return false;
    }
    for (auto& node : nodes) {
        entered.push_back(node->Node());
        bill->wastage.Add(std::move(node));
    }
    NotifyChanged(bill->Sink());
    return true;
}

int RemoveEnteredResources(ZjQdProjectLib::IItemBillNode* item,
                           const std::vector<ZjQdProjectLib::IWastNode*>& entries) {
    auto* bill = dynamic_cast<CItemBillNode*>(item);
    if (!bill) {
        return 0;
    }
    // One pass over the bill item's entries, however many are taken back.
    std::unordered_set<const CWastCore*> taken;
    for (ZjQdProjectLib::IWastNode* entry : entries) {
        const CWastCore* core = CoreOf(entry);
        if (core && core->Kind() == WastKind::Entered) {
            taken.insert(core);
        }
    }
    const int removed =
        bill->wastage.RemoveIf([&](const CWastCore& node) { return taken.count(&node) > 0; });
    if (removed > 0) {
        NotifyChanged(bill->Sink());
    }
    return removed;
}

} // namespace refhost::model
