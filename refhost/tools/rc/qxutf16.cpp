// qxutf16: turns a UTF-8 text into the UTF-16LE form with byte-order mark and CRLF.
#include "refhost/tools/rc/CScriptError.h"
#include "refhost/tools/rc/Utf16Text.h"

#include <fstream>
#include <iostream>
#include <sstream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: qxutf16 INPUT OUTPUT\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << argv[1] << ":0: cannot open the file\n";
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    try {
        const auto bytes = refhost::tools::Utf8ToUtf16LeCrlf(text.str(), argv[1]);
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
