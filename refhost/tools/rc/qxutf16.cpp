// qxutf16: turns a UTF-8 text into the UTF-16LE form with byte-order mark and CRLF.
#include "refhost/tools/rc/CScriptError.h"
#include "refhost/tools/rc/ToolFiles.h"
#include "refhost/tools/rc/Utf16Text.h"

#include <fstream>
#include <iostream>
#include <optional>
#include <string>

// Reads the whole input, converts it in memory and writes the result, returning 2 for a wrong
// argument count and 1 for a failed read, conversion or write.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: qxutf16 INPUT OUTPUT\n";
        return 2;
    }
    std::string reason;
    const std::optional<std::string> text = refhost::tools::ReadWholeFile(argv[1], reason);
    if (!text) {
        std::cerr << argv[1] << ":0: the file " << reason << '\n';
        return 1;
    }
    try {
        const auto bytes = refhost::tools::Utf8ToUtf16LeCrlf(*text, argv[1]);
        // Opened only after the conversion, since opening truncates the file and invalid text
        // would otherwise wipe an earlier output.
        std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) {
            std::cerr << "qxutf16: cannot write " << argv[2] << '\n';
            return 1;
        }
    } catch (const refhost::tools::CScriptError& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
    return 0;
}
