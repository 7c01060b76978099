// The memory streams under the XMDX writer and reader.
#include "orvane/CMemoryDataReadStream.h"
#include "orvane/CMemoryDataWriteStream.h"

#include <cstring>

namespace orvane::access {

void CMemoryDataWriteStream::Write(const void* data, std::size_t size) {
    if (data && size > 0) {
        m_bytes.append(static_cast<const char*>(data), size);
    }
}

const unsigned char* CMemoryDataWriteStream::GetData() const {
    // Points into m_bytes itself, so a later Write can move the buffer and invalidate the pointer.
    return reinterpret_cast<const unsigned char*>(m_bytes.data());
}

// Copies the bytes, so the caller's buffer may go away; null data gives an empty stream whatever
// the size.
CMemoryDataReadStream::CMemoryDataReadStream(const void* data, std::size_t size)
    : m_bytes(data ? std::string(static_cast<const char*>(data), size) : std::string()) {}

CMemoryDataReadStream::CMemoryDataReadStream(std::string bytes) : m_bytes(std::move(bytes)) {}

bool CMemoryDataReadStream::Read(void* out, std::size_t size) {
    // All or nothing: a request past the end copies nothing and leaves the position unchanged.
    if (size > GetRemaining()) {
        return false;
    }
    if (size > 0) {
        std::memcpy(out, m_bytes.data() + m_position, size);
    }
    m_position += size;
    return true;
}

} // namespace orvane::access
