// The text tables of the model's enumerations, each an array walked by one lookup.
#include "model/EnumTexts.h"

namespace {

// Converts enumeration codes to display texts, and wastage column texts back to their codes. The
// exported functions for the first direction differ just in the table they pass to Lookup, which
// scans it from the front and gives an empty string for an unlisted code. The reverse direction
// scans its own table and falls back on the caller's default.
struct CodeText {
    int code;
    const wchar_t* text;
};

// The codes jump from 7 to 16, so a code is not an array index: 16 is found as the ninth entry.
const CodeText kResTypes[] = {
    {0, L"定额"},        {1, L"材料"},      {2, L"人工"},      {3, L"机械"},
    {4, L"主材"},        {5, L"设备"},      {6, L"配合比"},    {7, L"机械台班"},
    {16, L"一笔性费用"}, {17, L"章节说明"}, {18, L"子目说明"},
};

const CodeText kBillSpecTypes[] = {
    {0, L"输变电工程工程量清单计价规范"},
    {1, L"配电网工程工程量清单计价规范"},
};

const CodeText kProjectStyles[] = {
    {0, L"变电工程"}, {1, L"架空线路工程"}, {2, L"电缆线路工程"},
    {3, L"通信工程"}, {4, L"配电网工程"},
};

const CodeText kOfferTypes[] = {
    {0, L"乙供"},
    {1, L"甲供"},
    {2, L"甲定乙供"},
};

const CodeText kEquipTypes[] = {
    {0, L"需安装设备"},
    {1, L"不需安装设备"},
    {2, L"工器具及办公家具"},
};

// Searched by text, and the first match wins, so the texts must stay distinct.
const CodeText kWastageEditFields[] = {
    {WEF_CODE, L"编码"},       {WEF_MARK, L"标记"},     {WEF_NAME, L"名称"},
    {WEF_MODEL, L"规格型号"},  {WEF_UNIT, L"单位"},     {WEF_RESTYPE, L"类型"},
    {WEF_DISCIPLINE, L"专业"}, {WEF_QUANTITY, L"数量"}, {WEF_FORMULA, L"计算式"},
    {WEF_PRICE, L"单价"},      {WEF_AMOUNT, L"合价"},   {WEF_REMARK, L"备注"},
};

// Taking the array by reference keeps its length N, which the range loop needs; a plain pointer
// would lose it.
template <std::size_t N> CString Lookup(const CodeText (&table)[N], int code) {
    for (const CodeText& entry : table) {
        if (entry.code == code) {
            return entry.text;
        }
    }
    return CString();
}

} // namespace

CString bpResTypeEnumToText(int resType) {
    return Lookup(kResTypes, resType);
}

CString bpBillSpeTypeEnumToText(int billSpecType) {
    return Lookup(kBillSpecTypes, billSpecType);
}

CString bpBillPrjStyleEnumToText(int projectStyle) {
    return Lookup(kProjectStyles, projectStyle);
}

CString OfferTypeEnumToText(int offerType) {
    return Lookup(kOfferTypes, offerType);
}

CString EquipTypeEnumToText(int equipType) {
    return Lookup(kEquipTypes, equipType);
}

int TextToWastageEditEnum(const CString& text, int defaultValue) {
    for (const CodeText& entry : kWastageEditFields) {
        if (text == entry.text) {
            return entry.code;
        }
    }
    return defaultValue;
}
