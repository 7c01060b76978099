// Conversions between numbers, flags and text with the fixed forms files and documents rely on.
#pragma once

#include "orvane/CString.h"

#include <cstdint>

namespace orvane::commkit {

class DataConvert {
public:
    // precision -1: the shortest fixed-notation text that reads back to the same double, never an
    // exponent (3 -> "3", 2.5 -> "2.5", 0.00001 -> "0.00001", -0 -> "0").
    // precision >= 0: exactly that many decimals, rounded; with `trimZeros` true, trailing zeros
    // and a trailing decimal point are removed (2.50 -> "2.5", 3.00 -> "3").
    // A result that would read "-0" is "0". Not-a-number gives "nan", infinities "inf"/"-inf".
    static CString Float2Text(double value, int precision = -1, bool trimZeros = false);
    static CString Long2Text(std::int64_t value);
    static CString I642Text(long long value);
    // "TRUE" or "FALSE".
    static CString Bool2Text(bool value);
    // True exactly for "TRUE", "True", "true", "1" and "是"; everything else is false.
    static bool Text2Bool(const CString& text);
    // Exact comparison: case and blanks count.
    static bool StringEqual(const CString& a, const CString& b);
    // precision -1: |a - b| < 1e-6; precision p >= 0: |a - b| < 10^-p.
    static bool FloatEqual(double a, double b, int precision = -1);
};

} // namespace orvane::commkit
