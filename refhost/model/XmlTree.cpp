// The project reader's tree: scanned straight from a plain file, or copied from the general
// parser's document for any other.
#include "refhost/model/XmlTree.h"

#include "refhost/model/SameText.h"
#include "refhost/orvane/Utf8Text.h"

#include <cstring>
#include <pugixml.hpp>

namespace refhost::model {

namespace {

enum ByteClass : unsigned char {
    kNameFirst = 1,  // may start a name (bytes of multi-byte characters too, checked apart)
    kNameRest = 2,   // an ASCII byte that may go on in a name
    kValuePlain = 4, // stands for itself in an attribute value
    kTextPlain = 8,  // stands for itself in character data
    kSpace = 16,     // white space between markup (a carriage return is not taken)
};

struct ByteClasses {
    unsigned char of[256] = {};
    constexpr ByteClasses() {
        for (int c = 1; c < 0x80; ++c) {
            const bool first =
                (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':';
            const bool rest = first || (c >= '0' && c <= '9') || c == '-' || c == '.';
            const bool value = c != '"' && c != '\'' && c != '&' && c != '<' && c != '\t' &&
                               c != '\n' && c != '\r';
            const bool text = c != '<' && c != '&' && c != '\r';
            const bool space = c == ' ' || c == '\t' || c == '\n';
            of[c] = static_cast<unsigned char>((first ? kNameFirst : 0) | (rest ? kNameRest : 0) |
                                               (value ? kValuePlain : 0) | (text ? kTextPlain : 0) |
                                               (space ? kSpace : 0));
        }
        for (int c = 0x80; c < 0x100; ++c) {
            of[c] = kNameFirst;
        }
    }
};
constexpr ByteClasses kClasses;

bool Is(unsigned char c, ByteClass what) {
    return (kClasses.of[c] & what) != 0;
}

bool Continues(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

// Past the well-formed UTF-8 character at `p` (its lead byte 0x80 or above), or null. The
// text ends in a NUL, which no continuation byte matches, so no byte past it is read.
inline __attribute__((always_inline)) const char* SkipCharacter(const char* p) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    const unsigned char b0 = u[0];
    if (b0 >= 0xE1 && b0 <= 0xEC) { // most of the BMP, Chinese among it
        return Continues(u[1]) && Continues(u[2]) ? p + 3 : nullptr;
    }
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        return Continues(u[1]) ? p + 2 : nullptr;
    }
    if (b0 >= 0xE0 && b0 <= 0xEF) {
        const bool ok = Continues(u[1]) && Continues(u[2]) && !(b0 == 0xE0 && u[1] < 0xA0) &&
                        !(b0 == 0xED && u[1] > 0x9F);
        return ok ? p + 3 : nullptr;
    }
    if (b0 >= 0xF0 && b0 <= 0xF4) {
        const bool ok = Continues(u[1]) && Continues(u[2]) && Continues(u[3]) &&
                        !(b0 == 0xF0 && u[1] < 0x90) && !(b0 == 0xF4 && u[1] > 0x8F);
        return ok ? p + 4 : nullptr;
    }
    return nullptr;
}

bool StartsWith(const char* p, const char* end, std::string_view prefix) {
    return static_cast<std::size_t>(end - p) >= prefix.size() &&
           std::memcmp(p, prefix.data(), prefix.size()) == 0;
}

// A leading declaration the general parser reads as UTF-8 too: it takes the first "en" of
// the declaration for the encoding, and a file it would decode as Latin-1 is left to it.
bool PlainDeclaration(std::string_view declaration) {
    const std::size_t question = declaration.find('?');
    const std::size_t en = declaration.find("en");
    if (en == std::string_view::npos || (question != std::string_view::npos && question < en)) {
        return true;
    }
    const std::string_view rest = declaration.substr(en);
    for (const char* plain :
         {"encoding=\"UTF-8\"", "encoding='UTF-8'", "encoding=\"utf-8\"", "encoding='utf-8'"}) {
        if (rest.substr(0, std::strlen(plain)) == plain) {
            return true;
        }
    }
    return false;
}

} // namespace

class CXmlTree::Scanner {
public:
    Scanner(CXmlTree& tree, std::string_view bytes)
        : m_tree(tree), m_begin(bytes.data()), m_p(bytes.data()),
          m_end(bytes.data() + bytes.size()) {}

    bool Run(int maxDepth);
    std::uint32_t AttributeCount() const { return m_attributeCount; }

private:
    struct Open {
        std::uint32_t element;
        std::uint32_t lastChild;
    };

    std::uint32_t Offset(const char* p) const { return static_cast<std::uint32_t>(p - m_begin); }
    // The scans below stop at the NUL that ends the text without testing for its end.
    inline __attribute__((always_inline)) bool SkipSpace() {
        const char* p = m_p;
        while (Is(static_cast<unsigned char>(*p), kSpace)) {
            ++p;
        }
        const bool skipped = p != m_p;
        m_p = p;
        return skipped;
    }
    inline __attribute__((always_inline)) bool ScanName(Range& name);
    bool ScanEntity();
    template <ByteClass Plain>
    inline __attribute__((always_inline)) bool ScanText(char stop, Range& range);
    template <ByteClass Plain> bool ScanDecoded(char stop, Range& range);
    bool ScanStartTag(int maxDepth);
    bool ScanEndTag();
    bool RepeatsName(const Element& element, Range name);

    CXmlTree& m_tree;
    const char* const m_begin;
    const char* m_p;
    const char* const m_end;
    std::vector<Open> m_open;
    bool m_rootDone = false;
    std::uint32_t m_attributeCount = 0;
};

inline bool CXmlTree::Scanner::ScanName(Range& name) {
    const char* const start = m_p;
    const char* p = m_p;
    if (!Is(static_cast<unsigned char>(*p), kNameFirst)) {
        return false;
    }
    for (;;) {
        while (Is(static_cast<unsigned char>(*p), kNameRest)) {
            ++p;
        }
        if (static_cast<unsigned char>(*p) < 0x80) {
            break;
        }
        if (!(p = SkipCharacter(p))) {
            return false;
        }
    }
    m_p = p;
    name = {Offset(start), static_cast<std::uint32_t>(p - start)};
    return true;
}

// A predefined entity or a character reference to a scalar value other than NUL, at `m_p`
// ('&'), appended decoded; false for any other.
bool CXmlTree::Scanner::ScanEntity() {
    static constexpr std::pair<std::string_view, char> kNamed[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    for (const auto& [name, character] : kNamed) {
        if (StartsWith(m_p, m_end, name)) {
            m_tree.m_decoded += character;
            m_p += name.size();
            return true;
        }
    }
    if (!StartsWith(m_p, m_end, "&#")) {
        return false;
    }
    const char* p = m_p + 2;
    const bool hex = p < m_end && *p == 'x';
    p += hex ? 1 : 0;
    const char* const digits = p;
    std::uint32_t code = 0;
    for (; p < m_end && p - digits <= 7; ++p) {
        const char c = *p;
        std::uint32_t digit = 0;
        if (c >= '0' && c <= '9') {
            digit = static_cast<std::uint32_t>(c - '0');
        } else if (hex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) {
            digit = static_cast<std::uint32_t>((c | 0x20) - 'a' + 10);
        } else {
            break;
        }
        code = code * (hex ? 16 : 10) + digit;
    }
    const std::ptrdiff_t count = p - digits;
    if (count == 0 || count > (hex ? 6 : 7) || p == m_end || *p != ';' || code == 0 ||
        code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return false;
    }
    orvane::commkit::AppendUtf8(m_tree.m_decoded, code);
    m_p = p + 1;
    return true;
}

// Characters up to `stop` (an attribute's quote, or '<' for character data), kept as a range of
// the file or, when they hold entities, decoded.
template <ByteClass Plain> inline bool CXmlTree::Scanner::ScanText(char stop, Range& range) {
    const char* const start = m_p;
    const char* p = m_p;
    for (;;) {
        while (Is(static_cast<unsigned char>(*p), Plain)) {
            ++p;
        }
        const char c = *p;
        if (c == stop) {
            break;
        }
        if (c == '"' || c == '\'') { // the other quote
            ++p;
        } else if (static_cast<unsigned char>(c) >= 0x80) {
            if (!(p = SkipCharacter(p))) {
                return false;
            }
        } else if (c == '&') {
            return ScanDecoded<Plain>(stop, range);
        } else {
            return false;
        }
    }
    m_p = p;
    range = {Offset(start), static_cast<std::uint32_t>(p - start)};
    return true;
}

// The same for characters with entities, decoded into the tree's own texts, from the start.
template <ByteClass Plain> bool CXmlTree::Scanner::ScanDecoded(char stop, Range& range) {
    std::string& decoded = m_tree.m_decoded;
    const std::size_t from = decoded.size();
    const char* run = m_p; // the characters not yet appended
    for (;;) {
        while (Is(static_cast<unsigned char>(*m_p), Plain)) {
            ++m_p;
        }
        const char c = *m_p;
        if (c == stop) {
            break;
        }
        if (c == '"' || c == '\'') { // the other quote
            ++m_p;
        } else if (static_cast<unsigned char>(c) >= 0x80) {
            if (!(m_p = SkipCharacter(m_p))) {
                return false;
            }
        } else if (c == '&') {
            decoded.append(run, static_cast<std::size_t>(m_p - run));
            if (!ScanEntity()) {
                return false;
            }
            run = m_p;
        } else {
            return false;
        }
    }
    decoded.append(run, static_cast<std::size_t>(m_p - run));
    range = {static_cast<std::uint32_t>(m_tree.m_bytes.size() + from),
             static_cast<std::uint32_t>(decoded.size() - from)};
    decoded += '\0'; // a text taken into a store ends in a NUL, as the file's quote becomes
    return true;
}

bool CXmlTree::Scanner::RepeatsName(const Element& element, Range name) {
    const std::string_view text(m_begin + name.offset, name.length);
    for (std::uint32_t i = element.firstAttribute; i < m_attributeCount; ++i) {
        const Range other = m_tree.m_attributes[i].name;
        if (std::string_view(m_begin + other.offset, other.length) == text) {
            return true;
        }
    }
    return false;
}

bool CXmlTree::Scanner::ScanStartTag(int maxDepth) {
    if (m_rootDone || static_cast<int>(m_open.size()) >= maxDepth) {
        return false;
    }
    Element element;
    element.firstAttribute = m_attributeCount;
    if (!ScanName(element.name)) {
        return false;
    }
    // One bit a name's length and ends: only a name whose bit is taken is compared.
    std::uint64_t taken[4] = {};
    for (;;) {
        const bool spaced = SkipSpace();
        if (*m_p == '/' || *m_p == '>') {
            break;
        }
        if (m_attributeCount == m_tree.m_attributes.size()) [[unlikely]] {
            m_tree.m_attributes.resize(m_tree.m_attributes.size() * 2 + 64);
        }
        // Filled in place: a record put together elsewhere and copied would wait for its parts.
        Attribute& attribute = m_tree.m_attributes[m_attributeCount];
        if (!spaced || !ScanName(attribute.name)) {
            return false;
        }
        // Saved files write name="value"; space about the '=' is taken too.
        if (*m_p != '=') {
            SkipSpace();
            if (*m_p != '=') {
                return false;
            }
        }
        ++m_p;
        if (*m_p != '"' && *m_p != '\'') {
            SkipSpace();
            if (*m_p != '"' && *m_p != '\'') {
                return false;
            }
        }
        const char quote = *m_p++;
        if (!ScanText<kValuePlain>(quote, attribute.value)) {
            return false;
        }
        ++m_p;
        const auto* name = reinterpret_cast<const unsigned char*>(m_begin + attribute.name.offset);
        const std::uint32_t mixed = name[0] * 0x9E3779B1u ^
                                    name[attribute.name.length - 1] * 0x85EBCA77u ^
                                    attribute.name.length * 0xC2B2AE3Du;
        const unsigned bit = mixed >> 24;
        if ((taken[bit / 64] >> (bit % 64)) & 1u) {
            if (RepeatsName(element, attribute.name)) {
                return false;
            }
        }
        taken[bit / 64] |= std::uint64_t{1} << (bit % 64);
        ++m_attributeCount;
    }
    element.attributeCount = m_attributeCount - element.firstAttribute;
    const auto index = static_cast<std::uint32_t>(m_tree.m_elements.size());
    m_tree.m_elements.push_back(element);
    if (!m_open.empty()) {
        m_tree.Link(m_open.back().element, m_open.back().lastChild, index);
    }
    if (*m_p == '/') {
        if (++m_p == m_end || *m_p != '>') {
            return false;
        }
        ++m_p;
        m_rootDone = m_open.empty();
        return true;
    }
    ++m_p;
    m_open.push_back({index, kNone});
    return true;
}

bool CXmlTree::Scanner::ScanEndTag() {
    if (m_open.empty()) {
        return false;
    }
    const Range open = m_tree.m_elements[m_open.back().element].name;
    if (!StartsWith(m_p, m_end, std::string_view(m_begin + open.offset, open.length))) {
        return false;
    }
    m_p += open.length;
    SkipSpace();
    if (m_p == m_end || *m_p != '>') {
        return false;
    }
    ++m_p;
    m_open.pop_back();
    m_rootDone = m_open.empty();
    return true;
}

bool CXmlTree::Scanner::Run(int maxDepth) {
    if (StartsWith(m_p, m_end, "<?xml") && m_end - m_p > 5 &&
        Is(static_cast<unsigned char>(m_p[5]), kSpace)) {
        const std::string_view rest(m_p, static_cast<std::size_t>(m_end - m_p));
        const std::size_t close = rest.find("?>");
        if (close == std::string_view::npos || !PlainDeclaration(rest.substr(6, close - 6)) ||
            rest.substr(0, close).find_first_of("\r\0", 0, 2) != std::string_view::npos) {
            return false;
        }
        m_p += close + 2;
    }
    for (;;) {
        const char* const markupEnd = m_p;
        SkipSpace();
        if (m_p == m_end) {
            break;
        }
        if (*m_p != '<') {
            if (m_open.empty()) {
                return false; // text beside the root
            }
            Element& element = m_tree.m_elements[m_open.back().element];
            Range text;
            // The run starts where the previous markup ended, white space included.
            m_p = markupEnd;
            if (!ScanText<kTextPlain>('<', text)) {
                return false;
            }
            if (element.text.length == 0) {
                element.text = text;
            }
            continue;
        }
        ++m_p;
        if (m_p == m_end) {
            return false;
        }
        if (*m_p == '/') {
            ++m_p;
            if (!ScanEndTag()) {
                return false;
            }
        } else if (!ScanStartTag(maxDepth)) {
            return false; // also a comment, CDATA, DOCTYPE or processing instruction
        }
    }
    return m_open.empty() && !m_tree.m_elements.empty();
}

bool CXmlTree::Scan(std::string_view bytes, int maxDepth) {
    Clear();
    if (bytes.size() >= 0x7FFFFFFFu) {
        return false;
    }
    m_bytes = bytes;
    // About what a saved project needs, so the arrays seldom move while they fill.
    m_elements.reserve(bytes.size() / 128);
    m_attributes.resize(bytes.size() / 16);
    Scanner scanner(*this, bytes);
    if (scanner.Run(maxDepth)) {
        m_attributes.resize(scanner.AttributeCount());
        m_records = m_attributes.data();
        return true;
    }
    Clear();
    return false;
}

std::shared_ptr<void> CXmlTree::HandOverRecords() {
    auto kept = std::make_shared<Attributes>(std::move(m_attributes));
    m_records = kept->data();
    return kept;
}

void CXmlTree::Join(CFileBytes& text) {
    text.append(m_decoded.data(), m_decoded.size());
    m_bytes = text;
    m_decoded = std::string();
}

void CXmlTree::Clear() {
    m_bytes = {};
    m_decoded.clear();
    m_elements.clear();
    m_attributes.clear();
    m_records = nullptr;
    m_tooLarge = false;
}

CXmlTree::Range CXmlTree::Keep(std::string_view text) {
    if (m_decoded.size() + text.size() > 0xFFFFFFFFu - m_bytes.size()) {
        m_tooLarge = true;
        return {};
    }
    const Range range{static_cast<std::uint32_t>(m_bytes.size() + m_decoded.size()),
                      static_cast<std::uint32_t>(text.size())};
    m_decoded.append(text);
    return range;
}

namespace {

pugi::xml_node ElementFrom(pugi::xml_node node) {
    while (node && node.type() != pugi::node_element) {
        node = node.next_sibling();
    }
    return node;
}

} // namespace

bool CXmlTree::Copy(const pugi::xml_node& root) {
    Clear();
    const auto add = [&](const pugi::xml_node& node) {
        Element element;
        element.name = Keep(node.name());
        element.text = Keep(node.child_value());
        element.firstAttribute = static_cast<std::uint32_t>(m_attributes.size());
        for (const pugi::xml_attribute& attribute : node.attributes()) {
            m_attributes.push_back({Keep(attribute.name()), Keep(attribute.value())});
        }
        element.attributeCount =
            static_cast<std::uint32_t>(m_attributes.size()) - element.firstAttribute;
        m_elements.push_back(element);
        m_records = m_attributes.data();
        return static_cast<std::uint32_t>(m_elements.size() - 1);
    };
    struct Level {
        pugi::xml_node node;
        std::uint32_t element;
        std::uint32_t lastChild;
    };
    // Walked without recursion: a document may nest deeper than a stack would take.
    std::vector<Level> levels{{root, add(root), kNone}};
    pugi::xml_node next = ElementFrom(root.first_child());
    while (!levels.empty()) {
        if (!next) {
            const pugi::xml_node done = levels.back().node;
            levels.pop_back();
            next = levels.empty() ? pugi::xml_node() : ElementFrom(done.next_sibling());
            continue;
        }
        const std::uint32_t index = add(next);
        Link(levels.back().element, levels.back().lastChild, index);
        levels.push_back({next, index, kNone});
        next = ElementFrom(next.first_child());
    }
    return !m_tooLarge;
}

void CXmlTree::Link(std::uint32_t parent, std::uint32_t& lastChild, std::uint32_t child) {
    if (lastChild == kNone) {
        m_elements[parent].firstChild = child;
    } else {
        m_elements[lastChild].nextSibling = child;
    }
    lastChild = child;
}

CXmlTreeNode CXmlTree::Root() const {
    return m_elements.empty() ? CXmlTreeNode() : CXmlTreeNode(this, 0);
}

bool CXmlTreeNode::Find(std::string_view name, std::string_view& value) const {
    const CXmlTree::Element& element = Get();
    for (std::uint32_t i = 0; i < element.attributeCount; ++i) {
        const CXmlTree::Attribute& attribute = m_tree->m_records[element.firstAttribute + i];
        if (SameText(m_tree->View(attribute.name), name)) {
            value = m_tree->View(attribute.value);
            return true;
        }
    }
    return false;
}

} // namespace refhost::model
