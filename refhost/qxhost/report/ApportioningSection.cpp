// What apportioning has done with each unconverted sub-item, and where it went.
#include "../CHostSession.h"
#include "ReportSections.h"
#include "ReportTexts.h"
#include "model/IGroupwareComponent.h"
#include "model/ISubGroupwareItem.h"
#include "refhost/model/AllocationAmounts.h"
#include "refhost/model/CBillProject.h"
#include "refhost/model/ModelTexts.h"

#include <algorithm>

namespace refhost::qxhost {

namespace {

using namespace report;
using BillGroupwareLib::ISubGroupwareItem;

// Fills one table with a row for each sub-item of the bill's unconverted components and adds its
// counts to the report. AddApportioningSection walks the components, and ForEachSubItem hands it
// the sub-items that exist, passing over a missing list or a null entry. For each sub-item it
// compares the required with the apportioned amount. Destinations then searches the other way,
// through the bill components, for the places that recorded this sub-item's identifier. The table
// is appended to the report at the end, so the order in which sections run decides the order of
// tables.
template <class TVisit> void ForEachSubItem(const IGroupwareComponent& component, TVisit visit) {
    const auto* items = component.GetSubItems();
    for (int i = 0; items && i < items->GetCount(); ++i) {
        if (const ISubGroupwareItem* item = items->GetAt(i)) {
            visit(*item);
        }
    }
}

CString Identifier(const ISubGroupwareItem& item) {
    CString id;
    item.GetParam(model::kSubItemId, id);
    return id;
}

// The category stands alone when the component has no name, without a trailing space.
std::string ComponentName(const IGroupwareComponent& component) {
    const std::string name = Utf8(component.GetName());
    return Utf8(component.GetCategory()) + (name.empty() ? "" : " " + name);
}

// "BILL COMPONENT / SUB-ITEM = AMOUNT" for each bill sub-item that took part of the identifier.
std::string Destinations(const model::CBillProject& bill, const CString& id) {
    std::string text;
    // A sub-item without an identifier has no destinations. Without this return it would match
    // every allocation entry whose own identifier is empty.
    if (id.IsEmpty()) {
        return text;
    }
    for (const IGroupwareComponent* component : bill.GetBillComponents()) {
        ForEachSubItem(*component, [&](const ISubGroupwareItem& item) {
            // One bill sub-item can hold parts of several unconverted ones, so each pair of
            // identifier and amount is compared, and each match adds its own text.
            for (const auto& [moved, amount] : model::AllocationDetail(item)) {
                if (moved == id) {
                    text += (text.empty() ? "" : "; ") + Utf8(component->GetName()) + " / " +
                            Utf8(item.GetName()) + " = " + std::to_string(amount);
                }
            }
        });
    }
    return text;
}

} // namespace

namespace {

// Pits for a cap; else bases, or strings for a sub-item counted by "串数" alone.
const char* CountedIn(const ISubGroupwareItem& item, bool cap) {
    CString value;
    if (cap) {
        return kPits;
    }
    return !item.GetParam(model::kBaseCount, value) && item.GetParam(model::kStringCount, value)
               ? kStrings
               : kBases;
}

} // namespace

void AddApportioningSection(const CReportInput& input, CCarryOverReport& report) {
    CReportTable table(kApportioningTable.id, kApportioningTable.title,
                       {{kComponent, ECellKind::Text},
                        {kSubItem, ECellKind::Text},
                        {kType, ECellKind::Text},
                        {kCountedIn, ECellKind::Text},
                        {kRequired, ECellKind::Count},
                        {kApportioned, ECellKind::Count},
                        {kRemaining, ECellKind::Count},
                        {kFinished, ECellKind::Text},
                        {kDetail, ECellKind::Text}});
    for (const IGroupwareComponent* component : input.bill.GetUnconvertedComponents()) {
        const bool cap = component->GetCategory() == model::kProtectiveCap;
        bool left = false;
        ForEachSubItem(*component, [&](const ISubGroupwareItem& item) {
            const model::AllocationCount required = model::RequiredAmount(*component, item);
            const model::AllocationCount apportioned = model::AllocatedAmount(item);
            const model::AllocationCount remaining =
                std::max<model::AllocationCount>(model::CountMinus(required, apportioned), 0);
            CString finished;
            item.GetParam(kAllocationFinished, finished);
            ++report.subItems;
            if (remaining > 0) {
                ++report.subItemsLeft;
                left = true;
            }
            table.AddRow({ComponentName(*component), Utf8(item.GetName()),
                          Utf8(item.GetComponentType()), CountedIn(item, cap), required,
                          apportioned, remaining, finished == kFinishedValue ? kYes : "",
                          Destinations(input.bill, Identifier(item))});
        });
        report.componentsLeft += left ? 1 : 0;
    }
    report.tables.push_back(std::move(table));
}

} // namespace refhost::qxhost
