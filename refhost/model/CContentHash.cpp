// CContentHash: eight lanes over whole blocks, the last bytes one by one.
#include "refhost/model/CContentHash.h"

#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace refhost::model {

namespace {

alignas(16) constexpr std::uint64_t kKeys[8] = {
    0x9E3779B185EBCA87ull, 0xC2B2AE3D27D4EB4Full, 0x165667B19E3779F9ull, 0x85EBCA77C2B2AE63ull,
    0x27D4EB2F165667C5ull, 0x94D049BB133111EBull, 0xBF58476D1CE4E5B9ull, 0xD6E8FEB86659FD93ull};

} // namespace

void CContentHash::Add(std::string_view bytes) {
    if (bytes.empty()) {
        return;
    }
    m_size += bytes.size();
    if (m_tailSize > 0) {
        const std::size_t taken = std::min(kBlock - m_tailSize, bytes.size());
        std::memcpy(m_tail + m_tailSize, bytes.data(), taken);
        m_tailSize += taken;
        bytes.remove_prefix(taken);
        if (m_tailSize < kBlock) {
            return;
        }
        Mix(m_tail, 1);
        m_tailSize = 0;
    }
    const std::size_t blocks = bytes.size() / kBlock;
    Mix(bytes.data(), blocks);
    bytes.remove_prefix(blocks * kBlock);
    if (!bytes.empty()) {
        std::memcpy(m_tail, bytes.data(), bytes.size());
    }
    m_tailSize = bytes.size();
}

// Eight independent lanes of 64-bit words, each word keyed and multiplied by its halves into
// its lane and added to the lane beside it (0 and 1, 2 and 3, ...), so no step waits for the one
// before and two lanes go in one vector step where there are vectors: a hash costs a small part
// of reading the file. It tells a changed file from the one read, nothing more.
void CContentHash::Mix(const char* data, std::size_t count) {
    if (count == 0) {
        return;
    }
#if defined(__SSE2__)
    __m128i sums[4];
    for (int j = 0; j < 4; ++j) {
        sums[j] = _mm_load_si128(reinterpret_cast<const __m128i*>(m_lanes + 2 * j));
    }
    for (std::size_t i = 0; i < count * kBlock; i += kBlock) {
        for (int j = 0; j < 4; ++j) {
            const __m128i words =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + 16 * j));
            const __m128i keyed = _mm_xor_si128(
                words, _mm_load_si128(reinterpret_cast<const __m128i*>(kKeys + 2 * j)));
            const __m128i product = _mm_mul_epu32(keyed, _mm_srli_epi64(keyed, 32));
            const __m128i swapped = _mm_shuffle_epi32(words, _MM_SHUFFLE(1, 0, 3, 2));
            sums[j] = _mm_add_epi64(sums[j], _mm_add_epi64(product, swapped));
        }
    }
    for (int j = 0; j < 4; ++j) {
        _mm_store_si128(reinterpret_cast<__m128i*>(m_lanes + 2 * j), sums[j]);
    }
#else
    std::uint64_t words[8];
    for (std::size_t i = 0; i < count * kBlock; i += kBlock) {
        std::memcpy(words, data + i, sizeof words);
        for (int k = 0; k < 8; ++k) {
            const std::uint64_t keyed = words[k] ^ kKeys[k];
            m_lanes[k] += (keyed & 0xFFFFFFFFu) * (keyed >> 32);
            m_lanes[k ^ 1] += words[k];
        }
    }
#endif
}

std::uint64_t CContentHash::Value() const {
    std::uint64_t hash = m_size * kKeys[0];
    for (const std::uint64_t lane : m_lanes) {
        hash = (hash ^ lane) * kKeys[1];
        hash ^= hash >> 31;
    }
    for (std::size_t i = 0; i < m_tailSize; ++i) {
        hash = (hash ^ static_cast<unsigned char>(m_tail[i])) * 1099511628211ull;
    }
    return hash;
}

} // namespace refhost::model
