// Fuzzes the project reader's scan against the general parser: bytes the scan takes, the parser
// must take too, into the same tree.
#include "refhost/model/CRawElement.h"
#include "refhost/model/XmlTree.h"
#include "refhost/orvane/XmlAccess.h"
#include "tests/refhost/model/XmlTreeDump.h"

#include <cstdint>
#include <cstdlib>
#include <pugixml.hpp>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    refhost::model::CXmlTree scanned;
    if (!scanned.Scan(bytes, refhost::model::kMaxNestingDepth)) {
        return 0;
    }
    std::string copy = bytes;
    pugi::xml_document document;
    CString error;
    if (!orvane::access::ParseXmlInPlace(document, copy, &error) || !document.document_element()) {
        std::abort(); // the scan took what the parser refuses
    }
    refhost::model::CXmlTree parsed;
    if (!parsed.Copy(document.document_element()) ||
        qxtest::DumpXmlTree(scanned) != qxtest::DumpXmlTree(parsed)) {
        std::abort(); // the scan read it otherwise
    }
    return 0;
}
