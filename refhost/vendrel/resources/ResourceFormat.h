// The resource table a plug-in library carries: its exported lookup and the stored dialog form.
// Shared by the resource-script compiler (writer) and the reader; docs/resources.md describes it.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" {
// Finds a resource: a string type (typeName not null) or a numeric one (typeName null, typeId);
// language: exact match first, then neutral (0), then the first entry of any language.
// Returns 1 and sets *data/*size when found, else 0 and leaves them alone.
typedef int (*VendrelResourceLookup)(const wchar_t* typeName, unsigned typeId, unsigned id,
                                     unsigned language, const unsigned char** data,
                                     std::size_t* size);
}

namespace refhost::resources {

// The name under which a plug-in exports its lookup.
inline constexpr char kLookupSymbol[] = "vendrelFindResource";

// Numeric resource types.
inline constexpr unsigned kTypeDialog = 5;

// Languages (primary + sublanguage, as the desktop numbers them).
inline constexpr unsigned kLanguageNeutral = 0;
inline constexpr unsigned kLanguageChineseSimplified = 2052;

// The stored dialog form: all numbers little-endian; a string is a 16-bit count of UTF-16 code
// units followed by the units.
//   magic "QXDT", u16 version, u16 control count,
//   u32 style, u32 extended style, i16 x, y, width, height,
//   u16 point size, u16 weight, u8 italic, u8 charset, string caption, string font,
//   then per control: u32 style, u32 extended style, i16 x, y, width, height, i32 id,
//   string class name, string text.
inline constexpr char kDialogMagic[4] = {'Q', 'X', 'D', 'T'};
inline constexpr std::uint16_t kDialogVersion = 1;

} // namespace refhost::resources
