// Typed access to the record values of a wastage entry, keyed by the record's attribute name.
#pragma once

#include "orvane/CString.h"

#include <cstdint>

namespace ZjQdProjectLib {

// Record values are the attributes of the resource records (`ResType`, `dm`, `rgf`, `Hsrgf`,
// `BgtPrice`, ...), kept as the text that was read. docs/project-format.md lists, per kind, every
// name, its value type and the named accessor that reads it. Absent values read as empty text,
// 0 or false.
class IWastRecord {
public:
    virtual ~IWastRecord();

    virtual bool HasRecordValue(const CString& name) const = 0;
    // The text exactly as stored ("1.50" stays "1.50").
    virtual CString GetRecordText(const CString& name) const = 0;
    // The leading decimal number of the text; 0 when there is none.
    virtual double GetRecordNumber(const CString& name) const = 0;
    // The leading integer of the text; 0 when there is none.
    virtual std::int64_t GetRecordInteger(const CString& name) const = 0;
    // Set exactly when the text is "TRUE" (flags and booleans) or "True" (True/False values).
    virtual bool GetRecordFlag(const CString& name) const = 0;
};

} // namespace ZjQdProjectLib
