// The record tables of the wastage kinds: attribute names, value types and named accessors.
#pragma once

#include "refhost/model/CNamedValues.h"

#include <string>
#include <string_view>

namespace refhost::model {

// The element form of each kind: `Wastage kind="..."`, `RI`, `SRI`, a ration's adjustment item,
// a sub-item's installed `Material`.
enum class WastKind { Ration, Material, Equipment, Other, Entered, RcjRecord, DisRecord, Adjust };

enum class ValueType {
    Text,
    Number,
    Integer,
    Flag,      // present as "TRUE" when set, absent when clear
    Boolean,   // "TRUE" or "FALSE", always present
    TrueFalse, // "True" or "False", always present
    Offer,     // integer code of OfferTypeEnumToText
    EquipType, // integer code of EquipTypeEnumToText
};

// The named accessors of IWastNode, each reading one record value of a kind.
enum class Role {
    None,
    Id,
    ResType,
    Code,
    Name,
    Unit,
    Model,
    Quantity,
    Price,
    BudgetPrice,
    MarketPrice,
    ProviderType,
    Formula,
    UsesParentAmount,
    IsAuto,
    IsDeleted,
    MarkText,
    RemarkText,
    DisciplineName,
    PostileText,
    EquipType,
    Count
};

struct RecordField {
    const wchar_t* name;
    ValueType type;
    Role role;
};

struct KindSchema {
    WastKind kind;
    const wchar_t* kindText; // the `kind` attribute of a Wastage element, or the element name
    std::vector<RecordField> fields;
    CNameOrder order;
    const wchar_t* roleNames[static_cast<int>(Role::Count)] = {};
    std::string kindUtf8; // kindText as the file spells it
};

const KindSchema& GetKindSchema(WastKind kind);
// The kind of a `Wastage` element's `kind` text, as the file spells it; false for an unknown
// text.
bool WastKindFromUtf8(std::string_view text, WastKind& kind);

} // namespace refhost::model
