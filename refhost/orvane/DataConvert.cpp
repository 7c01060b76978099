// DataConvert: the fixed number, flag and comparison forms.
#include "orvane/DataConvert.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace orvane::commkit {

namespace {

// The texts Text2Bool takes as true.
constexpr const wchar_t* kTrueTexts[] = {L"TRUE", L"True", L"true", L"1", L"是"};
constexpr const wchar_t* kTrue = L"TRUE";
constexpr const wchar_t* kFalse = L"FALSE";
constexpr double kDefaultTolerance = 1e-6;

std::string FixedText(double value, int precision) {
    // Large enough for the longest fixed form of a double (about 310 digits plus decimals).
    char buffer[1200];
    // A negative precision asks for the shortest digits that read back as the same double.
    // Otherwise the decimals are capped at 800, so about 310 digits plus 800 decimals still fit
    // the buffer.
    const auto result =
        precision < 0
            ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed)
            : std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed,
                            std::min(precision, 800));
    return result.ec == std::errc() ? std::string(buffer, result.ptr) : std::string();
}

void TrimZeros(std::string& text) {
    // Without a decimal point the zeros carry value: 100 stays 100, while 1.500 becomes 1.5 and
    // 2.000 becomes 2.
    if (text.find('.') == std::string::npos) {
        return;
    }
    while (!text.empty() && text.back() == '0') {
        text.pop_back();
    }
    if (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
}

} // namespace

CString DataConvert::Float2Text(double value, int precision, bool trimZeros) {
    if (std::isnan(value)) {
        return CString(L"nan");
    }
    if (std::isinf(value)) {
        return CString(value < 0 ? L"-inf" : L"inf");
    }
    std::string text = FixedText(value, precision);
    if (trimZeros) {
        TrimZeros(text);
    }
    // Only signs, zeros and the point are left, so the value rounded to zero. This drops the minus
    // sign: -0.001 at precision 2 arrives as -0.00 and leaves as 0.00, or as 0 when zeros are
    // trimmed.
    if (text.find_first_not_of("-0.") == std::string::npos) {
        text = "0";
        if (precision > 0 && !trimZeros) {
            text += "." + std::string(static_cast<std::size_t>(std::min(precision, 800)), '0');
        }
    }
    return CString::FromUtf8(text);
}

CString DataConvert::Long2Text(std::int64_t value) {
    return CString(std::to_wstring(value));
}

CString DataConvert::I642Text(long long value) {
    return CString(std::to_wstring(value));
}

CString DataConvert::Bool2Text(bool value) {
    return CString(value ? kTrue : kFalse);
}

bool DataConvert::Text2Bool(const CString& text) {
    for (const wchar_t* candidate : kTrueTexts) {
        if (text == candidate) {
            return true;
        }
    }
    // Whatever is not in the list, an empty text included, counts as false.
    return false;
}

bool DataConvert::StringEqual(const CString& a, const CString& b) {
    return a == b;
}

bool DataConvert::FloatEqual(double a, double b, int precision) {
    // The difference must stay strictly below the tolerance: precision 2 gives 0.01, so 1.001
    // equals 1.005 but 1.00 does not equal 1.02. A NaN equals nothing.
    const double tolerance = precision < 0 ? kDefaultTolerance : std::pow(10.0, -precision);
    return std::fabs(a - b) < tolerance;
}

} // namespace orvane::commkit
