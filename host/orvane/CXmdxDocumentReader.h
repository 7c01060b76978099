// Reads one XMDX document (docs/xmdx-format.md) back into an element tree.
#pragma once

#include "orvane/CString.h"
#include "orvane/CXmlDocument.h"
#include "orvane/XmdxLimits.h"

namespace orvane::access {

class CMemoryDataReadStream;

// Every length and count is checked against the bytes the stream still holds: a truncated,
// oversized or corrupt document, or one nested deeper than kMaxXmdxDepth, makes Read return
// false with an empty tree, and never reads past the buffer.
class CXmdxDocumentReader {
public:
    // The stream is not owned and must outlive the reader.
    explicit CXmdxDocumentReader(CMemoryDataReadStream& stream);
    ~CXmdxDocumentReader();

    // Reads one document from the stream's position; on success the stream stands after it.
    bool Read(CString* error = nullptr);
    // The root read (an empty handle before a successful Read).
    CXmlElement GetElementRoot();
    CXmlDocument& GetDocument() { return m_document; }

private:
    CMemoryDataReadStream& m_stream;
    CXmlDocument m_document;
};

} // namespace orvane::access
