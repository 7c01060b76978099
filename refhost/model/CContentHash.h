// The hash a file stamp keeps of a file's content, taken in one go or piece by piece as a save
// writes it: both give the same value for the same bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace refhost::model {

class CContentHash {
public:
    static std::uint64_t Of(std::string_view bytes) {
        CContentHash hash;
        hash.Add(bytes);
        return hash.Value();
    }

    void Add(std::string_view bytes);
    // The hash of every byte added so far.
    std::uint64_t Value() const;
    std::uint64_t Size() const { return m_size; }

private:
    static constexpr std::size_t kBlock = 64;
    // Mixes `count` whole blocks at `data` into the lanes.
    void Mix(const char* data, std::size_t count);

    alignas(16) std::uint64_t m_lanes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    char m_tail[kBlock] = {}; // bytes of a block not yet whole
    std::size_t m_tailSize = 0;
    std::uint64_t m_size = 0;
};

} // namespace refhost::model
