// The record tables of the resource-input document, each walked by one loop.
#include "CGsWastageRecordWriter.h"

#include "model/CPrjInfoToolkit.h"
#include "model/EnumTexts.h"
#include "model/IWastNode.h"
#include "model/NodeLists.h"
#include "orvane/CStringToolkit.h"
#include "orvane/CXmlElement.h"
#include "orvane/DataConvert.h"

using orvane::access::CXmlElement;
using orvane::commkit::CStringToolkit;
using orvane::commkit::DataConvert;
using ZjQdProjectLib::IWastNode;

namespace {

// Writes a wastage node as a tree of XML elements, driven by tables that pair each attribute with
// a value source and a text form. WriteRecord picks the writer by the node's runtime class; that
// writer applies the common table, then its own, and goes on to the nested records. WriteFields
// passes each table row to WriteField, which chooses one of the four readers of CRecordSource from
// the row's form. A new attribute therefore usually needs only a table row, provided that its
// source suits its form.
constexpr wchar_t kRecordElement[] = L"WRN";
constexpr wchar_t kAdjustmentsElement[] = L"RatAdjustXs";
constexpr wchar_t kResourceElement[] = L"RI";
constexpr wchar_t kSubRecordElement[] = L"SRI";
// Placeholder inside a formula, which FormulaText replaces with the parent's amount.
constexpr wchar_t kParentAmountToken[] = L"父级量";
// Used by Form::RecordFlag alone; the Flag form goes through Bool2Text instead, so the two spell a
// set flag differently.
constexpr wchar_t kRecordFlagOn[] = L"1";
// Form::TrueFalse writes these fixed spellings itself rather than taking the text of Bool2Text.
constexpr wchar_t kTrueText[] = L"True";
constexpr wchar_t kFalseText[] = L"False";

// Where a value comes from: a named accessor of the node, or a record value by its name.
enum class Source {
    // Read by name through IWastRecord, in the default branch of whichever reader the form
    // selects.
    Record,
    NodeAttribute, // a text attribute of the node (IBillNode::GetAttribute)
    ResType,
    Id,
    Code,
    Name,
    Unit,
    Formula,
    Mark,
    Remark,
    Discipline,
    Postile,
    Model,
    Quantity,
    BudgetPrice,
    MarketPrice,
    ProviderType,
    EquipType,
    IsAuto,
    Deleted,
};

// How a value is written.
enum class Form {
    Text,           // always
    TextIfNotEmpty, // only when not empty
    Number,         // Float2Text, precision -1
    Integer,        // IntToStr
    LongInteger,    // Long2Text
    PositiveShort,  // Long2Text of the short value, only when greater than 0
    Flag,           // "TRUE" only when set
    RecordFlag,     // "1" only when set
    Boolean,        // Bool2Text, always
    TrueFalse,      // "True" or "False", always
    OfferText,      // OfferTypeEnumToText
    EquipTypeText,  // EquipTypeEnumToText
};

// One attribute of an element. The form decides which reader runs, and a source that this reader
// does not list falls through to a record value looked up by name. Quantity with Number calls
// GetQuantity, for example, but Quantity with Text would read the record text called "l".
struct CField {
    const wchar_t* attribute;
    Source source;
    Form form;
    const wchar_t* name =
        nullptr; // the record value or node attribute read, when not the attribute
};

// Written first for rations, materials and equipment alike, nested materials included. Resources
// and sub-records do not get this table, so theirs repeat the code, name and unit.
constexpr CField kCommonFields[] = {
    {L"ResType", Source::ResType, Form::Integer},
    {L"id", Source::Id, Form::LongInteger},
    {L"dm", Source::Code, Form::Text},
    {L"mc", Source::Name, Form::Text},
    {L"dw", Source::Unit, Form::Text},
    {L"bds", Source::Formula, Form::Text},
    {L"bj", Source::Mark, Form::Text},
    {L"bz", Source::Remark, Form::Text},
    {L"zymc", Source::Discipline, Form::Text},
    {L"Postile", Source::Postile, Form::Text},
    {L"isauto", Source::IsAuto, Form::Flag},
};

// Here "postile" stands beside the "Postile" of the common table. XML attribute names are
// case-sensitive, so a ration carries both, filled from the same accessor.
constexpr CField kRationFields[] = {
    {L"jsjsj", Source::Record, Form::Flag},      {L"cdc", Source::Record, Form::Flag},
    {L"l", Source::Quantity, Form::Number},      {L"tzd", Source::Record, Form::Integer},
    {L"rgf", Source::Record, Form::Number},      {L"Hsrgf", Source::Record, Form::Number},
    {L"rgxs", Source::Record, Form::Number},     {L"clf", Source::Record, Form::Number},
    {L"Hsclf", Source::Record, Form::Number},    {L"clxs", Source::Record, Form::Number},
    {L"jc", Source::Record, Form::Number},       {L"Hsjc", Source::Record, Form::Number},
    {L"jxf", Source::Record, Form::Number},      {L"Hsjxf", Source::Record, Form::Number},
    {L"jxxs", Source::Record, Form::Number},     {L"def", Source::Record, Form::Number},
    {L"dexs", Source::Record, Form::Number},     {L"zhgr", Source::Record, Form::Number},
    {L"PhbList", Source::Record, Form::Integer}, {L"zlx", Source::Record, Form::Integer},
    {L"ratype", Source::Record, Form::Integer},  {L"oi", Source::Record, Form::Text},
    {L"rdt", Source::Record, Form::Integer},     {L"mlsy", Source::Record, Form::Text},
    {L"gznr", Source::Record, Form::Text},       {L"Delete", Source::Deleted, Form::Flag},
    {L"isPump", Source::Record, Form::Flag},     {L"isPreparation", Source::Record, Form::Flag},
    {L"isConcrete", Source::Record, Form::Flag}, {L"postile", Source::Postile, Form::Text},
};

// Adjustment items are written without a node, so the rows here must keep to Source::Record; a
// source with a named accessor would dereference null. The modulus values are passed on as text,
// without number formatting.
constexpr CField kAdjustmentFields[] = {
    {L"Condition", Source::Record, Form::Text}, {L"Type", Source::Record, Form::Text},
    {L"RgModulus", Source::Record, Form::Text}, {L"JxModulus", Source::Record, Form::Text},
    {L"ClModulus", Source::Record, Form::Text}, {L"XhlModulus", Source::Record, Form::Text},
    {L"RcjCode", Source::Record, Form::Text},   {L"Check", Source::Record, Form::Boolean},
};

// Serves both the child resources of a ration and those of its second list. WriteCommon is not
// called for them, so no id is written.
constexpr CField kResourceFields[] = {
    {L"l", Source::Quantity, Form::Number},
    {L"IsUnCalcPrice", Source::Record, Form::Flag},
    {L"r", Source::Record, Form::RecordFlag},
    {L"modifyfield", Source::Record, Form::TextIfNotEmpty},
    {L"code", Source::Code, Form::Text},
    {L"name", Source::Name, Form::Text},
    {L"unit", Source::Unit, Form::Text},
    {L"bgtPrice", Source::BudgetPrice, Form::Number},
    {L"HsbgtPrice", Source::Record, Form::Number},
    {L"clOffer", Source::ProviderType, Form::OfferText},
    {L"mktPrice", Source::MarketPrice, Form::Number},
    {L"HsmktPrice", Source::Record, Form::Number},
    {L"ZjQdProjectLib", Source::Record, Form::Text},
    {L"RcjType", Source::ResType, Form::Integer},
    {L"SubType", Source::Record, Form::Text},
    {L"weight", Source::Record, Form::Number},
    {L"Tag", Source::Record, Form::Text},
    {L"IsSphnt", Source::Record, Form::Integer},
    {L"chang", Source::Record, Form::Text},
    {L"HsChang", Source::Record, Form::Text},
    {L"RgType", Source::Record, Form::Text},
    {L"ClYieldly", Source::Record, Form::Text},
    {L"Split", Source::Record, Form::Boolean},
    {L"IsQxBcRcj", Source::Record, Form::Boolean},
    {L"JxYlf", Source::Record, Form::Number},
    {L"iszgj", Source::Record, Form::Boolean},
    {L"PriceOrigin", Source::Record, Form::Text},
};

// The resource type goes out as "DisType" here, whereas the resource table calls it "RcjType" and
// the common table "ResType".
constexpr CField kSubRecordFields[] = {
    {L"DisType", Source::ResType, Form::LongInteger},
    {L"Code", Source::Code, Form::Text},
    {L"Name", Source::Name, Form::Text},
    {L"l", Source::Quantity, Form::Number},
    {L"Unit", Source::Unit, Form::Text},
    {L"MktPrice", Source::MarketPrice, Form::Number},
    {L"BgtPrice", Source::BudgetPrice, Form::Number},
    {L"Change", Source::Record, Form::Text},
    {L"HsChange", Source::Record, Form::Text},
    {L"Provider", Source::ProviderType, Form::OfferText},
    {L"Ullage", Source::Record, Form::Number},
    {L"iszgj", Source::Record, Form::Boolean},
    {L"PriceOrigin", Source::Record, Form::Text},
};

// The last five rows read node attributes whose names differ from the XML ones: "WireWeight" takes
// its text from "lineweight". They are left out when that text is empty.
constexpr CField kMaterialFields[] = {
    {L"Model", Source::Model, Form::Text},
    {L"BgtPrice", Source::BudgetPrice, Form::Number},
    {L"BgtPriceHs", Source::Record, Form::Number},
    {L"MktPrice", Source::MarketPrice, Form::Number},
    {L"MktPriceHs", Source::Record, Form::Number},
    {L"Ullage", Source::Record, Form::Number},
    {L"Weight", Source::Record, Form::Number},
    {L"ProviderType", Source::ProviderType, Form::OfferText},
    {L"CostType", Source::Record, Form::Text},
    {L"TranType", Source::Record, Form::Text},
    {L"CharacterID", Source::Record, Form::PositiveShort},
    {L"clYieldly", Source::Record, Form::TextIfNotEmpty},
    {L"ExistSphnt", Source::Record, Form::Flag},
    {L"Delete", Source::Deleted, Form::Flag},
    {L"IsSend", Source::Record, Form::Flag},
    {L"IsSbCl", Source::Record, Form::TrueFalse},
    {L"IsJzWl", Source::Record, Form::TrueFalse},
    {L"PriceOrigin", Source::Record, Form::Text},
    {L"MakeLength", Source::NodeAttribute, Form::TextIfNotEmpty, L"makelength"},
    {L"WireWeight", Source::NodeAttribute, Form::TextIfNotEmpty, L"lineweight"},
    {L"SectionArea", Source::NodeAttribute, Form::TextIfNotEmpty, L"sectionarea"},
    {L"OutRadius", Source::NodeAttribute, Form::TextIfNotEmpty, L"outradius"},
    {L"mjz", Source::NodeAttribute, Form::TextIfNotEmpty, L"everyweight"},
};

// "CostType" comes from the equipment type code turned into text, unlike the material table, where
// the same attribute is a record text.
constexpr CField kEquipmentFields[] = {
    {L"Model", Source::Model, Form::Text},
    {L"MktPrice", Source::MarketPrice, Form::Number},
    {L"MktPriceHs", Source::Record, Form::Number},
    {L"TranRate", Source::Record, Form::Number},
    {L"ProviderType", Source::ProviderType, Form::OfferText},
    {L"CostType", Source::EquipType, Form::EquipTypeText},
    {L"CharacterID", Source::Record, Form::PositiveShort},
    {L"clYieldly", Source::Record, Form::TextIfNotEmpty},
    {L"Delete", Source::Deleted, Form::Flag},
    {L"IsJzWl", Source::Record, Form::TrueFalse},
    {L"PriceOrigin", Source::Record, Form::Text},
};

// Gives the lookup name, which is the XML name unless the row overrides it: "Ullage" is read as
// "Ullage", but "mjz" as "everyweight".
const wchar_t* RecordName(const CField& field) {
    return field.name ? field.name : field.attribute;
}

// Works on a local copy, so the node keeps its placeholder. If the amount converts to "3.5", the
// formula "父级量*2" is written as "3.5*2". Formulas of nodes that do not use the parent amount pass
// through unchanged.
CString FormulaText(const IWastNode& node) {
    CString formula = node.GetFormula();
    if (node.UsesParentAmount()) {
        // The toolkit call takes a non-const node, hence the const_cast on a node that the writer
        // otherwise treats as read-only.
        const double amount =
            bill::toolkit::CPrjInfoToolkit::GetParentAmount(const_cast<IWastNode*>(&node));
        formula.Replace(kParentAmountToken, CStringToolkit::DblToStr(amount));
    }
    return formula;
}

// Values of a record: nodes and adjustment items alike are read through IWastRecord; only
// nodes have named accessors and text attributes.
struct CRecordSource {
    // Borrowed like the node pointer: a source is built as a temporary for one WriteFields call
    // and must not outlive the record.
    const ZjQdProjectLib::IWastRecord& record;
    // The same object as record when a node is written, null for an adjustment item. With null,
    // only Record and NodeAttribute sources may be used.
    const IWastNode* node;

    CString Text(const CField& field) const {
        switch (field.source) {
        case Source::NodeAttribute:
            return node ? node->GetAttribute(RecordName(field)) : CString();
        case Source::Code:
            return node->GetCode();
        case Source::Name:
            return node->GetName();
        case Source::Unit:
            return node->GetUnit();
        case Source::Formula:
            return FormulaText(*node);
        case Source::Mark:
            return node->GetMarkText();
        case Source::Remark:
            return node->GetRemarkText();
        case Source::Discipline:
            return node->GetDisciplineName();
        case Source::Postile:
            return node->GetPostileText();
        case Source::Model:
            return node->GetModel();
        default:
            return record.GetRecordText(RecordName(field));
        }
    }
    double Number(const CField& field) const {
        switch (field.source) {
        case Source::Quantity:
            return node->GetQuantity();
        case Source::BudgetPrice:
            return node->GetBudgetPrice();
        case Source::MarketPrice:
            return node->GetMarketPrice();
        default:
            return record.GetRecordNumber(RecordName(field));
        }
    }
    std::int64_t Integer(const CField& field) const {
        switch (field.source) {
        case Source::ResType:
            return node->GetResType();
        case Source::Id:
            return node->GetId();
        case Source::ProviderType:
            return node->GetProviderType();
        case Source::EquipType: {
            const auto* equipment = dynamic_cast<const ZjQdProjectLib::IWastEquipNode*>(node);
            return equipment ? equipment->GetEquipType() : 0;
        }
        default:
            return record.GetRecordInteger(RecordName(field));
        }
    }
    bool Flag(const CField& field) const {
        switch (field.source) {
        case Source::IsAuto:
            return node->IsAuto();
        case Source::Deleted:
            return node->IsDeleted();
        default:
            return record.GetRecordFlag(RecordName(field));
        }
    }
};

// Each form ends in at most one attribute. The conditional forms leave the attribute out
// altogether, so for them a reader of the document has to take absence as empty, not positive or
// not set.
void WriteField(CXmlElement& element, const CRecordSource& source, const CField& field) {
    const wchar_t* name = field.attribute;
    switch (field.form) {
    case Form::Text:
        element.SetAttrValue(name, source.Text(field));
        return;
    case Form::TextIfNotEmpty:
        if (const CString text = source.Text(field); !text.IsEmpty()) {
            element.SetAttrValue(name, text);
        }
        return;
    case Form::Number:
        element.SetAttrValue(name, DataConvert::Float2Text(source.Number(field), -1, false));
        return;
    case Form::Integer:
        element.SetAttrValue(name,
                             CStringToolkit::IntToStr(static_cast<int>(source.Integer(field))));
        return;
    case Form::LongInteger:
        element.SetAttrValue(name, DataConvert::Long2Text(source.Integer(field)));
        return;
    case Form::PositiveShort:
        // The test applies to the value after narrowing to short: 12 is written, while 0 and -3
        // leave the attribute out.
        if (const short value = static_cast<short>(source.Integer(field)); value > 0) {
            element.SetAttrValue(name, DataConvert::Long2Text(value));
        }
        return;
    case Form::Flag:
        if (source.Flag(field)) {
            element.SetAttrValue(name, DataConvert::Bool2Text(true));
        }
        return;
    case Form::RecordFlag:
        if (source.Flag(field)) {
            element.SetAttrValue(name, kRecordFlagOn);
        }
        return;
    case Form::Boolean:
        // Written for both states, unlike Flag, so the attribute is present even when the value is
        // false.
        element.SetAttrValue(name, DataConvert::Bool2Text(source.Flag(field)));
        return;
    case Form::TrueFalse:
        element.SetAttrValue(name, source.Flag(field) ? kTrueText : kFalseText);
        return;
    case Form::OfferText:
        element.SetAttrValue(name, OfferTypeEnumToText(static_cast<int>(source.Integer(field))));
        return;
    case Form::EquipTypeText:
        element.SetAttrValue(name, EquipTypeEnumToText(static_cast<int>(source.Integer(field))));
        return;
    }
}

// The array is taken by reference so that its length is deduced; a table can grow or shrink
// without a count to maintain. Attributes are set in table order.
template <std::size_t N>
void WriteFields(CXmlElement& element, const CRecordSource& source, const CField (&fields)[N]) {
    for (const CField& field : fields) {
        WriteField(element, source, field);
    }
}

void WriteCommon(CXmlElement& element, const IWastNode& node) {
    // The callers that add a record do so without a name, so the element receives it here, nested
    // materials included.
    element.SetElementName(kRecordElement);
    WriteFields(element, CRecordSource{node, &node}, kCommonFields);
}

// Fills an element that the caller has already named. Sub-records are the direct children of the
// resource and go one level deep; withSubRecords is false for a ration's second list.
void WriteResource(CXmlElement& element, const IWastNode& resource, bool withSubRecords) {
    WriteFields(element, CRecordSource{resource, &resource}, kResourceFields);
    if (!withSubRecords) {
        return;
    }
    for (int index = 0; index < resource.GetChildCount(); ++index) {
        const auto* sub =
            dynamic_cast<const ZjQdProjectLib::IWastDisRecord*>(resource.GetChildAt(index));
        // Children of other classes are passed over without an element.
        if (sub) {
            CXmlElement child = element.AddChildElement(kSubRecordElement);
            WriteFields(child, CRecordSource{*sub, sub}, kSubRecordFields);
        }
    }
}

// The order of the child elements is fixed: the adjustments, then the resources among the ration's
// children, then those of the second list. Both kinds of resource use the same element name, so
// only their position and sub-records can tell them apart.
void WriteRation(CXmlElement& element, const ZjQdProjectLib::IWastRatNode& ration) {
    WriteCommon(element, ration);
    WriteFields(element, CRecordSource{ration, &ration}, kRationFields);
    // A null list writes no adjustments element, while a list with no items writes an empty one.
    if (const ZjQdProjectLib::IWastRatAdjustList* adjustments = ration.GetAdjustList()) {
        CXmlElement list = element.AddChildElement(kAdjustmentsElement);
        for (int index = 0; index < adjustments->GetCount(); ++index) {
            if (const ZjQdProjectLib::IWastRatAdjust* item = adjustments->GetAt(index)) {
                CXmlElement child = list.AddChildElement();
                // An adjustment item is a record but not a node, hence the null.
                WriteFields(child, CRecordSource{*item, nullptr}, kAdjustmentFields);
            }
        }
    }
    for (int index = 0; index < ration.GetChildCount(); ++index) {
        const auto* resource =
            dynamic_cast<const ZjQdProjectLib::IWastRatRcjRecord*>(ration.GetChildAt(index));
        if (resource) {
            CXmlElement child = element.AddChildElement(kResourceElement);
            WriteResource(child, *resource, true);
        }
    }
    const ZjQdProjectLib::IWastNodeList* second = ration.GetSecondRecordList();
    // The list pointer is tested in the loop condition, so a ration without a second list simply
    // adds nothing.
    for (int index = 0; second && index < second->GetCount(); ++index) {
        if (const IWastNode* resource = second->GetAt(index)) {
            CXmlElement child = element.AddChildElement(kResourceElement);
            WriteResource(child, *resource, false);
        }
    }
}

// Calls itself for material children, each nested inside its parent's element, so the XML repeats
// the depth of the material tree. Children that are not materials are skipped.
void WriteMaterial(CXmlElement& element, const ZjQdProjectLib::IWastMatNode& material) {
    WriteCommon(element, material);
    WriteFields(element, CRecordSource{material, &material}, kMaterialFields);
    for (int index = 0; index < material.GetChildCount(); ++index) {
        const auto* child =
            dynamic_cast<const ZjQdProjectLib::IWastMatNode*>(material.GetChildAt(index));
        if (child) {
            CXmlElement nested = element.AddChildElement();
            WriteMaterial(nested, *child);
        }
    }
}

// Equipment is written flat; its children, if it has them, are not visited.
void WriteEquipment(CXmlElement& element, const ZjQdProjectLib::IWastEquipNode& equipment) {
    WriteCommon(element, equipment);
    WriteFields(element, CRecordSource{equipment, &equipment}, kEquipmentFields);
}

} // namespace

// Goes by the runtime class and not by GetResType. The element should be a fresh one, because the
// chosen writer names it and adds to it. A node of none of the three classes leaves it untouched.
void CGsWastageRecordWriter::WriteRecord(CXmlElement& element, const IWastNode& node) {
    if (const auto* ration = dynamic_cast<const ZjQdProjectLib::IWastRatNode*>(&node)) {
        WriteRation(element, *ration);
    } else if (const auto* material = dynamic_cast<const ZjQdProjectLib::IWastMatNode*>(&node)) {
        WriteMaterial(element, *material);
    } else if (const auto* equipment = dynamic_cast<const ZjQdProjectLib::IWastEquipNode*>(&node)) {
        WriteEquipment(element, *equipment);
    }
}
