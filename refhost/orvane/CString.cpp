// CString: substrings, search, trimming, UTF-8 conversion and the wide printf-style formatter.
#include "orvane/CString.h"

#include "refhost/orvane/Utf8Text.h"
#include "refhost/orvane/WideText.h"
#include "refhost/platform/Utf8Encoder.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <cwctype>

namespace {

// Implements a wide string whose units each stand for one code point, along with the UTF-8
// conversions into and out of it. Decoding turns malformed input into U+FFFD instead of failing,
// and encoding does the same for values that are no Unicode scalar value, so the UTF-8 produced is
// well-formed. Positions and counts are ints: substring calls clamp them, searches return -1 when
// nothing is found. The formatter parses the format itself, pads text on its own and passes
// numbers to the C library with a pattern rebuilt to fit the stored argument type.
bool IsTrimmed(wchar_t c) {
    return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n';
}

// The smallest character of each count of continuation bytes: over-long forms would smuggle in
// characters such as '<' under another spelling.
constexpr char32_t kSmallestOfLength[] = {0, 0x80, 0x800, 0x10000};

// Pads text conversions (%s, %c) with blanks to their width; numbers are padded by the C library.
void Pad(std::wstring& out, std::wstring_view body, int width, bool left) {
    // Counted signed, so a body longer than the width gives 0 and not a huge unsigned number:
    // width 5 with "abc" adds 2 blanks, width 2 adds none and cuts nothing.
    const auto pad = static_cast<std::size_t>(std::max(0, width - static_cast<int>(body.size())));
    if (!left) {
        out.append(pad, L' ');
    }
    out += body;
    if (left) {
        out.append(pad, L' ');
    }
}

// Formats one numeric conversion through the C library into a buffer that grows as needed.
template <class T> std::wstring CFormat(const std::wstring& pattern, T value) {
    // swprintf() answers a short buffer with a negative number and not with the length it needs,
    // so the size can only be tried: 64, 256, 1024 and so on.
    std::vector<wchar_t> buffer(64);
    for (;;) {
        const int n = std::swprintf(buffer.data(), buffer.size(), pattern.c_str(), value);
        if (n >= 0 && static_cast<std::size_t>(n) < buffer.size()) {
            return std::wstring(buffer.data(), static_cast<std::size_t>(n));
        }
        // Other errors are negative too and would repeat for ever; after a failed try with more
        // than 1048576 characters the result is empty.
        if (buffer.size() > (1u << 20)) {
            return std::wstring();
        }
        buffer.resize(buffer.size() * 4);
    }
}

// An argument read as the kind its conversion needs, whatever kind was passed.
long long AsSigned(const CString::Arg& a) {
    using Kind = CString::Arg::Kind;
    return a.kind == Kind::Unsigned   ? static_cast<long long>(a.u)
           : a.kind == Kind::Floating ? static_cast<long long>(a.f)
                                      : a.i;
}

unsigned long long AsUnsigned(const CString::Arg& a) {
    using Kind = CString::Arg::Kind;
    return a.kind == Kind::Signed     ? static_cast<unsigned long long>(a.i)
           : a.kind == Kind::Floating ? static_cast<unsigned long long>(a.f)
                                      : a.u;
}

double AsDouble(const CString::Arg& a) {
    using Kind = CString::Arg::Kind;
    return a.kind == Kind::Floating ? a.f
           : a.kind == Kind::Signed ? static_cast<double>(a.i)
                                    : static_cast<double>(a.u);
}

} // namespace

CString CString::FromUtf8(std::string_view utf8) {
    std::wstring out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto b0 = static_cast<unsigned char>(utf8[i]);
        int extra = 0;
        char32_t c = 0;
        if (b0 < 0x80) {
            c = b0;
        } else if ((b0 & 0xE0) == 0xC0) {
            extra = 1;
            c = b0 & 0x1F;
        } else if ((b0 & 0xF0) == 0xE0) {
            extra = 2;
            c = b0 & 0x0F;
        } else if ((b0 & 0xF8) == 0xF0) {
            extra = 3;
            c = b0 & 0x07;
        } else {
            out += L'\xFFFD';
            ++i;
            continue;
        }
        if (i + static_cast<std::size_t>(extra) >= utf8.size()) {
            out += L'\xFFFD';
            break;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto b = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
            if ((b & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            c = (c << 6) | (b & 0x3F);
        }
        if (!ok || c < kSmallestOfLength[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            out += L'\xFFFD';
            ++i;
            continue;
        }
        orvane::commkit::AppendCodePoint(out, c);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return CString(std::move(out));
}

std::string CString::ToUtf8() const {
    std::string out;
    out.reserve(m_text.size() * 3);
    for (std::size_t i = 0; i < m_text.size();) {
        orvane::commkit::AppendUtf8(out, orvane::commkit::NextCodePoint(m_text, i));
    }
    return out;
}

// Counts are in wchar_t units; Left and Right never part a surrogate pair: a cut inside one
// leaves the whole pair out.
CString CString::Left(int count) const {
    auto end = static_cast<std::size_t>(std::clamp(count, 0, GetLength()));
    end -= orvane::commkit::PartsPair(m_text, end) ? 1 : 0;
    return CString(m_text.substr(0, end));
}

CString CString::Right(int count) const {
    auto start = m_text.size() - static_cast<std::size_t>(std::clamp(count, 0, GetLength()));
    start += orvane::commkit::PartsPair(m_text, start) ? 1 : 0;
    return CString(m_text.substr(start));
}

CString CString::Mid(int first) const {
    return Mid(first, GetLength());
}

CString CString::Mid(int first, int count) const {
    first = std::clamp(first, 0, GetLength());
    count = std::clamp(count, 0, GetLength() - first);
    // A start inside a pair takes the whole pair, so Left(n) + Mid(n) is the text for every n;
    // an end inside one leaves it out, as Left does.
    auto start = static_cast<std::size_t>(first);
    auto end = start + static_cast<std::size_t>(count);
    start -= orvane::commkit::PartsPair(m_text, start) ? 1 : 0;
    end -= end > start && orvane::commkit::PartsPair(m_text, end) ? 1 : 0;
    return CString(m_text.substr(start, end - start));
}

int CString::Find(const CString& what, int start) const {
    // A start equal to the length is allowed; only an empty text can be found there.
    if (start < 0 || start > GetLength()) {
        return -1;
    }
    const auto pos = m_text.find(what.m_text, static_cast<std::size_t>(start));
    return pos == std::wstring::npos ? -1 : static_cast<int>(pos);
}

int CString::Find(wchar_t ch, int start) const {
    if (start < 0 || start > GetLength()) {
        return -1;
    }
    const auto pos = m_text.find(ch, static_cast<std::size_t>(start));
    return pos == std::wstring::npos ? -1 : static_cast<int>(pos);
}

int CString::ReverseFind(wchar_t ch) const {
    const auto pos = m_text.rfind(ch);
    return pos == std::wstring::npos ? -1 : static_cast<int>(pos);
}

int CString::Replace(const CString& from, const CString& to) {
    // An empty text would match at each position without moving on, and the loop would not end.
    if (from.IsEmpty()) {
        return 0;
    }
    int count = 0;
    std::wstring out;
    std::size_t pos = 0;
    for (;;) {
        const auto hit = m_text.find(from.m_text, pos);
        if (hit == std::wstring::npos) {
            break;
        }
        out.append(m_text, pos, hit - pos);
        out += to.m_text;
        // The search goes on in the old text behind the match, so inserted text is not searched
        // again: replacing "a" by "aa" in "aa" gives "aaaa" and returns 2.
        pos = hit + from.m_text.size();
        ++count;
    }
    // Without a hit `out` is still empty, and the text must stay as it is.
    if (count > 0) {
        out.append(m_text, pos, std::wstring::npos);
        m_text = std::move(out);
    }
    return count;
}

int CString::Replace(wchar_t from, wchar_t to) {
    int count = 0;
    for (auto& c : m_text) {
        if (c == from) {
            c = to;
            ++count;
        }
    }
    return count;
}

CString& CString::TrimLeft() {
    std::size_t i = 0;
    while (i < m_text.size() && IsTrimmed(m_text[i])) {
        ++i;
    }
    m_text.erase(0, i);
    return *this;
}

CString& CString::TrimRight() {
    std::size_t n = m_text.size();
    while (n > 0 && IsTrimmed(m_text[n - 1])) {
        --n;
    }
    m_text.resize(n);
    return *this;
}

CString& CString::Trim() {
    // The right end goes first, so that the erase at the front has fewer characters to move.
    return TrimRight().TrimLeft();
}

CString& CString::MakeLower() {
    for (auto& c : m_text) {
        // Works character by character, so the length stays the same; which letters change depends
        // on the C locale in force.
        c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    }
    return *this;
}

CString& CString::MakeUpper() {
    for (auto& c : m_text) {
        c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
    }
    return *this;
}

int CString::CompareNoCase(const CString& other) const {
    CString a(*this), b(other);
    return a.MakeLower().Compare(b.MakeLower());
}

std::wstring CString::FormatPacked(const wchar_t* format, const Arg* args, std::size_t count) {
    std::wstring out;
    if (!format) {
        return out;
    }
    std::size_t next = 0;
    const auto take = [&]() -> const Arg& {
        static const Arg none;
        return next < count ? args[next++] : none;
    };
    for (const wchar_t* p = format; *p; ++p) {
        if (*p != L'%') {
            out += *p;
            continue;
        }
        const wchar_t* start = p++;
        if (*p == L'%') {
            out += L'%';
            continue;
        }
        bool left = false;
        std::wstring flags;
        while (*p == L'-' || *p == L'+' || *p == L' ' || *p == L'#' || *p == L'0') {
            left |= *p == L'-';
            flags += *p++;
        }
        int width = 0;
        if (*p == L'*') {
            const Arg& a = take();
            width = static_cast<int>(AsSigned(a));
            if (width < 0) {
                left = true;
                flags += L'-';
                width = -width;
            }
            ++p;
        } else {
            while (*p >= L'0' && *p <= L'9') {
                width = width * 10 + (*p++ - L'0');
            }
        }
        int precision = -1;
        if (*p == L'.') {
            ++p;
            precision = 0;
            if (*p == L'*') {
                const Arg& a = take();
                precision = static_cast<int>(AsSigned(a));
                ++p;
            } else {
                while (*p >= L'0' && *p <= L'9') {
                    precision = precision * 10 + (*p++ - L'0');
                }
            }
        }
        // Length modifiers carry no meaning here: arguments know their own type.
        while (*p == L'l' || *p == L'h' || *p == L'L' || *p == L'z' || *p == L'j' || *p == L't' ||
               *p == L'q' || *p == L'I' || *p == L'6' || *p == L'4' || *p == L'3' || *p == L'2') {
            ++p;
        }
        const wchar_t conv = *p;
        if (!conv) {
            out.append(start);
            break;
        }
        const Arg& a = take();
        std::wstring body;
        std::wstring pattern = L"%" + flags;
        if (width > 0) {
            pattern += std::to_wstring(width);
        }
        if (precision >= 0) {
            pattern += L"." + std::to_wstring(precision);
        }
        switch (conv) {
        case L's':
        case L'S': {
            std::wstring_view text = a.kind == Arg::Kind::Text ? a.text : std::wstring_view();
            std::wstring number;
            if (a.kind == Arg::Kind::Signed) {
                number = std::to_wstring(a.i);
                text = number;
            } else if (a.kind == Arg::Kind::Unsigned) {
                number = std::to_wstring(a.u);
                text = number;
            }
            if (precision >= 0 && static_cast<std::size_t>(precision) < text.size()) {
                const auto kept = static_cast<std::size_t>(precision);
                text = text.substr(0, kept - (orvane::commkit::PartsPair(text, kept) ? 1 : 0));
            }
            Pad(out, text, width, left);
            continue;
        }
        case L'c':
        case L'C': {
            std::wstring ch;
            orvane::commkit::AppendCodePoint(ch, static_cast<char32_t>(AsSigned(a)));
            Pad(out, ch, width, left);
            continue;
        }
        case L'd':
        case L'i':
            body = CFormat(pattern + L"lld", AsSigned(a));
            break;
        case L'u':
        case L'x':
        case L'X':
        case L'o':
            body = CFormat(pattern + L"ll" + conv, AsUnsigned(a));
            break;
        case L'f':
        case L'F':
        case L'e':
        case L'E':
        case L'g':
        case L'G':
            body = CFormat(pattern + conv, AsDouble(a));
            break;
        case L'p':
            body = CFormat(pattern + L"p", a.p);
            break;
        default:
            out.append(start, p + 1);
            continue;
        }
        out += body;
    }
    return out;
}

namespace orvane::commkit {

void AppendUtf8(std::string& out, char32_t c) {
    refhost::platform::AppendUtf8Bytes(out, c);
}

// Empty text passes, and so does NUL, which counts as plain ASCII here.
bool IsWellFormedUtf8(std::string_view utf8) {
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const unsigned char* const end = p + utf8.size();
    const auto continues = [](unsigned char b) { return (b & 0xC0) == 0x80; };
    while (p < end) {
        // Plain ASCII eight bytes at a time: most texts are numbers and codes, and markup
        // between texts is ASCII.
        std::uint64_t word = 0;
        // The mask holds the top bit of each of the eight bytes, so zero means that all are ASCII.
        // The length is tested first to keep the copy inside the text, and memcpy() allows for a
        // `p` that is not aligned.
        if (end - p >= 8 && (std::memcpy(&word, p, 8), (word & 0x8080808080808080ull) == 0)) {
            p += 8;
            continue;
        }
        const unsigned char b0 = *p;
        if (b0 < 0x80) {
            ++p;
        } else if (b0 >= 0xC2 && b0 <= 0xDF) {
            // The remaining length is tested before p[1] is read, here and in the longer forms
            // below.
            if (end - p < 2 || !continues(p[1])) {
                return false;
            }
            p += 2;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            // No overlong form (E0 80..9F) and no surrogate (ED A0..BF).
            if (end - p < 3 || !continues(p[1]) || !continues(p[2]) ||
                (b0 == 0xE0 && p[1] < 0xA0) || (b0 == 0xED && p[1] > 0x9F)) {
                return false;
            }
            p += 3;
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            // No overlong form (F0 80..8F) and nothing above U+10FFFF (F4 90..BF).
            if (end - p < 4 || !continues(p[1]) || !continues(p[2]) || !continues(p[3]) ||
                (b0 == 0xF0 && p[1] < 0x90) || (b0 == 0xF4 && p[1] > 0x8F)) {
                return false;
            }
            p += 4;
        } else {
            // Reached by a continuation byte without a lead, by C0 and C1, which could only spell
            // characters below 0x80, and by F5 to FF, which would lie above U+10FFFF.
            return false;
        }
    }
    return true;
}

// Well-formed text is appended byte for byte; other text makes the round trip through CString,
// which puts U+FFFD where the bytes make no character.
void AppendWellFormedUtf8(std::string& out, std::string_view utf8) {
    if (IsWellFormedUtf8(utf8)) {
        out.append(utf8);
    } else {
        out += CString::FromUtf8(utf8).ToUtf8();
    }
}

} // namespace orvane::commkit
