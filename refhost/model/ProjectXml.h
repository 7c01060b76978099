// Reading and writing the elements of the project file format (docs/project-format.md).
#pragma once

#include "orvane/CString.h"
#include "refhost/model/CChangeSink.h"
#include "refhost/model/WastageSchema.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace orvane::access {
class CXmlElement;
class CXmlOutput;
} // namespace orvane::access
namespace ZjQdProjectLib {
class IBillNode;
}
class CBillWastageList;

namespace refhost::model {

class CWastCore;
class CGroupwareComponent;
class CXmlTreeNode;
class CValueArena;
class CNameOrder;
struct CProjectContent;

// Where read elements report to, and the first reason a read failed.
struct CXmlReadContext {
    CChangeSink* sink = nullptr;
    CString error;
    bool repeatedAttribute = false; // the failure is an attribute name repeated in an element
    bool wellFormed = false;        // every text of the file is well-formed UTF-8 as it stands
    // Every name is a valid XML name, none repeats in an element and nesting is within
    // kMaxNestingDepth (the tree was scanned so).
    bool namesChecked = false;
    // Scratch of the attribute reader, kept between elements.
    std::vector<std::pair<std::string_view, std::string_view>> pairs;
    // Where the stores read get their memory; null for a store each.
    CValueArena* arena = nullptr;
    // Every text read stands in the arena's Text: stores point into it.
    bool sharedText = false;
    // The arena keeps the tree's attribute records, which stores may point at.
    bool recordsKept = false;
    // Rank hints of the attribute reader, by canonical order.
    std::vector<std::pair<const CNameOrder*, std::vector<std::uint32_t>>> rankHints;
    bool Fail(const CString& reason) {
        if (error.IsEmpty()) {
            error = reason;
        }
        return false;
    }
};

// A wastage entry from `element`; the element name decides the kind of RI, SRI and Material
// elements, the `kind` attribute that of Wastage elements.
std::unique_ptr<CWastCore> ReadWastage(const orvane::access::CXmlElement& element, int depth,
                                       CXmlReadContext& context, ZjQdProjectLib::IBillNode* parent);
void WriteWastage(orvane::access::CXmlElement& parent, const CWastCore& node);

// A component into `target` (replacing it) / from `element`.
bool ReadComponent(const orvane::access::CXmlElement& element, int depth, CXmlReadContext& context,
                   CGroupwareComponent& target);
void WriteComponent(orvane::access::CXmlElement& element, const CGroupwareComponent& component);

// Installed materials: the Material children of `element`.
bool ReadMaterials(const orvane::access::CXmlElement& element, int depth, CXmlReadContext& context,
                   CBillWastageList& target);
void WriteMaterials(orvane::access::CXmlElement& element, const CBillWastageList& list);

// A whole project file's root element. Texts are read as the file spells them (mended only
// where the UTF-8 is not well-formed) and written as held.
bool ReadProject(const CXmlTreeNode& root, CXmlReadContext& context, CProjectContent& target);
void WriteProject(orvane::access::CXmlOutput& out, const CProjectContent& content);

} // namespace refhost::model
