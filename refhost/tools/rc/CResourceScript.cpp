// The resource-script compiler: lexer, statements, dialog encoding.
#include "refhost/tools/rc/CResourceScript.h"

#include "orvane/CString.h"
#include "refhost/platform/Paths.h"
#include "refhost/tools/rc/CScriptError.h"
#include "refhost/tools/rc/ToolFiles.h"
#include "refhost/tools/rc/Utf16Text.h"
#include "refhost/vendrel/resources/DialogStyles.h"
#include "refhost/vendrel/resources/ResourceFormat.h"

#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>

namespace refhost::tools {

namespace {

namespace style = refhost::resources::style;

// Compiles a resource script to a list of binary entries. The lexer turns the decoded text into
// tokens on demand, and the compiler reads them by recursive descent with one token of lookahead,
// held in m_token. Parsing functions expect that token to be the first of their construct and
// leave it on the first one after. A dialog is gathered into a plain struct and then encoded to
// bytes; other types take their bytes from a named file. The first error throws a CScriptError
// with file and line, so no partial list is returned.
enum class TokenKind { Name, Number, String, Comma, Pipe, BlockBegin, BlockEnd, Directive, End };

// The kind starts as End, so a token returned untouched means the text is used up.
struct CToken {
    TokenKind kind = TokenKind::End;
    std::wstring text; // name, string contents, directive line
    long long number = 0;
    int line = 0;
};

std::string Narrow(const std::wstring& text) {
    return CString(text).ToUtf8();
}

// Holds its own copy of the text and moves one position through it. Once the end is reached,
// further calls of Next keep returning End, so the parser may look again without harm.
class CLexer {
public:
    CLexer(std::wstring text, std::string fileName)
        : m_text(std::move(text)), m_file(std::move(fileName)) {}

    // Blanks and comments are skipped before the line is noted, so a token carries the line it
    // starts on. The first character then decides the kind.
    CToken Next() {
        SkipBlanks();
        CToken token;
        token.line = m_line;
        if (m_pos >= m_text.size()) {
            return token;
        }
        const wchar_t ch = m_text[m_pos];
        // A # takes the rest of its line wherever it stands, a trailing comment included. Carriage
        // returns and spaces at the end are cut because Statement compares the whole text exactly.
        if (ch == L'#') {
            token.kind = TokenKind::Directive;
            const auto end = m_text.find(L'\n', m_pos);
            token.text = m_text.substr(m_pos, end == std::wstring::npos ? end : end - m_pos);
            while (!token.text.empty() && (token.text.back() == L'\r' || token.text.back() == L' '))
                token.text.pop_back();
            // The newline itself is left in place so SkipBlanks counts it.
            m_pos = end == std::wstring::npos ? m_text.size() : end;
            return token;
        }
        if (ch == L',' || ch == L'|' || ch == L'{' || ch == L'}') {
            ++m_pos;
            token.kind = ch == L','   ? TokenKind::Comma
                         : ch == L'|' ? TokenKind::Pipe
                         : ch == L'{' ? TokenKind::BlockBegin
                                      : TokenKind::BlockEnd;
            return token;
        }
        // This test has to come before the one for names, since the L prefix would otherwise be
        // read as a name of its own. The prefix changes nothing in the string's value.
        if (ch == L'"' || (ch == L'L' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == L'"')) {
            m_pos += ch == L'L' ? 2 : 1;
            token.kind = TokenKind::String;
            token.text = ReadString(token.line);
            return token;
        }
        // A minus belongs to the number only when a digit follows directly; a minus on its own
        // ends as an unexpected character.
        if (IsDigit(ch) ||
            (ch == L'-' && m_pos + 1 < m_text.size() && IsDigit(m_text[m_pos + 1]))) {
            token.kind = TokenKind::Number;
            token.number = ReadNumber(token.line);
            return token;
        }
        if (IsNameStart(ch)) {
            token.kind = TokenKind::Name;
            while (m_pos < m_text.size() && (IsNameStart(m_text[m_pos]) || IsDigit(m_text[m_pos])))
                token.text += m_text[m_pos++];
            // BEGIN and END become the same kinds as the braces, so the parser does not see which
            // form was used. The comparison is case-sensitive: "begin" stays a name.
            if (token.text == L"BEGIN") {
                token.kind = TokenKind::BlockBegin;
            } else if (token.text == L"END") {
                token.kind = TokenKind::BlockEnd;
            }
            return token;
        }
        throw CScriptError(m_file, m_line,
                           "unexpected character '" + Narrow(std::wstring(1, ch)) + "'");
    }

private:
    static bool IsDigit(wchar_t ch) { return ch >= L'0' && ch <= L'9'; }
    static bool IsNameStart(wchar_t ch) {
        return (ch >= L'A' && ch <= L'Z') || (ch >= L'a' && ch <= L'z') || ch == L'_';
    }

    // Leaves the position on the first character that is neither blank nor comment. A byte order
    // mark is skipped like a space. A lone slash matches neither comment form and is left for Next
    // to reject.
    void SkipBlanks() {
        while (m_pos < m_text.size()) {
            const wchar_t ch = m_text[m_pos];
            if (ch == L'\n') {
                ++m_line;
                ++m_pos;
            } else if (ch == L' ' || ch == L'\t' || ch == L'\r' || ch == L'\xFEFF') {
                ++m_pos;
            } else if (m_text.compare(m_pos, 2, L"//") == 0) {
                while (m_pos < m_text.size() && m_text[m_pos] != L'\n')
                    ++m_pos;
            } else if (m_text.compare(m_pos, 2, L"/*") == 0) {
                const int startLine = m_line;
                const auto end = m_text.find(L"*/", m_pos + 2);
                if (end == std::wstring::npos) {
                    throw CScriptError(m_file, startLine, "comment is not closed");
                }
                // Newlines inside the comment are counted here because the position jumps over
                // them; without this, lines reported further down would be too low.
                for (auto i = m_pos; i < end; ++i)
                    m_line += m_text[i] == L'\n';
                m_pos = end + 2;
            } else {
                return;
            }
        }
    }

    // Starts just after the opening quote and ends just after the closing one. A line break inside
    // the string is an error, reported at the line where the string began.
    std::wstring ReadString(int line) {
        std::wstring text;
        while (true) {
            if (m_pos >= m_text.size() || m_text[m_pos] == L'\n') {
                throw CScriptError(m_file, line, "string is not closed");
            }
            const wchar_t ch = m_text[m_pos++];
            if (ch == L'"') {
                // A doubled quote stands for one quote: "a""b" gives a"b. The test looks one
                // character ahead, so a quote at the very end of the text simply closes the
                // string.
                if (m_pos < m_text.size() && m_text[m_pos] == L'"') {
                    text += L'"';
                    ++m_pos;
                    continue;
                }
                return text;
            }
            if (ch != L'\\') {
                text += ch;
                continue;
            }
            if (m_pos >= m_text.size()) {
                throw CScriptError(m_file, line, "string is not closed");
            }
            const wchar_t escaped = m_text[m_pos++];
            switch (escaped) {
            case L'\\':
            case L'"':
                text += escaped;
                break;
            case L'n':
                text += L'\n';
                break;
            case L'r':
                text += L'\r';
                break;
            case L't':
                text += L'\t';
                break;
            default:
                throw CScriptError(m_file, line,
                                   "unknown escape '\\" + Narrow(std::wstring(1, escaped)) + "'");
            }
        }
    }

    // Reads decimal or, after 0x, hexadecimal digits, with the sign applied last: -0x10 gives -16.
    // A letter straight after the digits, as in 12L, is an error and not the start of a new token.
    long long ReadNumber(int line) {
        const bool negative = m_text[m_pos] == L'-';
        if (negative) {
            ++m_pos;
        }
        int base = 10;
        if (m_text.compare(m_pos, 2, L"0x") == 0 || m_text.compare(m_pos, 2, L"0X") == 0) {
            base = 16;
            m_pos += 2;
        }
        long long value = 0;
        int digits = 0;
        while (m_pos < m_text.size()) {
            const wchar_t ch = m_text[m_pos];
            int digit = -1;
            if (IsDigit(ch)) {
                digit = ch - L'0';
            } else if (base == 16 && ch >= L'a' && ch <= L'f') {
                digit = ch - L'a' + 10;
            } else if (base == 16 && ch >= L'A' && ch <= L'F') {
                digit = ch - L'A' + 10;
            } else if (IsNameStart(ch)) {
                throw CScriptError(m_file, line, "malformed number");
            } else {
                break;
            }
            value = value * base + digit;
            // Checked after each digit, so the value before a step is at most 0xFFFFFFFF and
            // multiplying it by 16 cannot overflow a long long.
            if (value > 0xFFFFFFFFLL) {
                throw CScriptError(m_file, line, "number too large");
            }
            ++digits;
            ++m_pos;
        }
        // Reached with no digits when 0x is followed by something that is neither a digit nor a
        // letter, such as a comma.
        if (digits == 0) {
            throw CScriptError(m_file, line, "malformed number");
        }
        return negative ? -value : value;
    }

    std::wstring m_text;
    std::string m_file;
    std::size_t m_pos = 0;
    int m_line = 1;
};

// The rectangle holds x, y, width and height in the units of the script; they are passed on
// without conversion.
struct CControl {
    std::uint32_t style = 0;
    std::uint32_t exStyle = 0;
    int rect[4] = {};
    int id = -1;
    std::wstring className;
    std::wstring text;
};

// Filled by Dialog and read by Encode. A dialog without a FONT line keeps the zeros and the empty
// font name, and these are encoded as they are.
struct CDialog {
    std::uint32_t style = 0;
    std::uint32_t exStyle = 0;
    int rect[4] = {};
    std::wstring caption;
    std::wstring font;
    int pointSize = 0;
    int weight = 0;
    int italic = 0;
    int charset = 0;
    bool hasFont = false;
    std::vector<CControl> controls;
};

// What a control statement implies (docs/resources.md).
struct CControlStatement {
    std::wstring_view keyword;
    std::wstring_view className;
    std::uint32_t impliedStyle;
    bool hasText;
};

// The base of both control forms. A script can still take a bit away, as in NOT WS_VISIBLE,
// because style expressions start from these bits.
constexpr std::uint32_t kEveryControl = style::WS_CHILD | style::WS_VISIBLE;

constexpr CControlStatement kControlStatements[] = {
    {L"LTEXT", L"Static", style::SS_LEFT | style::WS_GROUP, true},
    {L"EDITTEXT", L"Edit", style::ES_LEFT | style::WS_BORDER | style::WS_TABSTOP, false},
    {L"PUSHBUTTON", L"Button", style::BS_PUSHBUTTON | style::WS_TABSTOP, true},
    {L"DEFPUSHBUTTON", L"Button", style::BS_DEFPUSHBUTTON | style::WS_TABSTOP, true},
    {L"GROUPBOX", L"Button", style::BS_GROUPBOX, true},
};

struct CNamedNumber {
    std::wstring_view name;
    int value;
};

constexpr CNamedNumber kControlIds[] = {{L"IDC_STATIC", -1}, {L"IDOK", 1}, {L"IDCANCEL", 2}};

// One table serves both halves of a LANGUAGE statement, so a value may be given by name or by
// number in either place.
constexpr CNamedNumber kLanguageNames[] = {
    {L"LANG_NEUTRAL", 0},
    {L"LANG_ENGLISH", 9},
    {L"LANG_CHINESE", 4},
    {L"SUBLANG_NEUTRAL", 0},
    {L"SUBLANG_DEFAULT", 1},
    {L"SUBLANG_ENGLISH_US", 1},
    {L"SUBLANG_CHINESE_SIMPLIFIED", 2},
};

constexpr wchar_t kAcceptedFont[] = L"MS Shell Dlg";
constexpr int kAcceptedPointSize = 8;

class CCompiler {
public:
    CCompiler(const std::string& source, std::string fileName, std::filesystem::path baseDir,
              const std::vector<std::filesystem::path>& includeDirs)
        : m_file(std::move(fileName)), m_baseDir(std::move(baseDir)), m_includeDirs(includeDirs),
          m_lexer(DecodeUtf8(source, m_file), m_file) {
        // Loads the first token, so an error in it is thrown from the constructor and not from
        // Compile.
        Advance();
    }

    std::vector<CResourceEntry> Compile() {
        while (m_token.kind != TokenKind::End) {
            Statement();
        }
        return std::move(m_entries);
    }

private:
    // Reports the line of the lookahead token. Where the cause lies in a token already passed,
    // callers save its line first and use the other overload.
    [[noreturn]] void Fail(const std::string& reason) const {
        throw CScriptError(m_file, m_token.line, reason);
    }
    [[noreturn]] void Fail(int line, const std::string& reason) const {
        throw CScriptError(m_file, line, reason);
    }

    void Advance() { m_token = m_lexer.Next(); }

    std::string Describe(const CToken& token) const {
        switch (token.kind) {
        case TokenKind::Name:
            return "'" + Narrow(token.text) + "'";
        case TokenKind::Number:
            return "number " + std::to_string(token.number);
        case TokenKind::String:
            return "string \"" + Narrow(token.text) + "\"";
        case TokenKind::Comma:
            return "','";
        case TokenKind::Pipe:
            return "'|'";
        case TokenKind::BlockBegin:
            return "BEGIN";
        case TokenKind::BlockEnd:
            return "END";
        case TokenKind::Directive:
            return "a # line";
        case TokenKind::End:
            break;
        }
        return "the end of the file";
    }

    void ExpectComma(const char* what) {
        if (m_token.kind != TokenKind::Comma) {
            Fail(std::string("expected ',' before ") + what + ", found " + Describe(m_token));
        }
        Advance();
    }

    // The range is tested before moving on, so an error names the line of the number itself. The
    // callers' ranges are what makes their narrowing casts lose nothing.
    long long Number(const char* what, long long low, long long high) {
        if (m_token.kind != TokenKind::Number) {
            Fail(std::string("expected a number for ") + what + ", found " + Describe(m_token));
        }
        const long long value = m_token.number;
        if (value < low || value > high) {
            Fail(std::string(what) + " " + std::to_string(value) + " is out of range");
        }
        Advance();
        return value;
    }

    std::wstring String(const char* what) {
        if (m_token.kind != TokenKind::String) {
            Fail(std::string("expected a string for ") + what + ", found " + Describe(m_token));
        }
        std::wstring text = m_token.text;
        Advance();
        return text;
    }

    // Names are matched against the table and bring their own values, so the range applies to
    // plain numbers. An unknown name is an error and is not tried as anything else.
    int NamedOrNumber(const CNamedNumber* names, std::size_t count, const char* what, long long low,
                      long long high) {
        if (m_token.kind == TokenKind::Name) {
            for (std::size_t i = 0; i < count; ++i) {
                if (names[i].name == m_token.text) {
                    Advance();
                    return names[i].value;
                }
            }
            Fail("unknown " + std::string(what) + " '" + Narrow(m_token.text) + "'");
        }
        return static_cast<int>(Number(what, low, high));
    }

    void Rect(int (&rect)[4]) {
        static const char* const names[] = {"x", "y", "width", "height"};
        for (int i = 0; i < 4; ++i) {
            if (i > 0) {
                ExpectComma(names[i]);
            }
            // Each value has to fit in 16 signed bits, because PutRect writes two bytes for it.
            // Negative positions such as -1 are accepted.
            rect[i] = static_cast<int>(Number(names[i], std::numeric_limits<std::int16_t>::min(),
                                              std::numeric_limits<std::int16_t>::max()));
        }
    }

    // expr := term { '|' term }, term := [NOT] (name | number). Bits are added to (or, after
    // NOT, taken from) `base`.
    std::uint32_t StyleExpression(std::uint32_t base) {
        // Terms act from left to right. With a base of 0x50000000, the expression 0x3 | NOT 0x1
        // first gives 0x50000003 and then 0x50000002; written the other way round, it would end as
        // 0x50000003.
        std::uint32_t value = base;
        while (true) {
            bool negate = false;
            if (m_token.kind == TokenKind::Name && m_token.text == L"NOT") {
                negate = true;
                Advance();
            }
            std::uint32_t bits = 0;
            if (m_token.kind == TokenKind::Number) {
                // A minus sign fails the lower bound here; bits are removed with NOT, not with
                // negative numbers.
                bits = static_cast<std::uint32_t>(Number("style", 0, 0xFFFFFFFFLL));
            } else if (m_token.kind == TokenKind::Name) {
                bits = StyleName(m_token.text);
                Advance();
            } else {
                Fail("expected a style, found " + Describe(m_token));
            }
            value = negate ? (value & ~bits) : (value | bits);
            if (m_token.kind != TokenKind::Pipe) {
                return value;
            }
            Advance();
        }
    }

    std::uint32_t StyleName(const std::wstring& name) const {
        const std::string narrow = Narrow(name);
        for (const auto& entry : refhost::resources::kStyleNames) {
            if (entry.name == narrow) {
                return entry.value;
            }
        }
        Fail("unknown style '" + narrow + "'");
    }

    void Statement() {
        if (m_token.kind == TokenKind::Directive) {
            if (m_token.text != L"#pragma code_page(65001)") {
                Fail("only '#pragma code_page(65001)' is accepted, found '" + Narrow(m_token.text) +
                     "'");
            }
            Advance();
            return;
        }
        if (m_token.kind == TokenKind::Name && m_token.text == L"LANGUAGE") {
            Advance();
            const int primary =
                NamedOrNumber(kLanguageNames, std::size(kLanguageNames), "language", 0, 0x3FF);
            ExpectComma("the sublanguage");
            const int sub =
                NamedOrNumber(kLanguageNames, std::size(kLanguageNames), "sublanguage", 0, 0x3F);
            // The primary language fills the low ten bits and the sublanguage the six above.
            // LANG_CHINESE with SUBLANG_CHINESE_SIMPLIFIED gives 2 * 1024 + 4 = 2052; the limits
            // 0x3FF and 0x3F keep numbers within 16 bits together.
            m_language = static_cast<unsigned>(sub * 1024 + primary);
            return;
        }
        if (m_token.kind != TokenKind::Number) {
            Fail("expected a resource id, LANGUAGE or #pragma, found " + Describe(m_token));
        }
        // Kept because the lookahead moves far past the id before a missing file or a duplicate is
        // noticed.
        const int line = m_token.line;
        const auto id = static_cast<unsigned>(Number("resource id", 1, 0xFFFF));
        if (m_token.kind != TokenKind::Name) {
            Fail("expected a resource type after the id, found " + Describe(m_token));
        }
        const std::wstring type = m_token.text;
        Advance();
        CResourceEntry entry;
        entry.id = id;
        entry.language = m_language;
        if (type == L"DIALOGEX") {
            entry.typeId = refhost::resources::kTypeDialog;
            entry.bytes = Encode(Dialog());
        } else {
            // Any type name other than DIALOGEX is taken as it stands, with the content of the
            // file as the resource's bytes.
            entry.typeName = type;
            entry.bytes = ReadNamedFile(String("the file name"), line);
        }
        // Type, id and language together identify a resource. The same id may come back under
        // another language or type, but not with all of them equal.
        for (const CResourceEntry& other : m_entries) {
            if (other.typeName == entry.typeName && other.typeId == entry.typeId &&
                other.id == entry.id && other.language == entry.language) {
                Fail(line, "resource " + std::to_string(id) +
                               " of this type and language is "
                               "defined twice");
            }
        }
        m_entries.push_back(std::move(entry));
    }

    std::vector<unsigned char> ReadNamedFile(const std::wstring& name, int line) const {
        std::vector<std::filesystem::path> places = m_includeDirs;
        places.push_back(m_baseDir);
        const std::string narrow = Narrow(name);
        if (narrow.empty() || narrow.find('\0') != std::string::npos) {
            Fail(line, "'" + narrow.substr(0, narrow.find('\0')) + "' is not a file name");
        }
        for (const auto& dir : places) {
            const std::filesystem::path path = dir / narrow;
            std::error_code code;
            if (!std::filesystem::exists(path, code)) {
                continue;
            }
            std::string reason;
            const std::optional<std::string> bytes = ReadWholeFile(path, reason);
            if (!bytes) {
                Fail(line,
                     "file '" + narrow + "' (" + platform::Utf8FromPath(path) + ") " + reason);
            }
            return {bytes->begin(), bytes->end()};
        }
        Fail(line, "cannot find file '" + narrow + "'");
    }

    // Starts after the DIALOGEX keyword with the rectangle, then takes options in free order until
    // BEGIN, which is not a name token and so ends the loop. Controls follow until END.
    CDialog Dialog() {
        CDialog dialog;
        Rect(dialog.rect);
        bool seenStyle = false, seenExStyle = false, seenCaption = false;
        while (m_token.kind == TokenKind::Name) {
            // Copied before Advance, which overwrites the token; the messages below still need the
            // word and its line.
            const std::wstring option = m_token.text;
            const int line = m_token.line;
            Advance();
            const auto once = [&](bool& seen) {
                if (seen) {
                    Fail(line, Narrow(option) + " is given twice");
                }
                seen = true;
            };
            if (option == L"STYLE") {
                once(seenStyle);
                dialog.style = StyleExpression(0);
            } else if (option == L"EXSTYLE") {
                once(seenExStyle);
                dialog.exStyle = StyleExpression(0);
            } else if (option == L"CAPTION") {
                once(seenCaption);
                dialog.caption = String("the caption");
            } else if (option == L"FONT") {
                once(dialog.hasFont);
                Font(dialog, line);
            } else {
                Fail(line, "unknown dialog option '" + Narrow(option) + "'");
            }
        }
        // Done after the options because a STYLE line assigns the style anew: set while reading
        // FONT, the bit would be lost if STYLE came second.
        if (dialog.hasFont) {
            dialog.style |= style::DS_SETFONT;
        }
        if (m_token.kind != TokenKind::BlockBegin) {
            Fail("expected BEGIN, found " + Describe(m_token));
        }
        Advance();
        while (m_token.kind != TokenKind::BlockEnd) {
            // Without this test the end of the file would be reported as a missing control
            // statement and not as a missing END.
            if (m_token.kind == TokenKind::End) {
                Fail("the dialog's BEGIN has no END");
            }
            dialog.controls.push_back(Control());
        }
        Advance();
        return dialog;
    }

    void Font(CDialog& dialog, int line) {
        dialog.pointSize = static_cast<int>(Number("the point size", 1, 0xFFFF));
        ExpectComma("the font name");
        dialog.font = String("the font name");
        if (dialog.pointSize != kAcceptedPointSize || dialog.font != kAcceptedFont) {
            Fail(line, "only FONT 8, \"MS Shell Dlg\" is accepted");
        }
        int* const rest[] = {&dialog.weight, &dialog.italic, &dialog.charset};
        static const char* const names[] = {"the weight", "the italic flag", "the charset"};
        static const long long highs[] = {1000, 1, 255};
        // The three values are optional from the right. FONT 8, "MS Shell Dlg", 400, 0, 1 sets
        // weight 400, italic 0 and charset 1; stopping after 400 leaves the other two at zero.
        for (int i = 0; i < 3 && m_token.kind == TokenKind::Comma; ++i) {
            Advance();
            *rest[i] = static_cast<int>(Number(names[i], 0, highs[i]));
        }
    }

    int ControlId() {
        return NamedOrNumber(kControlIds, std::size(kControlIds), "control id", -1, 0xFFFF);
    }

    // Reads one control in either form. CONTROL names its class and style outright, while the
    // short forms take the class and implied style from the table and put the style last, as an
    // option.
    CControl Control() {
        if (m_token.kind != TokenKind::Name) {
            Fail("expected a control statement, found " + Describe(m_token));
        }
        const std::wstring keyword = m_token.text;
        Advance();
        CControl control;
        if (keyword == L"CONTROL") {
            control.text = String("the control text");
            ExpectComma("the control id");
            control.id = ControlId();
            ExpectComma("the class name");
            control.className = String("the class name");
            ExpectComma("the style");
            // The style is required in this form and stands before the rectangle, unlike in the
            // short forms below.
            control.style = StyleExpression(kEveryControl);
            ExpectComma("x");
            Rect(control.rect);
            if (m_token.kind == TokenKind::Comma) {
                Advance();
                control.exStyle = StyleExpression(0);
            }
            return control;
        }
        const CControlStatement* statement = nullptr;
        for (const auto& candidate : kControlStatements) {
            if (candidate.keyword == keyword) {
                statement = &candidate;
            }
        }
        if (!statement) {
            Fail("unknown control statement '" + Narrow(keyword) + "'");
        }
        control.className = statement->className;
        // EDITTEXT has no text, so its id follows the keyword directly: EDITTEXT 100, 10, 20, 50,
        // 14.
        if (statement->hasText) {
            control.text = String("the control text");
            ExpectComma("the control id");
        }
        control.id = ControlId();
        ExpectComma("x");
        Rect(control.rect);
        control.style = kEveryControl | statement->impliedStyle;
        if (m_token.kind == TokenKind::Comma) {
            Advance();
            // The expression starts from the implied style, so NOT WS_TABSTOP on a PUSHBUTTON
            // removes a bit the keyword brought. The extended style can be given only after a
            // style.
            control.style = StyleExpression(control.style);
            if (m_token.kind == TokenKind::Comma) {
                Advance();
                control.exStyle = StyleExpression(0);
            }
        }
        return control;
    }

    // Writes the low bytes first, independent of the machine's byte order: 0x1234 with width 2
    // gives 34 12.
    static void Put(std::vector<unsigned char>& out, std::uint32_t value, int width) {
        for (int i = 0; i < width; ++i) {
            out.push_back(static_cast<unsigned char>((value >> (8 * i)) & 0xFF));
        }
    }
    void PutText(std::vector<unsigned char>& out, const std::wstring& text) const {
        std::vector<unsigned char> units;
        AppendUtf16Le(text, units);
        // The length is written in two bytes and counts UTF-16 units, not characters; one outside
        // the basic plane counts as two. "Hi" becomes 02 00 48 00 69 00, with no terminating NUL.
        if (units.size() / 2 > 0xFFFF) {
            Fail("text too long");
        }
        Put(out, static_cast<std::uint32_t>(units.size() / 2), 2);
        out.insert(out.end(), units.begin(), units.end());
    }
    static void PutRect(std::vector<unsigned char>& out, const int (&rect)[4]) {
        for (const int value : rect) {
            // Going through the 16-bit types keeps the two's complement pattern, so -1 is written
            // as FF FF.
            Put(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(value)), 2);
        }
    }

    // Writes the fields back to back without padding, so a reader has to follow the same order and
    // widths. After the magic come 26 bytes of fixed fields and two texts, then for each control
    // 20 fixed bytes and two texts. Changing the order or a width changes the format.
    std::vector<unsigned char> Encode(const CDialog& dialog) const {
        if (dialog.controls.size() > 0xFFFF) {
            Fail("too many controls");
        }
        std::vector<unsigned char> out(std::begin(refhost::resources::kDialogMagic),
                                       std::end(refhost::resources::kDialogMagic));
        Put(out, refhost::resources::kDialogVersion, 2);
        Put(out, static_cast<std::uint32_t>(dialog.controls.size()), 2);
        Put(out, dialog.style, 4);
        Put(out, dialog.exStyle, 4);
        PutRect(out, dialog.rect);
        Put(out, static_cast<std::uint32_t>(dialog.pointSize), 2);
        Put(out, static_cast<std::uint32_t>(dialog.weight), 2);
        Put(out, static_cast<std::uint32_t>(dialog.italic), 1);
        Put(out, static_cast<std::uint32_t>(dialog.charset), 1);
        PutText(out, dialog.caption);
        PutText(out, dialog.font);
        for (const CControl& control : dialog.controls) {
            Put(out, control.style, 4);
            Put(out, control.exStyle, 4);
            PutRect(out, control.rect);
            // Four bytes keep an id of -1, as IDC_STATIC gives, apart from 65535: FF FF FF FF
            // against FF FF 00 00.
            Put(out, static_cast<std::uint32_t>(control.id), 4);
            PutText(out, control.className);
            PutText(out, control.text);
        }
        return out;
    }

    std::string m_file;
    std::filesystem::path m_baseDir;
    const std::vector<std::filesystem::path>& m_includeDirs;
    CLexer m_lexer;
    CToken m_token;
    // Stays in force until the next LANGUAGE statement, so resources before the first one are
    // neutral.
    unsigned m_language = refhost::resources::kLanguageNeutral;
    std::vector<CResourceEntry> m_entries;
};

} // namespace

std::vector<CResourceEntry>
CompileResourceScript(const std::string& source, const std::string& fileName,
                      const std::filesystem::path& baseDir,
                      const std::vector<std::filesystem::path>& includeDirs) {
    return CCompiler(source, fileName, baseDir, includeDirs).Compile();
}

std::vector<CResourceEntry>
CompileResourceScriptFile(const std::filesystem::path& script,
                          const std::vector<std::filesystem::path>& includeDirs) {
    std::string reason;
    const std::optional<std::string> text = ReadWholeFile(script, reason);
    if (!text) {
        throw CScriptError(platform::Utf8FromPath(script), 0, "the script " + reason);
    }
    return CompileResourceScript(*text, platform::Utf8FromPath(script), script.parent_path(),
                                 includeDirs);
}

} // namespace refhost::tools
