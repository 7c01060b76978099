// The record tables of the wastage kinds, in canonical attribute order.
#include "refhost/model/WastageSchema.h"

#include <array>

namespace refhost::model {
namespace {

using T = ValueType;
using R = Role;

// The part every ration, material, equipment and fee entry has.
const std::vector<RecordField> kCommon = {
    {L"ResType", T::Integer, R::ResType},
    {L"id", T::Integer, R::Id},
    {L"dm", T::Text, R::Code},
    {L"mc", T::Text, R::Name},
    {L"dw", T::Text, R::Unit},
    {L"bds", T::Text, R::Formula},
    {L"bj", T::Text, R::MarkText},
    {L"bz", T::Text, R::RemarkText},
    {L"zymc", T::Text, R::DisciplineName},
    {L"Postile", T::Text, R::PostileText},
    {L"isauto", T::Flag, R::IsAuto},
    {L"UseParentAmount", T::Flag, R::UsesParentAmount},
};

// Fields with R::None have no named accessor and are reached by name, as with GetRecordText. The
// table has no budget price, market price or provider field, but a ration inherits those accessors
// all the same, and they give 0.
const std::vector<RecordField> kRation = {
    {L"jsjsj", T::Flag, R::None},      {L"cdc", T::Flag, R::None},
    {L"l", T::Number, R::Quantity},    {L"tzd", T::Integer, R::None},
    {L"rgf", T::Number, R::None},      {L"Hsrgf", T::Number, R::None},
    {L"rgxs", T::Number, R::None},     {L"clf", T::Number, R::None},
    {L"Hsclf", T::Number, R::None},    {L"clxs", T::Number, R::None},
    {L"jc", T::Number, R::None},       {L"Hsjc", T::Number, R::None},
    {L"jxf", T::Number, R::None},      {L"Hsjxf", T::Number, R::None},
    {L"jxxs", T::Number, R::None},     {L"def", T::Number, R::None},
    {L"dexs", T::Number, R::None},     {L"zhgr", T::Number, R::None},
    {L"PhbList", T::Integer, R::None}, {L"zlx", T::Integer, R::None},
    {L"ratype", T::Integer, R::None},  {L"oi", T::Text, R::None},
    {L"rdt", T::Integer, R::None},     {L"mlsy", T::Text, R::None},
    {L"gznr", T::Text, R::None},       {L"Delete", T::Flag, R::IsDeleted},
    {L"isPump", T::Flag, R::None},     {L"isPreparation", T::Flag, R::None},
    {L"isConcrete", T::Flag, R::None}, {L"Price", T::Number, R::Price},
};

// `CostType` is plain text here, without a role, while the equipment table reads the same name as
// an equipment-type code.
const std::vector<RecordField> kMaterial = {
    {L"Model", T::Text, R::Model},         {L"BgtPrice", T::Number, R::BudgetPrice},
    {L"BgtPriceHs", T::Number, R::None},   {L"MktPrice", T::Number, R::MarketPrice},
    {L"MktPriceHs", T::Number, R::None},   {L"Ullage", T::Number, R::None},
    {L"Weight", T::Number, R::None},       {L"ProviderType", T::Offer, R::ProviderType},
    {L"CostType", T::Text, R::None},       {L"TranType", T::Text, R::None},
    {L"CharacterID", T::Integer, R::None}, {L"clYieldly", T::Text, R::None},
    {L"ExistSphnt", T::Flag, R::None},     {L"Delete", T::Flag, R::IsDeleted},
    {L"IsSend", T::Flag, R::None},         {L"IsSbCl", T::TrueFalse, R::None},
    {L"IsJzWl", T::TrueFalse, R::None},    {L"PriceOrigin", T::Text, R::None},
    {L"l", T::Number, R::Quantity},        {L"Price", T::Number, R::Price},
};

// No field has the budget price role, so GetBudgetPrice gives 0.0 for equipment. `CostType` is the
// one field in these tables behind GetEquipType.
const std::vector<RecordField> kEquipment = {
    {L"Model", T::Text, R::Model},
    {L"MktPrice", T::Number, R::MarketPrice},
    {L"MktPriceHs", T::Number, R::None},
    {L"TranRate", T::Number, R::None},
    {L"ProviderType", T::Offer, R::ProviderType},
    {L"CostType", T::EquipType, R::EquipType},
    {L"CharacterID", T::Integer, R::None},
    {L"clYieldly", T::Text, R::None},
    {L"Delete", T::Flag, R::IsDeleted},
    {L"IsJzWl", T::TrueFalse, R::None},
    {L"PriceOrigin", T::Text, R::None},
    {L"l", T::Number, R::Quantity},
    {L"Price", T::Number, R::Price},
};

// Added after the common part, this leaves GetModel empty and the budget and market prices at 0.0.
const std::vector<RecordField> kOther = {
    {L"l", T::Number, R::Quantity},
    {L"Price", T::Number, R::Price},
    {L"Delete", T::Flag, R::IsDeleted},
};

// Used without kCommon, so id, code, name and unit are listed again under this element's own
// spellings. `RcjType` serves GetResType and `clOffer` serves GetProviderType. No field has the
// price or deleted role: GetPrice gives 0.0 and IsDeleted gives false.
const std::vector<RecordField> kRcjRecord = {
    {L"id", T::Integer, R::Id},
    {L"l", T::Number, R::Quantity},
    {L"IsUnCalcPrice", T::Flag, R::None},
    {L"r", T::Flag, R::None},
    {L"modifyfield", T::Text, R::None},
    {L"code", T::Text, R::Code},
    {L"name", T::Text, R::Name},
    {L"unit", T::Text, R::Unit},
    {L"bgtPrice", T::Number, R::BudgetPrice},
    {L"HsbgtPrice", T::Number, R::None},
    {L"clOffer", T::Offer, R::ProviderType},
    {L"mktPrice", T::Number, R::MarketPrice},
    {L"HsmktPrice", T::Number, R::None},
    {L"ZjQdProjectLib", T::Text, R::None},
    {L"RcjType", T::Integer, R::ResType},
    {L"SubType", T::Text, R::None},
    {L"weight", T::Number, R::None},
    {L"Tag", T::Text, R::None},
    {L"IsSphnt", T::Integer, R::None},
    {L"chang", T::Text, R::None},
    {L"HsChang", T::Text, R::None},
    {L"RgType", T::Text, R::None},
    {L"ClYieldly", T::Text, R::None},
    {L"Split", T::Boolean, R::None},
    {L"IsQxBcRcj", T::Boolean, R::None},
    {L"JxYlf", T::Number, R::None},
    {L"iszgj", T::Boolean, R::None},
    {L"PriceOrigin", T::Text, R::None},
};

// Also complete without kCommon: `DisType` serves GetResType and `Provider` serves
// GetProviderType. As with `RI`, there is no price or deleted role.
const std::vector<RecordField> kDisRecord = {
    {L"id", T::Integer, R::Id},
    {L"DisType", T::Integer, R::ResType},
    {L"Code", T::Text, R::Code},
    {L"Name", T::Text, R::Name},
    {L"l", T::Number, R::Quantity},
    {L"Unit", T::Text, R::Unit},
    {L"MktPrice", T::Number, R::MarketPrice},
    {L"BgtPrice", T::Number, R::BudgetPrice},
    {L"Change", T::Text, R::None},
    {L"HsChange", T::Text, R::None},
    {L"Provider", T::Offer, R::ProviderType},
    {L"Ullage", T::Number, R::None},
    {L"iszgj", T::Boolean, R::None},
    {L"PriceOrigin", T::Text, R::None},
};

// No field has a role, so an adjustment is read by attribute name alone. The modulus values are
// typed as text; a caller who wants a number asks for it with GetRecordNumber.
const std::vector<RecordField> kAdjust = {
    {L"Condition", T::Text, R::None}, {L"Type", T::Text, R::None},
    {L"RgModulus", T::Text, R::None}, {L"JxModulus", T::Text, R::None},
    {L"ClModulus", T::Text, R::None}, {L"XhlModulus", T::Text, R::None},
    {L"RcjCode", T::Text, R::None},   {L"Check", T::Boolean, R::None},
};

// Keeps `a` before `b`, which sets the canonical order. Duplicates are not merged: `l`, `Price`
// and `Delete` are in both the ration and the material table, so the entered kind lists them twice
// among its 62 fields.
std::vector<RecordField> Join(const std::vector<RecordField>& a,
                              const std::vector<RecordField>& b) {
    std::vector<RecordField> joined = a;
    joined.insert(joined.end(), b.begin(), b.end());
    return joined;
}

// Builds the field list, the name order and the role lookup of one kind in one go. The lookup
// stores pointers to the names, which are string literals and so outlive any copy or move of the
// schema.
KindSchema Make(WastKind kind, const wchar_t* text, std::vector<RecordField> fields) {
    // `fields` is moved from here, so the loop below has to read `schema.fields`. The `{}` for the
    // role names sets them all to null, and the accessors rely on null to see that a kind lacks a
    // role.
    KindSchema schema{kind, text, std::move(fields), CNameOrder(), {}, {}};
    std::vector<CString> names;
    for (const RecordField& field : schema.fields) {
        names.emplace_back(field.name);
        // Many fields have Role::None, and its slot must stay null. For a material, `l` puts its
        // name in the Quantity slot, and GetQuantity then reads `l`. If two fields share a role
        // the later one wins; in the entered table such pairs have the same name, so the result
        // does not change.
        if (field.role != Role::None) {
            schema.roleNames[static_cast<int>(field.role)] = field.name;
        }
    }
    schema.order = CNameOrder(names);
    // Converted once here, so that each kind text read from a file can be compared without a
    // conversion.
    schema.kindUtf8 = CString(text).ToUtf8();
    return schema;
}

// Built on the first call and shared from then on. The entries must stand in the order of
// WastKind, because GetKindSchema uses the enum value as the index. That first call must come
// after the tables above are initialized, so not from a static initializer in another source file.
const std::array<KindSchema, 8>& Schemas() {
    static const std::array<KindSchema, 8> schemas = {
        Make(WastKind::Ration, L"ration", Join(kCommon, kRation)),
        Make(WastKind::Material, L"material", Join(kCommon, kMaterial)),
        Make(WastKind::Equipment, L"equipment", Join(kCommon, kEquipment)),
        Make(WastKind::Other, L"other", Join(kCommon, kOther)),
        // An entered `WRN` keeps its record as the entry document wrote it.
        Make(WastKind::Entered, L"entered", Join(kCommon, Join(kRation, kMaterial))),
        Make(WastKind::RcjRecord, L"RI", kRcjRecord),
        Make(WastKind::DisRecord, L"SRI", kDisRecord),
        Make(WastKind::Adjust, L"Adjust", kAdjust),
    };
    return schemas;
}

} // namespace

const KindSchema& GetKindSchema(WastKind kind) {
    // No range check: `kind` must be one of the enumerators. The reference stays valid for the
    // rest of the run, as the array is static and is not changed.
    return Schemas()[static_cast<std::size_t>(kind)];
}

// The match is exact, so "ration" is found and "Ration" is not. On false, `kind` keeps the value
// the caller gave it.
bool WastKindFromUtf8(std::string_view text, WastKind& kind) {
    for (const KindSchema& schema : Schemas()) {
        // From here on the texts are element names and not `kind` values, so "RI" gives false.
        // This relies on the `Wastage` kinds standing before RcjRecord in the array; a new one
        // placed after it would not be found.
        if (schema.kind == WastKind::RcjRecord) {
            break;
        }
        if (text == schema.kindUtf8) {
            kind = schema.kind;
            return true;
        }
    }
    return false;
}

} // namespace refhost::model
