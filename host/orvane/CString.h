// Wide-character string value used across the host and the plug-in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// CString is a value class over std::wstring. It may hold embedded NULs (the open-file filter
// of the extraction dialog carries them). UTF-8 conversion lives here and nowhere else.
class CString {
public:
    CString() = default;
    CString(const wchar_t* text) : m_text(text ? text : L"") {}
    CString(const wchar_t* text, std::size_t length) : m_text(text, length) {}
    CString(std::wstring text) : m_text(std::move(text)) {}
    CString(std::wstring_view text) : m_text(text) {}
    CString(wchar_t ch, int count = 1) : m_text(count > 0 ? count : 0, ch) {}

    // UTF-8 <-> wide. Invalid UTF-8 bytes become U+FFFD; never throws.
    static CString FromUtf8(std::string_view utf8);
    std::string ToUtf8() const;

    int GetLength() const { return static_cast<int>(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }
    wchar_t GetAt(int index) const { return m_text.at(static_cast<std::size_t>(index)); }
    wchar_t operator[](int index) const { return GetAt(index); }

    operator const wchar_t*() const { return m_text.c_str(); }
    const wchar_t* GetString() const { return m_text.c_str(); }
    const std::wstring& str() const { return m_text; }
    std::wstring_view view() const { return m_text; }

    // Substrings clamp their bounds like the desktop's: out-of-range counts give what exists.
    CString Left(int count) const;
    CString Right(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;

    int Find(const CString& what, int start = 0) const;
    int Find(wchar_t ch, int start = 0) const;
    int ReverseFind(wchar_t ch) const;
    // Replaces every occurrence; returns how many were replaced. An empty pattern replaces none.
    int Replace(const CString& from, const CString& to);
    int Replace(wchar_t from, wchar_t to);

    // Trim removes blanks, tabs, CR and LF.
    CString& Trim();
    CString& TrimLeft();
    CString& TrimRight();
    CString& MakeLower();
    CString& MakeUpper();

    int Compare(const CString& other) const { return m_text.compare(other.m_text); }
    int CompareNoCase(const CString& other) const;

    CString& operator+=(const CString& other) {
        m_text += other.m_text;
        return *this;
    }
    CString& operator+=(const wchar_t* other) {
        m_text += (other ? other : L"");
        return *this;
    }
    CString& operator+=(wchar_t ch) {
        m_text += ch;
        return *this;
    }
    friend CString operator+(CString a, const CString& b) { return a += b; }
    friend CString operator+(CString a, const wchar_t* b) { return a += b; }
    friend CString operator+(const wchar_t* a, const CString& b) { return CString(a) += b; }
    friend CString operator+(CString a, wchar_t b) { return a += b; }

    friend bool operator==(const CString& a, const CString& b) { return a.m_text == b.m_text; }
    friend bool operator==(const CString& a, const wchar_t* b) { return a.m_text == (b ? b : L""); }
    friend auto operator<=>(const CString& a, const CString& b) { return a.m_text <=> b.m_text; }

    // printf-style formatting in the desktop's wide convention: %s takes a wide string (a
    // CString or const wchar_t*), %d/%i/%u/%x/%X/%c/%f/%g/%e and %% as in C, with flags, widths
    // and precisions counted in wide characters; %s is never cut unless a precision is given.
    // Arguments are checked by type, so a mismatch formats what was passed instead of crashing.
    template <class... Args> void Format(const wchar_t* format, const Args&... args) {
        const Arg packed[] = {Arg(args)..., Arg()};
        m_text = FormatPacked(format, packed, sizeof...(Args));
    }
    template <class... Args> static CString Formatted(const wchar_t* format, const Args&... args) {
        CString s;
        s.Format(format, args...);
        return s;
    }

    // One formatting argument, erased to its kind.
    struct Arg {
        enum class Kind { None, Text, Signed, Unsigned, Floating, Pointer } kind = Kind::None;
        std::wstring_view text;
        long long i = 0;
        unsigned long long u = 0;
        double f = 0;
        const void* p = nullptr;

        Arg() = default;
        Arg(const CString& s) : kind(Kind::Text), text(s.m_text) {}
        Arg(const std::wstring& s) : kind(Kind::Text), text(s) {}
        Arg(const wchar_t* s) : kind(Kind::Text), text(s ? s : L"") {}
        Arg(wchar_t* s) : kind(Kind::Text), text(s ? s : L"") {}
        template <class T>
        requires std::is_integral_v<T> || std::is_enum_v<T> Arg(T v) {
            if constexpr (std::is_enum_v<T>) {
                kind = Kind::Signed;
                i = static_cast<long long>(v);
            } else if constexpr (std::is_signed_v<T>) {
                kind = Kind::Signed;
                i = v;
            } else {
                kind = Kind::Unsigned;
                u = v;
            }
        }
        template <class T>
        requires std::is_floating_point_v<T> Arg(T v)
            : kind(Kind::Floating), f(static_cast<double>(v)) {}
        template <class T> Arg(T* v) : kind(Kind::Pointer), p(v) {}
    };

private:
    static std::wstring FormatPacked(const wchar_t* format, const Arg* args, std::size_t count);

    std::wstring m_text;
};

template <> struct std::hash<CString> {
    std::size_t operator()(const CString& s) const noexcept {
        return std::hash<std::wstring>()(s.str());
    }
};
