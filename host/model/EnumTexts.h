// Texts of the model's enumerations (docs/project-format.md has the tables).
#pragma once

#include "orvane/CString.h"

// Each gives an empty text for a code that is not in its table.
CString bpResTypeEnumToText(int resType);
CString bpBillSpeTypeEnumToText(int billSpecType);
CString bpBillPrjStyleEnumToText(int projectStyle);
CString OfferTypeEnumToText(int offerType);
CString EquipTypeEnumToText(int equipType);

// Wastage-edit fields, the values column tags of a list style turn into.
enum WastageEditField : int {
    WEF_NONE = 0,
    WEF_CODE = 1,
    WEF_MARK = 2,
    WEF_NAME = 3,
    WEF_MODEL = 4,
    WEF_UNIT = 5,
    WEF_RESTYPE = 6,
    WEF_DISCIPLINE = 7,
    WEF_QUANTITY = 8,
    WEF_FORMULA = 9,
    WEF_PRICE = 10,
    WEF_AMOUNT = 11,
    WEF_REMARK = 12,
};

// The field of a tag text, compared exactly; `defaultValue` for a text not in the table.
int TextToWastageEditEnum(const CString& text, int defaultValue);
