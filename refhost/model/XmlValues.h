// Attributes between a parsed element and a value store, and the store into written elements.
#pragma once

#include "refhost/model/CNamedValues.h"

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

// The attributes of `node` into `target` (replacing it), in the canonical `order` when one is
// given; `skip` names one attribute to leave out. `wellFormed`: the file's texts are known to
// be well-formed (ParsesToWellFormedUtf8). `scratch`, when given, is reused between calls.
void ReadXmlAttributes(
    const CXmlTreeNode& node, CNamedValues& target, const CNameOrder* order = nullptr,
    std::string_view skip = {}, bool wellFormed = false,
    std::vector<std::pair<std::string_view, std::string_view>>* scratch = nullptr,
    CValueArena* arena = nullptr, bool sharedText = false);
// The pairs of `values` as attributes of the open element, in the canonical `order` if given.
void WriteXmlAttributes(orvane::access::CXmlOutput& out, const CNamedValues& values,
                        const CNameOrder* order = nullptr);

} // namespace refhost::model
