// CListCtrlEditConfig: reads list styles from an XML file under a given root element.
#include "plinthar/listctrl/CListCtrlEditConfig.h"

#include "orvane/CBLog.h"
#include "orvane/CXmlDocument.h"
#include "plinthar/listctrl/CListStyleDefine.h"

#include <algorithm>
#include <array>
#include <optional>

namespace plinthar::listctrl {

namespace {

using orvane::access::CXmlDocument;
using orvane::access::CXmlElement;

// Loads named list styles from an XML file and hands them out by name. LoadConfigFile drops the
// old styles, checks the root element, and reads each style and its columns through small parsers
// that return nothing for bad input. One bad value fails the whole load, so the object holds
// either all the styles of the file or none. The loaded path, set last, tells GetStyleDefine that
// a missing name is worth logging.
const wchar_t* const kStyleElement = L"ListStyle";
const wchar_t* const kColumnElement = L"Column";
const int kMaxWidth = 10000;
// The host log's lines about list styles that leave a list without columns.
const int kListStyleLogType = 0;
const wchar_t* const kStylesNotLoaded = L"list styles not loaded: ";
const wchar_t* const kStyleMissing = L"list style \"%s\" not found in %s";

// Pairs the spelling of a kind in the file with its cell kind. ParseKind compares exactly, so
// "Check" is refused although "check" is known.
struct KindName {
    const wchar_t* text;
    CellKind kind;
};
const std::array<KindName, 3> kKindNames = {{
    {L"text", kCellKindPlain},
    {L"check", kCellKindCheck},
    {L"link", kCellKindAction},
}};

std::optional<int> ParseInt(const CString& text, int low, int high) {
    // Nine digits give at most 999999999, which fits a 32-bit int, so the sum below cannot
    // overflow. Leading zeros count towards the nine.
    if (text.IsEmpty() || text.GetLength() > 9) {
        return std::nullopt;
    }
    int value = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        const wchar_t c = text[i];
        // Signs and spaces are refused too, so the result is never negative.
        if (c < L'0' || c > L'9') {
            return std::nullopt;
        }
        value = value * 10 + (c - L'0');
    }
    if (value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

std::optional<CellKind> ParseKind(const CString& text) {
    for (const KindName& entry : kKindNames) {
        if (text == entry.text) {
            return entry.kind;
        }
    }
    return std::nullopt;
}

// Any other spelling, such as "True" or "yes", gives nothing and becomes a load error instead of
// being read as false.
std::optional<bool> ParseFlag(const CString& text) {
    if (text == L"true" || text == L"1") {
        return true;
    }
    if (text == L"false" || text == L"0") {
        return false;
    }
    return std::nullopt;
}

// "R,G,B" with each part 0..255, stored as 0x00BBGGRR.
std::optional<COLORREF> ParseColor(const CString& text) {
    COLORREF color = 0;
    int start = 0;
    for (int part = 0; part < 3; ++part) {
        int end = text.Find(L',', start);
        if (end < 0) {
            end = text.GetLength();
        }
        // The first two parts must end at a comma and the third at the end of the text. "1,2"
        // fails at its second part, and "1,2,3,4" fails at its third.
        if ((part < 2) != (end < text.GetLength())) {
            return std::nullopt;
        }
        const std::optional<int> value = ParseInt(text.Mid(start, end - start), 0, 255);
        if (!value) {
            return std::nullopt;
        }
        // The first part lands in the lowest byte: "255,128,0" gives 255 + 128 * 256 = 0x000080FF.
        color |= static_cast<COLORREF>(*value) << (8 * part);
        start = end + 1;
    }
    return color;
}

// Reads an optional attribute through its parser; false (and `error` set) for a bad value.
template <class T, class Parser>
bool ReadOptional(const CXmlElement& element, const CListColumnDefine& column,
                  const wchar_t* attribute, Parser parse, T& out, CString& error) {
    // An absent attribute leaves the column's default in place. One that is present but empty goes
    // to the parser, and each parser used here refuses it.
    if (!element.HasAttr(attribute)) {
        return true;
    }
    const CString text = element.GetAttrValue(attribute);
    const auto value = parse(text);
    if (!value) {
        error = CString::Formatted(L"column \"%s\": bad %s \"%s\"", column.name, attribute, text);
        return false;
    }
    out = *value;
    return true;
}

// Reads one column; on a bad value returns nothing and fills `error`.
std::optional<CListColumnDefine> ReadColumn(const CXmlElement& element, CString& error) {
    CListColumnDefine column;
    column.name = element.GetAttrValue(L"name");
    if (column.name.IsEmpty()) {
        error = L"a column has no name";
        return std::nullopt;
    }
    // The name is the fallback for title and tag, so it has to be read and checked first.
    column.title = element.GetAttrValue(L"title", column.name);
    column.tag = element.GetAttrValue(L"tag", column.name);
    const auto width = [](const CString& text) { return ParseInt(text, 0, kMaxWidth); };
    // The chain stops at the first bad attribute, so the error describes that one.
    const bool read =
        ReadOptional(element, column, L"width", width, column.width, error) &&
        ReadOptional(element, column, L"kind", ParseKind, column.kind, error) &&
        ReadOptional(element, column, L"editable", ParseFlag, column.editable, error) &&
        ReadOptional(element, column, L"color", ParseColor, column.textColor, error);
    if (!read) {
        return std::nullopt;
    }
    // Records that a color was given, since black, "0,0,0", has the value 0 and could not be told
    // from no color by the number.
    column.hasTextColor = element.HasAttr(L"color");
    return column;
}

} // namespace

CListCtrlEditConfig::CListCtrlEditConfig(const CString& rootName) : m_rootName(rootName) {}

CListCtrlEditConfig::~CListCtrlEditConfig() = default;

bool CListCtrlEditConfig::LoadConfigFile(const CString& path) {
    // The styles are owned here, so pointers handed out by GetStyleDefine end with this call, even
    // when the new load fails.
    m_styles.clear();
    m_lastError.Empty();
    m_loadedPath.Empty();
    m_reportedMissing.clear();
    // Drops the styles read so far, so that a failure halfway leaves none behind, then records and
    // logs the reason.
    const auto fail = [&](const CString& reason) {
        m_styles.clear();
        m_lastError = path + L": " + reason;
        orvane::commkit::CBLog::WriteLog(kListStyleLogType, kStylesNotLoaded + m_lastError);
        return false;
    };

    CXmlDocument document;
    CString error;
    if (!document.LoadFile(path, &error)) {
        return fail(error);
    }
    const CXmlElement root = document.GetElementRoot();
    if (root.GetElementName() != m_rootName) {
        return fail(CString::Formatted(L"the root element is \"%s\", not \"%s\"",
                                       root.GetElementName(), m_rootName));
    }
    for (const CXmlElement& styleElement : root.GetChildElements()) {
        // Elements with other names are skipped without an error, and the same holds for those
        // inside a style.
        if (styleElement.GetElementName() != kStyleElement) {
            continue;
        }
        const CString name = styleElement.GetAttrValue(L"name");
        if (name.IsEmpty()) {
            return fail(L"a style has no name");
        }
        // Sees the styles already added by this load, which is how a repeated name is caught.
        if (FindStyle(name)) {
            return fail(CString::Formatted(L"style \"%s\" is defined twice", name));
        }
        std::vector<CListColumnDefine> columns;
        for (const CXmlElement& columnElement : styleElement.GetChildElements()) {
            if (columnElement.GetElementName() != kColumnElement) {
                continue;
            }
            std::optional<CListColumnDefine> column = ReadColumn(columnElement, error);
            if (!column) {
                return fail(CString::Formatted(L"style \"%s\": %s", name, error));
            }
            columns.push_back(std::move(*column));
        }
        // Each style has its own allocation, so its address stays the same while the vector grows.
        m_styles.push_back(std::make_unique<CListStyleDefine>(name, std::move(columns)));
    }
    m_loadedPath = path;
    return true;
}

const CListStyleDefine* CListCtrlEditConfig::GetStyleDefine(const CString& name) const {
    const CListStyleDefine* style = FindStyle(name);
    // Each missing name is logged once per load. Nothing is logged without a loaded file, because
    // a failed load has already written its own line.
    if (!style && !m_loadedPath.IsEmpty() &&
        std::find(m_reportedMissing.begin(), m_reportedMissing.end(), name) ==
            m_reportedMissing.end()) {
        m_reportedMissing.push_back(name);
        orvane::commkit::CBLog::WriteLog(kListStyleLogType,
                                         CString::Formatted(kStyleMissing, name, m_loadedPath));
    }
    return style;
}

// The lookup without logging; the duplicate check needs it, since there a missing name is the
// normal case.
const CListStyleDefine* CListCtrlEditConfig::FindStyle(const CString& name) const {
    for (const auto& style : m_styles) {
        if (style->GetName() == name) {
            return style.get();
        }
    }
    return nullptr;
}

} // namespace plinthar::listctrl
