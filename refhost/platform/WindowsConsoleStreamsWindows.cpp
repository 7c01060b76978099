// std::cout and std::cerr written to a Windows console as UTF-16, a line or a flush at a time.
#include "Paths.h"
#include "WindowsConsoleStreams.h"

#include <cstring>
#include <iostream>
#include <streambuf>
#include <string>
#include <windows.h>

namespace refhost::platform {

namespace {

// The length of `bytes` without a UTF-8 sequence cut off at its end.
std::size_t WholeSequences(const std::string& bytes) {
    for (std::size_t back = 1; back <= 4 && back <= bytes.size(); ++back) {
        const auto byte = static_cast<unsigned char>(bytes[bytes.size() - back]);
        if ((byte & 0xC0) == 0x80) {
            continue; // a continuation byte: its lead is further back
        }
        const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return length > back ? bytes.size() - back : bytes.size();
    }
    return bytes.size();
}

class CConsoleBuffer : public std::streambuf {
public:
    explicit CConsoleBuffer(HANDLE console) : m_console(console) {}

protected:
    int_type overflow(int_type c) override {
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            m_bytes += traits_type::to_char_type(c);
            if (c == '\n') {
                Show();
            }
        }
        return traits_type::not_eof(c);
    }
    std::streamsize xsputn(const char* text, std::streamsize count) override {
        m_bytes.append(text, static_cast<std::size_t>(count));
        if (std::memchr(text, '\n', static_cast<std::size_t>(count))) {
            Show();
        }
        return count;
    }
    int sync() override {
        Show();
        return 0;
    }

private:
    void Show() {
        const std::size_t whole = WholeSequences(m_bytes);
        const std::wstring wide =
            PathFromUtf8(std::string_view(m_bytes).substr(0, whole)).wstring();
        DWORD written = 0;
        WriteConsoleW(m_console, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
        m_bytes.erase(0, whole);
    }

    HANDLE m_console;
    std::string m_bytes;
};

bool IsConsole(HANDLE handle) {
    DWORD mode = 0;
    return GetConsoleMode(handle, &mode) != 0;
}

} // namespace

void ShowStandardStreamsAsUtf16() {
    // Never destroyed: the streams are flushed after every static object of the program ends.
    if (const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE); IsConsole(out)) {
        std::cout.flush();
        std::cout.rdbuf(new CConsoleBuffer(out));
    }
    if (const HANDLE err = GetStdHandle(STD_ERROR_HANDLE); IsConsole(err)) {
        std::cerr.flush();
        std::cerr.rdbuf(new CConsoleBuffer(err));
    }
}

} // namespace refhost::platform
