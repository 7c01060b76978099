// Reading and writing the elements of the project file format (docs/project-format.md).
#pragma once

#include "orvane/CString.h"
#include "refhost/model/CChangeSink.h"
#include "refhost/model/WastageSchema.h"
#include "refhost/model/XmlValues.h"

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
struct CProjectContent;

// Where read elements report to, and the first reason a read failed.
struct CXmlReadContext {
    CChangeSink* sink = nullptr;
    CString error;
    bool repeatedAttribute = false; // the failure is an attribute name repeated in an element
    // What the attribute reader is told of the file: its texts are well-formed UTF-8 as they
    // stand; where stores get their memory, and whether the texts stand there already.
    CAttributeReading reading;
    // Every name is a valid XML name, none repeats in an element and nesting is within
    // kMaxNestingDepth (the tree was scanned so).
    bool namesChecked = false;
    // Scratch of the attribute reader, kept between elements.
    std::vector<std::pair<std::string_view, std::string_view>> pairs;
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
