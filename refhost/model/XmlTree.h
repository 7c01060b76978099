// The elements of an XML file as the project reader walks them: names, attributes and first
// text of every element in document order, held as ranges of the file's own bytes (or of
// decoded copies), in a few flat arrays.
#pragma once

#include "refhost/model/CFileBytes.h"
#include "refhost/model/UninitializedAllocator.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
class xml_node;
}

namespace refhost::model {

class CXmlTreeNode;

class CXmlTree {
public:
    // Reads `bytes` without the general parser when the file is plain enough: UTF-8 that is
    // well-formed, with no NUL and no carriage return; no DOCTYPE, comment, CDATA section or
    // processing instruction but a leading declaration of UTF-8; only the predefined entities
    // and character references to scalar values; element and attribute names of XML name
    // bytes, no name repeated in an element; one root, nested at most `maxDepth` deep. False
    // for any other file, which the general parser then reads: for every file this accepts, the
    // tree is the one Copy makes of that parser's document. `bytes` must outlive the tree.
    bool Scan(std::string_view bytes, int maxDepth);
    // Moves the decoded texts of a scanned tree to the end of `text`, which holds the bytes it
    // scanned, and reads from there: every range then stands in `text`.
    void Join(CFileBytes& text);
    // The attribute records, to be kept by whoever points into them after the tree is gone (as
    // value stores do, by way of AttributeRecords); the tree goes on reading them.
    std::shared_ptr<void> HandOverRecords();
    // The element `root` of the general parser's document and its subtree, texts copied; false
    // when they come to 4 GB or more.
    bool Copy(const pugi::xml_node& root);

    // The root element, or a null node for an empty tree.
    CXmlTreeNode Root() const;

private:
    friend class CXmlTreeNode;
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

    // Offsets below the file's size are into the file, the others into m_decoded.
    struct Range {
        std::uint32_t offset;
        std::uint32_t length;
    };
    struct Attribute {
        Range name;
        Range value;
    };
    // Filled by index as scanned (no element is left unwritten below the count).
    using Attributes = std::vector<Attribute, CUninitializedAllocator<Attribute>>;
    static_assert(sizeof(Attribute) == 4 * sizeof(std::uint32_t));
    struct Element {
        Range name{};
        Range text{};
        std::uint32_t firstAttribute = 0;
        std::uint32_t attributeCount = 0;
        std::uint32_t firstChild = kNone;
        std::uint32_t nextSibling = kNone;
    };

    std::string_view View(Range range) const {
        const char* text = range.offset < m_bytes.size()
                               ? m_bytes.data() + range.offset
                               : m_decoded.data() + (range.offset - m_bytes.size());
        return std::string_view(text, range.length);
    }
    Range Keep(std::string_view text);
    // Makes `child` the last child of `parent`, whose last child was `lastChild` (kNone for none).
    void Link(std::uint32_t parent, std::uint32_t& lastChild, std::uint32_t child);
    void Clear();

    std::string_view m_bytes;
    std::string m_decoded;
    std::vector<Element> m_elements;
    Attributes m_attributes;
    const Attribute* m_records = nullptr; // m_attributes', or theirs once handed over
    bool m_tooLarge = false;

    class Scanner;
};

// An element of a tree: a view that is valid while the tree is.
class CXmlTreeNode {
public:
    CXmlTreeNode() = default;
    explicit operator bool() const { return m_tree != nullptr; }

    std::string_view Name() const { return m_tree->View(Get().name); }
    // The element's first text (character data before, between or after its children).
    std::string_view Text() const { return m_tree->View(Get().text); }

    int AttributeCount() const { return static_cast<int>(Get().attributeCount); }
    std::string_view AttributeName(int index) const { return m_tree->View(At(index).name); }
    std::string_view AttributeValue(int index) const { return m_tree->View(At(index).value); }
    // False when the element has no attribute `name`.
    bool Find(std::string_view name, std::string_view& value) const;
    // The value of `name`, empty when absent.
    std::string_view Value(std::string_view name) const {
        std::string_view value;
        Find(name, value);
        return value;
    }

    // The attributes as records of four 32-bit numbers each: where the name and the value stand
    // in the tree's text (name offset, name length, value offset, value length), as the value
    // stores keep them.
    const void* AttributeRecords() const { return AttributeCount() > 0 ? &At(0) : nullptr; }

    CXmlTreeNode FirstChild() const { return Node(Get().firstChild); }
    CXmlTreeNode NextSibling() const { return Node(Get().nextSibling); }

private:
    friend class CXmlTree;
    CXmlTreeNode(const CXmlTree* tree, std::uint32_t index) : m_tree(tree), m_index(index) {}
    const CXmlTree::Element& Get() const { return m_tree->m_elements[m_index]; }
    const CXmlTree::Attribute& At(int index) const {
        return m_tree->m_records[Get().firstAttribute + static_cast<std::uint32_t>(index)];
    }
    CXmlTreeNode Node(std::uint32_t index) const {
        return index == CXmlTree::kNone ? CXmlTreeNode() : CXmlTreeNode(m_tree, index);
    }

    const CXmlTree* m_tree = nullptr;
    std::uint32_t m_index = 0;
};

} // namespace refhost::model
