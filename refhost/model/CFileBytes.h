// A project file's bytes as read, with a NUL after them as a string has: the value stores of a
// read point into them (an empty value at that NUL). The file fills memory nothing cleared
// first.
#pragma once

#include "orvane/CString.h"
#include "refhost/model/UninitializedAllocator.h"

#include <cstring>
#include <string_view>
#include <vector>

namespace refhost::model {

class CFileBytes {
public:
    CFileBytes() = default;
    CFileBytes& operator=(std::string_view text) {
        resize(text.size());
        std::memcpy(data(), text.data(), text.size());
        return *this;
    }
    operator std::string_view() const { return {data(), size()}; }

    // False, the bytes empty and `error` set when the file cannot be read.
    bool Read(const CString& path, CString* error);

    void clear() { resize(0); }
    // Bytes added at the end are left as they were in memory.
    void resize(std::size_t size) {
        m_bytes.resize(size + 1);
        m_bytes[size] = '\0';
    }
    void append(const char* more, std::size_t count) {
        const std::size_t at = size();
        resize(at + count);
        std::memcpy(data() + at, more, count);
    }
    char* data() { return m_bytes.data(); }
    const char* data() const { return m_bytes.data(); }
    std::size_t size() const { return m_bytes.size() - 1; }

private:
    std::vector<char, CUninitializedAllocator<char>> m_bytes =
        std::vector<char, CUninitializedAllocator<char>>(1, '\0');
};

} // namespace refhost::model
