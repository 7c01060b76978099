// Writes an element tree in the compact binary XMDX form (docs/xmdx-format.md).
#pragma once

#include "orvane/CString.h"
#include "orvane/CXmlDocument.h"
#include "orvane/XmdxLimits.h"

namespace orvane::access {

class CMemoryDataWriteStream;

// Fill the tree of GetElementRoot (or pass any element to Write), then Write appends one XMDX
// document to the stream. Element names, attributes in order, text and children are kept;
// an element's text is its first text child, written before its child elements.
class CXmdxDocumentWriter {
public:
    // The stream is not owned and must outlive the writer.
    explicit CXmdxDocumentWriter(CMemoryDataWriteStream& stream);
    ~CXmdxDocumentWriter();

    CXmlElement GetElementRoot();
    bool Write(CString* error = nullptr);
    // False, with nothing appended, for an empty element or a tree nested deeper than the
    // reader accepts (kMaxXmdxDepth).
    bool Write(const CXmlElement& root, CString* error = nullptr);

private:
    CMemoryDataWriteStream& m_stream;
    CXmlDocument m_document;
};

} // namespace orvane::access
