// Reads the stored dialog form back into a template, and the dialog-unit conversion.
#include "refhost/vendrel/resources/CDialogTemplate.h"

#include "refhost/orvane/WideText.h"
#include "refhost/vendrel/resources/DialogStyles.h"
#include "refhost/vendrel/resources/ResourceFormat.h"

#include <algorithm>
#include <cstring>

namespace refhost::resources {

namespace {

// Reads little-endian fields; the first failure sticks and names the field.
class CByteReader {
public:
    // Holds only a view, so the bytes must outlive the reader.
    explicit CByteReader(std::span<const unsigned char> bytes) : m_bytes(bytes) {}

    bool Ok() const { return m_error.empty(); }
    const std::string& Error() const { return m_error; }
    bool AtEnd() const { return m_offset == m_bytes.size(); }

    std::uint32_t Unsigned(std::size_t width, const char* field) {
        if (!Need(width, field)) {
            return 0;
        }
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < width; ++i) {
            value |= static_cast<std::uint32_t>(m_bytes[m_offset + i]) << (8 * i);
        }
        m_offset += width;
        return value;
    }
    int Signed16(const char* field) {
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(Unsigned(2, field)));
    }
    int Signed32(const char* field) { return static_cast<std::int32_t>(Unsigned(4, field)); }
    CString Text(const char* field) {
        const std::uint32_t length = Unsigned(2, field);
        if (!Need(std::size_t{length} * 2, field)) {
            return {};
        }
        std::wstring text;
        text.reserve(length);
        for (std::uint32_t i = 0; i < length; ++i) {
            char32_t unit = m_bytes[m_offset] | (m_bytes[m_offset + 1] << 8);
            m_offset += 2;
            if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < length) {
                const char32_t low = m_bytes[m_offset] | (m_bytes[m_offset + 1] << 8);
                if (low >= 0xDC00 && low <= 0xDFFF) {
                    m_offset += 2;
                    ++i;
                    unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                }
            }
            if (unit > 0xFFFF) {
                orvane::commkit::AppendCodePoint(text, unit);
            } else {
                text += static_cast<wchar_t>(unit);
            }
        }
        return CString(std::move(text));
    }
    void Fail(std::string reason) {
        if (m_error.empty()) {
            m_error = std::move(reason);
        }
    }

private:
    bool Need(std::size_t count, const char* field) {
        if (!m_error.empty()) {
            return false;
        }
        // The offset never passes the size, so the subtraction cannot wrap, whereas adding count
        // to the offset could.
        if (m_bytes.size() - m_offset < count) {
            m_error =
                std::string("truncated at ") + field + " (offset " + std::to_string(m_offset) + ")";
            return false;
        }
        return true;
    }

    std::span<const unsigned char> m_bytes;
    std::size_t m_offset = 0;
    std::string m_error;
};

CDialogRect ReadRect(CByteReader& reader) {
    CDialogRect rect;
    rect.x = reader.Signed16("x");
    rect.y = reader.Signed16("y");
    rect.width = reader.Signed16("width");
    rect.height = reader.Signed16("height");
    return rect;
}

// The class name is compared without regard to case, and only a button's style is examined. The
// type bits hold a number, not separate flags, so they are masked and compared as a whole:
// BS_AUTOCHECKBOX is 3, which single-bit tests would take for BS_DEFPUSHBUTTON (1) and BS_CHECKBOX
// (2) together. Button types not listed here become Other.
ControlKind KindOf(const CString& className, std::uint32_t controlStyle) {
    CString lower = className;
    lower.MakeLower();
    if (lower == L"static") {
        return ControlKind::Static;
    }
    if (lower == L"edit") {
        return ControlKind::Edit;
    }
    if (lower != L"button") {
        return ControlKind::Other;
    }
    switch (controlStyle & style::BS_TYPEMASK) {
    case style::BS_PUSHBUTTON:
        return ControlKind::PushButton;
    case style::BS_DEFPUSHBUTTON:
        return ControlKind::DefPushButton;
    case style::BS_CHECKBOX:
        return ControlKind::CheckBox;
    case style::BS_AUTOCHECKBOX:
        return ControlKind::AutoCheckBox;
    case style::BS_GROUPBOX:
        return ControlKind::GroupBox;
    default:
        return ControlKind::Other;
    }
}

} // namespace

CDialogRect DialogUnitsToPixels(const CDialogRect& units) {
    // Adding half the divisor rounds a positive value to the nearest pixel: 5 units across are 7.5
    // pixels and give 32 / 4 = 8; 14 units down are 22.75 and give 186 / 8 = 23.
    const auto horizontal = [](int du) { return (du * 6 + 2) / 4; };
    const auto vertical = [](int du) { return (du * 13 + 4) / 8; };
    // Since sizes are rounded apart from positions, a right edge can be a pixel off: x 1 and width
    // 1 give 2 + 2 = 4, while 2 units converted at once give 3.
    return {horizontal(units.x), vertical(units.y), horizontal(units.width),
            vertical(units.height)};
}

bool CDialogControl::IsVisible() const {
    return (style & style::WS_VISIBLE) != 0;
}
bool CDialogControl::IsEnabled() const {
    return (style & style::WS_DISABLED) == 0;
}
bool CDialogControl::IsReadOnly() const {
    return kind == ControlKind::Edit && (style & style::ES_READONLY) != 0;
}
bool CDialogControl::IsRightAligned() const {
    return kind == ControlKind::Edit && (style & style::ES_RIGHT) != 0;
}
bool CDialogControl::HasBorder() const {
    return (style & style::WS_BORDER) != 0;
}
bool CDialogControl::IsAutoHScroll() const {
    return kind == ControlKind::Edit && (style & style::ES_AUTOHSCROLL) != 0;
}

// Controls without an id share -1, so a search for -1 gives merely the first of them.
const CDialogControl* CDialogTemplate::FindControl(int id) const {
    const auto it = std::find_if(controls.begin(), controls.end(),
                                 [id](const CDialogControl& control) { return control.id == id; });
    return it == controls.end() ? nullptr : &*it;
}

std::optional<CDialogTemplate> ParseDialogTemplate(std::span<const unsigned char> bytes,
                                                   std::string* error) {
    CByteReader reader(bytes);
    // The size is tested first, so memcmp does not read past a short entry.
    if (bytes.size() < sizeof kDialogMagic ||
        std::memcmp(bytes.data(), kDialogMagic, sizeof kDialogMagic) != 0) {
        reader.Fail("not a dialog template (no QXDT mark)");
    } else {
        reader.Unsigned(4, "magic");
    }
    const std::uint32_t version = reader.Unsigned(2, "version");
    if (reader.Ok() && version != kDialogVersion) {
        reader.Fail("dialog template version " + std::to_string(version) + " is not supported");
    }
    const std::uint32_t count = reader.Unsigned(2, "control count");

    // The fields must be read in stored order, which is not the order of the struct's members. No
    // check is needed between them: after a failure each read gives zero or empty text, and the
    // first error is reported at the end.
    CDialogTemplate dialog;
    dialog.style = reader.Unsigned(4, "style");
    dialog.exStyle = reader.Unsigned(4, "extended style");
    dialog.rect = ReadRect(reader);
    dialog.fontPointSize = static_cast<int>(reader.Unsigned(2, "point size"));
    dialog.fontWeight = static_cast<int>(reader.Unsigned(2, "weight"));
    dialog.fontItalic = reader.Unsigned(1, "italic") != 0;
    dialog.fontCharset = static_cast<int>(reader.Unsigned(1, "charset"));
    dialog.caption = reader.Text("caption");
    dialog.fontName = reader.Text("font");
    // The count can be as high as 65535, so the Ok() test ends the loop at the first failure
    // instead of adding empty controls for the rest.
    for (std::uint32_t i = 0; i < count && reader.Ok(); ++i) {
        CDialogControl control;
        control.style = reader.Unsigned(4, "control style");
        control.exStyle = reader.Unsigned(4, "control extended style");
        control.rect = ReadRect(reader);
        control.id = reader.Signed32("control id");
        control.className = reader.Text("control class");
        control.text = reader.Text("control text");
        control.kind = KindOf(control.className, control.style);
        dialog.controls.push_back(std::move(control));
    }
    // Leftover bytes mean that the count and the data disagree, so the whole entry is refused even
    // though each field was readable.
    if (reader.Ok() && !reader.AtEnd()) {
        reader.Fail("bytes left after the last control");
    }
    if (!reader.Ok()) {
        if (error) {
            *error = reader.Error();
        }
        return std::nullopt;
    }
    return dialog;
}

} // namespace refhost::resources
