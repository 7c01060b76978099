// Apportioning: a tick moves all it can take, an untick takes back exactly what was moved.
#include "refhost/model/CUnConvAllocator.h"

#include "model/IGroupwareComponent.h"
#include "model/ISubGroupwareItem.h"
#include "orvane/CStringToolkit.h"
#include "refhost/model/CBillProject.h"
#include "refhost/model/ModelTexts.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace refhost::model {

using BillGroupwareLib::ISubGroupwareItem;
using orvane::commkit::CStringToolkit;

namespace {

// The first present parameter of `names`, its name and integer value.
template <std::size_t N>
bool FirstParam(const ISubGroupwareItem* item, const wchar_t* const (&names)[N], CString& name,
                int& value) {
    for (const wchar_t* candidate : names) {
        CString text;
        if (item->GetParam(candidate, text)) {
            name = candidate;
            value = CStringToolkit::StrToIntW(text);
            return true;
        }
    }
    return false;
}

template <std::size_t N>
int ParamValue(const ISubGroupwareItem* item, const wchar_t* const (&names)[N]) {
    CString name;
    int value = 0;
    FirstParam(item, names, name, value);
    return value;
}

int AllocatedCount(const ISubGroupwareItem* item) {
    CString text;
    return item->GetParam(kAllocatedCount, text) ? CStringToolkit::StrToIntW(text) : 0;
}

CString Identifier(const ISubGroupwareItem* item) {
    CString id;
    item->GetParam(kSubItemId, id);
    return id;
}

bool IsProtectiveCap(const IGroupwareComponent* component) {
    return component && component->GetCategory() == kProtectiveCap;
}

// The words of a ";" list, empty words dropped.
std::vector<CString> Words(const CString& text) {
    std::vector<CString> words;
    const int last = CStringToolkit::CountWord(text, L';');
    for (int i = 0; i <= last; ++i) {
        CString word = CStringToolkit::ReadWord(text, i, L';');
        if (!word.IsEmpty()) {
            words.push_back(word);
        }
    }
    return words;
}

CString Join(const std::vector<CString>& words) {
    CString text;
    for (const CString& word : words) {
        if (!text.IsEmpty()) {
            text += L';';
        }
        text += word;
    }
    return text;
}

// "identifier=amount" pairs of a bill sub-item.
std::vector<std::pair<CString, int>> ReadDetail(const ISubGroupwareItem* item) {
    std::vector<std::pair<CString, int>> detail;
    for (const CString& word : Words(item->GetAttribute(kAllocationDetail, L""))) {
        const int equals = word.ReverseFind(L'=');
        if (equals > 0) {
            detail.emplace_back(word.Left(equals), CStringToolkit::StrToIntW(word.Mid(equals + 1)));
        }
    }
    return detail;
}

void WriteDetail(ISubGroupwareItem* item, const std::vector<std::pair<CString, int>>& detail) {
    std::vector<CString> words;
    for (const auto& [id, amount] : detail) {
        words.push_back(id + L"=" + CStringToolkit::IntToStr(amount));
    }
    item->SetAttribute(kAllocationDetail, Join(words));
}

void AddToParam(ISubGroupwareItem* item, const CString& name, int delta) {
    CString text;
    const int value = item->GetParam(name, text) ? CStringToolkit::StrToIntW(text) : 0;
    item->SetParam(name, CStringToolkit::IntToStr(value + delta), true);
}

} // namespace

void CUnConvAllocator::FindCandidateBillComponents(IGroupwareComponent* unconverted,
                                                   std::vector<IGroupwareComponent*>& result) {
    IGsToBillConvertContext* context = m_service.GetConvertContext();
    auto* project = context ? dynamic_cast<CBillProject*>(context->GetBillProject()) : nullptr;
    if (!unconverted || !project) {
        return;
    }
    for (IGroupwareComponent* component : project->GetBillComponents()) {
        if (component->GetCategory() == unconverted->GetCategory()) {
            result.push_back(component);
        }
    }
}

void CUnConvAllocator::FindAllocatableBillSubItems(IGroupwareComponent* unconverted,
                                                   ISubGroupwareItem* subItem,
                                                   IGroupwareComponent* billCopy,
                                                   std::vector<ISubGroupwareItem*>& result) {
    if (!unconverted || !subItem || !billCopy) {
        return;
    }
    auto* items = billCopy->GetSubItems();
    for (int i = 0; i < items->GetCount(); ++i) {
        ISubGroupwareItem* item = items->GetAt(i);
        CString name;
        int value = 0;
        if (item && FirstParam(item, kBillBaseNames, name, value)) {
            result.push_back(item);
        }
    }
}

bool CUnConvAllocator::AllocateToBillSubItem(IGroupwareComponent* unconverted,
                                             ISubGroupwareItem* subItem,
                                             const std::vector<IGroupwareComponent*>& tabCopies,
                                             ISubGroupwareItem* billSubItem,
                                             std::vector<ISubGroupwareItem*>& offered) {
    (void)tabCopies;
    (void)offered;
    if (!unconverted || !subItem || !billSubItem) {
        return false;
    }
    const CString id = Identifier(subItem);
    CString billBaseName;
    int billBase = 0;
    if (id.IsEmpty() || !FirstParam(billSubItem, kBillBaseNames, billBaseName, billBase)) {
        return false;
    }
    const bool cap = IsProtectiveCap(unconverted);
    int required = ParamValue(subItem, kUnconvertedBaseNames);
    if (cap) {
        required *= ParamValue(subItem, kPerBaseNames);
    }
    const int remaining = required - AllocatedCount(subItem);
    if (remaining <= 0) {
        return false;
    }
    int bases = remaining;
    int moved = remaining;
    if (cap) {
        const int pitsPerBase = ParamValue(billSubItem, kPerBaseNames);
        if (pitsPerBase < 1) {
            return false;
        }
        bases = remaining / pitsPerBase;
        moved = bases * pitsPerBase;
    }
    if (moved <= 0) {
        return false;
    }
    AddToParam(subItem, kAllocatedCount, moved);
    AddToParam(billSubItem, billBaseName, bases);
    std::vector<CString> set = Words(billSubItem->GetAttribute(kAllocatedSet, L""));
    if (std::find(set.begin(), set.end(), id) == set.end()) {
        set.push_back(id);
        billSubItem->SetAttribute(kAllocatedSet, Join(set));
    }
    auto detail = ReadDetail(billSubItem);
    auto entry = std::find_if(detail.begin(), detail.end(),
                              [&](const auto& pair) { return pair.first == id; });
    if (entry == detail.end()) {
        detail.emplace_back(id, moved);
    } else {
        entry->second += moved;
    }
    WriteDetail(billSubItem, detail);
    return true;
}

bool CUnConvAllocator::DeallocateFromBillSubItem(
    IGroupwareComponent* unconverted, ISubGroupwareItem* subItem, ISubGroupwareItem* billSubItem,
    std::vector<IGroupwareComponent*>& offeredComponents) {
    (void)offeredComponents;
    if (!unconverted || !subItem || !billSubItem) {
        return false;
    }
    const CString id = Identifier(subItem);
    auto detail = ReadDetail(billSubItem);
    auto entry = std::find_if(detail.begin(), detail.end(),
                              [&](const auto& pair) { return pair.first == id; });
    if (id.IsEmpty() || entry == detail.end()) {
        return false;
    }
    const int moved = entry->second;
    int bases = moved;
    if (IsProtectiveCap(unconverted)) {
        const int pitsPerBase = ParamValue(billSubItem, kPerBaseNames);
        bases = pitsPerBase > 0 ? moved / pitsPerBase : 0;
    }
    CString billBaseName;
    int billBase = 0;
    if (FirstParam(billSubItem, kBillBaseNames, billBaseName, billBase)) {
        AddToParam(billSubItem, billBaseName, -bases);
    }
    // Never below what is left: an amount the sub-item no longer holds is not taken twice.
    AddToParam(subItem, kAllocatedCount, -std::min(moved, AllocatedCount(subItem)));
    std::vector<CString> set = Words(billSubItem->GetAttribute(kAllocatedSet, L""));
    std::erase(set, id);
    billSubItem->SetAttribute(kAllocatedSet, Join(set));
    detail.erase(entry);
    WriteDetail(billSubItem, detail);
    return true;
}

} // namespace refhost::model
