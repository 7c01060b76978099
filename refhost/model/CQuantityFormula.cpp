// Shunting-yard evaluation of quantity formulas.
#include "refhost/model/CQuantityFormula.h"

#include <cmath>
#include <cwchar>
#include <vector>

namespace refhost::model {

namespace {

// The operators by their ASCII form; the typographic ones stand for the same.
wchar_t Operator(wchar_t c) {
    switch (c) {
    case L'+':
    case L'-':
    case L'*':
    case L'/':
        return c;
    case L'\u2212':
        return L'-';
    case L'\u00D7':
        return L'*';
    case L'\u00F7':
        return L'/';
    default:
        return 0;
    }
}

bool IsDigit(wchar_t c) {
    return c >= L'0' && c <= L'9';
}

// '~' stands for the sign before a value and binds tightest, so in -2*3 the 2 is negated before
// the multiplication. An opening parenthesis gets 0.
int Precedence(wchar_t op) {
    return op == L'+' || op == L'-' ? 1 : op == L'*' || op == L'/' ? 2 : op == L'~' ? 3 : 0;
}

// Applies the top operator to the top values; false when that cannot be done.
bool Reduce(std::vector<double>& values, std::vector<wchar_t>& operators) {
    // The operator stack must not be empty here, which the callers check before each call.
    const wchar_t op = operators.back();
    operators.pop_back();
    if (op == L'~') {
        if (values.empty()) {
            return false;
        }
        values.back() = -values.back();
        return true;
    }
    if (values.size() < 2) {
        return false;
    }
    // The right operand was pushed last, so it comes off first; the left one is overwritten in
    // place with the result. For 7-2, right is 2 and the 7 becomes 5.
    const double right = values.back();
    values.pop_back();
    double& left = values.back();
    switch (op) {
    case L'+':
        left += right;
        break;
    case L'-':
        left -= right;
        break;
    case L'*':
        left *= right;
        break;
    case L'/':
        if (right == 0) {
            return false;
        }
        left /= right;
        break;
    default:
        return false;
    }
    // An overflow to infinity makes the whole formula fail instead of travelling on into later
    // steps.
    return std::isfinite(left);
}

} // namespace

std::optional<double> CQuantityFormula::Evaluate(const CString& text) {
    if (text.GetLength() > kMaxLength) {
        return std::nullopt;
    }
    const std::wstring formula(text.GetString());
    std::vector<double> values;
    std::vector<wchar_t> operators;
    // A value is expected (at the start, after an operator or an opening parenthesis).
    bool expectValue = true;
    for (std::size_t at = 0; at < formula.size();) {
        const wchar_t c = formula[at];
        if (c == L' ' || c == L'\t') {
            ++at;
            continue;
        }
        if (expectValue && (IsDigit(c) || c == L'.')) {
            // Digits with at most one decimal point; no exponent, no other base.
            std::size_t end = at;
            bool point = false;
            bool digit = false;
            for (; end < formula.size(); ++end) {
                if (IsDigit(formula[end])) {
                    digit = true;
                } else if (formula[end] == L'.' && !point) {
                    point = true;
                } else {
                    break;
                }
            }
            // Only the scanned slice is handed over, because wcstod by itself would also take
            // exponents, hexadecimal and words such as "inf". In "2e5" the slice is "2", and the
            // 'e' is then refused as an unknown operator.
            const double value = std::wcstod(formula.substr(at, end - at).c_str(), nullptr);
            // A lone "." reaches this point with no digit seen and is refused.
            if (!digit || !std::isfinite(value)) {
                return std::nullopt;
            }
            values.push_back(value);
            at = end;
            expectValue = false;
            continue;
        }
        // An opening parenthesis is accepted only where a value may start, so "2(3)" is refused
        // and not read as a product. In the same way "()" fails, because the closing one needs a
        // value before it.
        if (c == L'(' && expectValue) {
            operators.push_back(L'(');
            ++at;
            continue;
        }
        if (c == L')' && !expectValue) {
            while (!operators.empty() && operators.back() != L'(') {
                if (!Reduce(values, operators)) {
                    return std::nullopt;
                }
            }
            // No opening parenthesis was found for this closing one. Otherwise the opening one is
            // dropped below, and expectValue stays false because the bracketed result is itself a
            // value.
            if (operators.empty()) {
                return std::nullopt;
            }
            operators.pop_back();
            ++at;
            continue;
        }
        wchar_t op = Operator(c);
        if (!op) {
            return std::nullopt;
        }
        // A plus sign is dropped and a minus becomes '~', while expectValue stays true, so signs
        // may follow one another. In 2--3 the second minus is a sign, giving 2 - (-3) = 5.
        if (expectValue) {
            // A sign before a value.
            if (op == L'-') {
                operators.push_back(L'~');
            } else if (op != L'+') {
                return std::nullopt;
            }
            ++at;
            continue;
        }
        // Reducing on equal precedence too makes operators group from the left: in 8-3-2 the
        // second minus first turns 8-3 into 5, and the result is 3. In 2+3*4 the '+' ranks lower
        // than '*' and waits.
        while (!operators.empty() && operators.back() != L'(' &&
               Precedence(operators.back()) >= Precedence(op)) {
            if (!Reduce(values, operators)) {
                return std::nullopt;
            }
        }
        operators.push_back(op);
        expectValue = true;
        ++at;
    }
    // True for an empty or blank text and for one that ends in an operator, a sign or an opening
    // parenthesis.
    if (expectValue) {
        return std::nullopt;
    }
    while (!operators.empty()) {
        // A parenthesis still on the stack was never closed.
        if (operators.back() == L'(' || !Reduce(values, operators)) {
            return std::nullopt;
        }
    }
    if (values.size() != 1) {
        return std::nullopt;
    }
    return values.front();
}

} // namespace refhost::model
