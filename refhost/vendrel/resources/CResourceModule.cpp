// Finds a library's resource table through its exported lookup.
#include "refhost/vendrel/resources/CResourceModule.h"

#include "refhost/orvane/WideText.h"
#include "refhost/platform/Libraries.h"
#include "refhost/platform/Paths.h"

namespace refhost::resources {

CResourceModule CResourceModule::FromAddress(const void* address) {
    if (!address) {
        return {};
    }
    // The library is already loaded (the address lies inside it): only its handle is wanted.
    std::filesystem::path file;
    platform::LibraryHandle handle = platform::LibraryContaining(address, file);
    if (!handle) {
        return {};
    }
    CResourceModule module = FromHandle(handle, platform::Utf8FromPath(file));
    platform::CloseLibrary(handle);
    return module;
}

CResourceModule CResourceModule::FromHandle(void* handle, std::string libraryPath) {
    CResourceModule module;
    if (!handle) {
        return module;
    }
    module.m_lookup =
        reinterpret_cast<VendrelResourceLookup>(platform::FindSymbol(handle, kLookupSymbol));
    module.m_libraryPath = std::move(libraryPath);
    return module;
}

std::optional<std::span<const unsigned char>>
CResourceModule::Find(const CString& typeName, unsigned id, unsigned language) const {
    const unsigned char* data = nullptr;
    std::size_t size = 0;
    if (!m_lookup || !m_lookup(typeName.GetString(), 0, id, language, &data, &size)) {
        return std::nullopt;
    }
    return std::span<const unsigned char>(data, size);
}

std::optional<std::span<const unsigned char>> CResourceModule::Find(unsigned typeId, unsigned id,
                                                                    unsigned language) const {
    const unsigned char* data = nullptr;
    std::size_t size = 0;
    // The null name is what selects the numeric type; the other overload passes a name and a 0
    // that plays no part.
    if (!m_lookup || !m_lookup(nullptr, typeId, id, language, &data, &size)) {
        return std::nullopt;
    }
    return std::span<const unsigned char>(data, size);
}

std::optional<CDialogTemplate> CResourceModule::FindDialog(unsigned id, std::string* error) const {
    const auto bytes = Find(kTypeDialog, id, kLanguageNeutral);
    if (!bytes) {
        if (error) {
            *error = "no dialog template " + std::to_string(id) + " in " + m_libraryPath;
        }
        return std::nullopt;
    }
    return ParseDialogTemplate(*bytes, error);
}

std::optional<CString> DecodeUtf16LeWithBom(std::span<const unsigned char> bytes,
                                            std::string* error) {
    const auto fail = [error](const char* reason) -> std::optional<CString> {
        if (error) {
            *error = reason;
        }
        return std::nullopt;
    };
    if (bytes.size() < 2 || bytes[0] != 0xFF || bytes[1] != 0xFE) {
        return fail("text is not UTF-16LE with a byte-order mark");
    }
    if (bytes.size() % 2 != 0) {
        return fail("UTF-16 text has an odd number of bytes");
    }
    std::wstring text;
    text.reserve(bytes.size() / 2);
    for (std::size_t i = 2; i < bytes.size(); i += 2) {
        const char32_t unit = bytes[i] | (bytes[i + 1] << 8);
        if (unit >= 0xDC00 && unit <= 0xDFFF) {
            return fail("UTF-16 text has an unpaired low surrogate");
        }
        if (unit < 0xD800 || unit > 0xDBFF) {
            text += static_cast<wchar_t>(unit);
            continue;
        }
        if (i + 3 >= bytes.size()) {
            return fail("UTF-16 text ends inside a surrogate pair");
        }
        const char32_t low = bytes[i + 2] | (bytes[i + 3] << 8);
        if (low < 0xDC00 || low > 0xDFFF) {
            return fail("UTF-16 text has an unpaired high surrogate");
        }
        orvane::commkit::AppendCodePoint(text, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        i += 2;
    }
    return CString(std::move(text));
}

} // namespace refhost::resources
