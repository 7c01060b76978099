// The value of a quantity formula ("bds") as the plug-in writes it after replacing "父级量":
// numbers, + - * / (also − × ÷), parentheses and blanks. Evaluated with explicit stacks, so a
// deep or long formula costs no stack and a bounded time.
#pragma once

#include "orvane/CString.h"

#include <optional>

namespace refhost::model {

class CQuantityFormula {
public:
    static constexpr int kMaxLength = 4096;

    // The finite value, or nothing when the text is not such a formula (a name in it, a
    // division by zero, an unbalanced parenthesis, a text longer than kMaxLength).
    static std::optional<double> Evaluate(const CString& text);
};

} // namespace refhost::model
