// Attributes between a parsed element and a value store, and the store into written elements.
#pragma once

#include "refhost/model/CNamedValues.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvane::access {
class CXmlOutput;
}

namespace refhost::model {

class CXmlTreeNode;

// `text` as the store holds it: unchanged when it is well-formed UTF-8, else as CString would
// read and write it (`scratch` keeps the mended copy).
std::string_view WellFormed(std::string_view text, std::string& scratch);

// Whether every name and text the parser takes out of `bytes` is well-formed UTF-8 as it
// stands: the bytes are, hold no NUL (so they are not guessed to be UTF-16 or UTF-32) and every
// character reference names a Unicode scalar value. Texts of such a file need no check each.
bool ParsesToWellFormedUtf8(std::string_view bytes);

// What a reader of many elements knows and keeps between them (ReadXmlAttributes).
struct CAttributeReading {
    // The file's texts are known to be well-formed (ParsesToWellFormedUtf8).
    bool wellFormed = false;
    // Where stores get their memory, and whether the texts stand in its Text already.
    CValueArena* arena = nullptr;
    bool sharedText = false;
    // Reused between calls.
    std::vector<std::pair<std::string_view, std::string_view>>* scratch = nullptr;
    // The ranks the last element read in the same order had, position by position: elements
    // of one kind mostly spell their attributes alike.
    std::vector<std::uint32_t>* rankHints = nullptr;
};

// `pairs`, whose names are distinct, into `target` (replacing it): pointing into the arena's
// Text when `how` says the texts stand there, else copied (into the arena when there is one).
void StorePairs(const std::vector<std::pair<std::string_view, std::string_view>>& pairs,
                CNamedValues& target, const CAttributeReading& how);

// The attributes of `node` into `target` (replacing it), in the canonical `order` when one is
// given; `skip` names one attribute to leave out.
void ReadXmlAttributes(const CXmlTreeNode& node, CNamedValues& target,
                       const CNameOrder* order = nullptr, std::string_view skip = {},
                       const CAttributeReading& how = {});
// The pairs of `values` as attributes of the open element, in the canonical `order` if given.
void WriteXmlAttributes(orvane::access::CXmlOutput& out, const CNamedValues& values,
                        const CNameOrder* order = nullptr);

} // namespace refhost::model
