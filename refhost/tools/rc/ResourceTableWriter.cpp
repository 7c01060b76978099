// The generated resource table: entries as byte arrays and the lookup over them.
#include "refhost/tools/rc/ResourceTableWriter.h"

#include "refhost/vendrel/resources/ResourceFormat.h"

#include <cstdio>
#include <sstream>

namespace refhost::tools {

namespace {

// The lookup compiled into every library: exact language, then neutral, then any.
constexpr char kLookupSource[] = R"(
extern "C" __attribute__((visibility("default"))) int
%s(const wchar_t* typeName, unsigned typeId, unsigned id, unsigned language,
   const unsigned char** data, std::size_t* size) {
    const auto sameType = [&](const Entry& entry) {
        if (typeName) {
            return entry.typeName != nullptr && std::wcscmp(entry.typeName, typeName) == 0;
        }
        return entry.typeName == nullptr && entry.typeId == typeId;
    };
    for (int pass = 0; pass < 3; ++pass) {
        for (const Entry& entry : kEntries) {
            if (!entry.data || entry.id != id || !sameType(entry)) {
                continue;
            }
            if ((pass == 0 && entry.language != language) || (pass == 1 && entry.language != 0)) {
                continue;
            }
            *data = entry.data;
            *size = entry.size;
            return 1;
        }
    }
    return 0;
}
)";

} // namespace

std::string WriteResourceTable(const std::vector<CResourceEntry>& entries,
                               const std::string& scriptName) {
    std::ostringstream out;
    out << "// Resource table compiled by qxrc from " << scriptName << "; do not edit.\n"
        << "#include <cstddef>\n#include <cwchar>\n\nnamespace {\n\n";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        out << "const unsigned char kData" << i << "[] = {";
        const auto& bytes = entries[i].bytes;
        for (std::size_t b = 0; b < bytes.size(); ++b) {
            out << (b % 24 == 0 ? "\n    " : " ") << static_cast<unsigned>(bytes[b]) << ',';
        }
        // An empty entry still needs one element: C++ has no empty arrays.
        out << (bytes.empty() ? "0};\n" : "\n};\n");
    }
    out << "\nstruct Entry {\n    const wchar_t* typeName;\n    unsigned typeId;\n    unsigned "
           "id;\n"
        << "    unsigned language;\n    const unsigned char* data;\n    std::size_t size;\n};\n\n"
        << "const Entry kEntries[] = {\n";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const CResourceEntry& entry = entries[i];
        out << "    {";
        if (entry.typeName.empty()) {
            out << "nullptr";
        } else {
            out << "L\"";
            for (const wchar_t ch : entry.typeName) {
                out << static_cast<char>(ch); // type names are plain upper-case ASCII
            }
            out << '"';
        }
        out << ", " << entry.typeId << ", " << entry.id << ", " << entry.language << ", kData" << i
            << ", " << entry.bytes.size() << "},\n";
    }
    if (entries.empty()) {
        out << "    {nullptr, 0, 0, 0, nullptr, 0},\n";
    }
    out << "};\n\n} // namespace\n";
    char lookup[sizeof kLookupSource + 64];
    std::snprintf(lookup, sizeof lookup, kLookupSource, refhost::resources::kLookupSymbol);
    out << lookup;
    return out.str();
}

} // namespace refhost::tools
