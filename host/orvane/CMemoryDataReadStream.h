// Reading bytes in order from a buffer, never past its end.
#pragma once

#include <cstddef>
#include <string>

namespace orvane::access {

class CMemoryDataReadStream {
public:
    // Keeps its own copy of the bytes.
    CMemoryDataReadStream(const void* data, std::size_t size);
    explicit CMemoryDataReadStream(std::string bytes);

    // Copies `size` bytes and advances; false, with nothing read, when fewer remain.
    bool Read(void* out, std::size_t size);
    std::size_t GetPosition() const { return m_position; }
    std::size_t GetSize() const { return m_bytes.size(); }
    std::size_t GetRemaining() const { return m_bytes.size() - m_position; }

private:
    std::string m_bytes;
    std::size_t m_position = 0;
};

} // namespace orvane::access
