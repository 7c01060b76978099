// The resource table of one loaded library, found by its handle or by an address inside it.
#pragma once

#include "orvane/CString.h"
#include "refhost/vendrel/resources/CDialogTemplate.h"
#include "refhost/vendrel/resources/ResourceFormat.h"

#include <optional>
#include <span>
#include <string>

namespace refhost::resources {

class CResourceModule {
public:
    CResourceModule() = default;

    // The library that holds the address (dladdr); invalid when it exports no lookup.
    static CResourceModule FromAddress(const void* address);
    // A library opened with dlopen; the handle stays the caller's.
    static CResourceModule FromHandle(void* handle, std::string libraryPath);

    bool IsValid() const { return m_lookup != nullptr; }
    const std::string& GetLibraryPath() const { return m_libraryPath; }

    // The bytes of an entry; they live as long as the library stays loaded.
    std::optional<std::span<const unsigned char>> Find(const CString& typeName, unsigned id,
                                                       unsigned language) const;
    std::optional<std::span<const unsigned char>> Find(unsigned typeId, unsigned id,
                                                       unsigned language) const;

    // Dialog template `id` (type 5), any language preferred in the lookup order.
    std::optional<CDialogTemplate> FindDialog(unsigned id, std::string* error = nullptr) const;

private:
    VendrelResourceLookup m_lookup = nullptr;
    std::string m_libraryPath;
};

// UTF-16LE with a byte-order mark to wide text; nullopt (with the reason) for a missing mark, an
// odd length or an unpaired surrogate.
std::optional<CString> DecodeUtf16LeWithBom(std::span<const unsigned char> bytes,
                                            std::string* error = nullptr);

} // namespace refhost::resources
