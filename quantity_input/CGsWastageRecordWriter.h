// Writes estimate wastage nodes as the records of a "GsWastage" resource-input document.
#pragma once

#include "orvane/CString.h"

namespace orvane::access {
class CXmlElement;
}
namespace ZjQdProjectLib {
class IWastNode;
}

class CGsWastageRecordWriter {
public:
    // Fills the element with the node's record: a ration, material or equipment becomes a
    // `WRN` with its attributes and children; any other node leaves the element untouched.
    static void WriteRecord(orvane::access::CXmlElement& element,
                            const ZjQdProjectLib::IWastNode& node);
};
