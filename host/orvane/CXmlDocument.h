// An XML document in memory: load from text or file, write as raw text or save atomically.
#pragma once

#include "orvane/CString.h"
#include "orvane/CXmlElement.h"

#include <memory>

namespace orvane::access {

// Owns its element tree; CXmlElement handles into it stay valid while the document lives.
// Loading accepts UTF-8 with or without a byte-order mark and UTF-16 with one; comments,
// declarations and whitespace-only text between elements are dropped; an unknown entity
// reference is kept as text.
class CXmlDocument {
public:
    CXmlDocument();
    ~CXmlDocument();
    CXmlDocument(const CXmlDocument&) = delete;
    CXmlDocument& operator=(const CXmlDocument&) = delete;

    // Replace the content. On malformed input the document is left empty and the result is
    // false; `error`, when given, receives the reason (with the byte offset, or the file's
    // problem).
    bool LoadXml(const CString& text, CString* error = nullptr);
    bool LoadFile(const CString& path, CString* error = nullptr);

    // The root element; a document without one gets a new, unnamed root.
    CXmlElement GetElementRoot();
    bool HasElementRoot() const;
    void Clear();

    // Raw text: no declaration, no indentation. Unnamed elements are written as `_`; `&`, `<`,
    // `>`, `"` and control characters are escaped; other characters are written as themselves.
    CString GetXmlString() const;

    // UTF-8 with a declaration and two-space indentation, written to a temporary file in the
    // same folder that then replaces `path`, so a failed save leaves the old file as it was.
    bool SaveFile(const CString& path, CString* error = nullptr) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace orvane::access
