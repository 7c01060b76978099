// A growing byte buffer that binary writers append to.
#pragma once

#include <cstddef>
#include <string>

namespace orvane::access {

class CMemoryDataWriteStream {
public:
    void Write(const void* data, std::size_t size);
    const unsigned char* GetData() const;
    std::size_t GetSize() const { return m_bytes.size(); }
    const std::string& GetBytes() const { return m_bytes; }
    void Clear() { m_bytes.clear(); }

private:
    std::string m_bytes;
};

} // namespace orvane::access
