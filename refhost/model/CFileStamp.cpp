// CFileStamp: stat and a hash of the content.
#include "refhost/model/CFileStamp.h"

#include "orvane/CFileToolkit.h"
#include "refhost/orvane/TextPaths.h"
#include "refhost/platform/Files.h"

#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace refhost::model {

using orvane::commkit::CFileToolkit;

CFileStamp CFileStamp::Of(const CString& path, const std::string& bytes) {
    CFileStamp stamp;
    stamp.m_taken = true;
    stamp.m_size = bytes.size();
    stamp.m_hash = Hash(bytes);
    StatusOf(path, stamp.m_status);
    return stamp;
}

bool CFileStamp::StatusOf(const CString& path, Status& status) {
    const auto now =
        refhost::platform::StatusOf(orvane::commkit::PathOfText(CFileToolkit::NormalizePath(path)));
    if (!now) {
        return false;
    }
    status = {now->identity.volume, now->identity.index, now->size, now->modified, now->changed};
    return true;
}

bool CFileStamp::ChangedOnDisk(const CString& path) const {
    if (!m_taken) {
        return false;
    }
    Status now;
    if (!StatusOf(path, now)) {
        return false;
    }
    if (now == m_status) {
        return false;
    }
    if (now.size != m_size) {
        return true;
    }
    std::string bytes;
    if (!CFileToolkit::ReadFileBytes(path, bytes)) {
        return true; // no longer readable as the file we read: not ours to overwrite blindly
    }
    return bytes.size() != m_size || Hash(bytes) != m_hash;
}

// Eight independent lanes of 64-bit words, each word keyed and multiplied by its halves into
// its lane and added to the lane beside it (0 and 1, 2 and 3, ...), so no step waits for the one
// before and two lanes go in one vector step where there are vectors: a hash costs a small part
// of reading the file. It tells a changed file from the one read, nothing more.
std::uint64_t CFileStamp::Hash(const std::string& bytes) {
    alignas(16) constexpr std::uint64_t kKeys[8] = {
        0x9E3779B185EBCA87ull, 0xC2B2AE3D27D4EB4Full, 0x165667B19E3779F9ull, 0x85EBCA77C2B2AE63ull,
        0x27D4EB2F165667C5ull, 0x94D049BB133111EBull, 0xBF58476D1CE4E5B9ull, 0xD6E8FEB86659FD93ull};
    alignas(16) std::uint64_t lanes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    constexpr std::size_t kBlock = 64;
    std::size_t i = 0;
#if defined(__SSE2__)
    __m128i sums[4];
    for (int j = 0; j < 4; ++j) {
        sums[j] = _mm_load_si128(reinterpret_cast<const __m128i*>(lanes + 2 * j));
    }
    for (; i + kBlock <= bytes.size(); i += kBlock) {
        for (int j = 0; j < 4; ++j) {
            const __m128i words =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + i + 16 * j));
            const __m128i keyed = _mm_xor_si128(
                words, _mm_load_si128(reinterpret_cast<const __m128i*>(kKeys + 2 * j)));
            const __m128i product = _mm_mul_epu32(keyed, _mm_srli_epi64(keyed, 32));
            const __m128i swapped = _mm_shuffle_epi32(words, _MM_SHUFFLE(1, 0, 3, 2));
            sums[j] = _mm_add_epi64(sums[j], _mm_add_epi64(product, swapped));
        }
    }
    for (int j = 0; j < 4; ++j) {
        _mm_store_si128(reinterpret_cast<__m128i*>(lanes + 2 * j), sums[j]);
    }
#else
    for (std::uint64_t words[8]; i + kBlock <= bytes.size(); i += kBlock) {
        std::memcpy(words, bytes.data() + i, sizeof words);
        for (int k = 0; k < 8; ++k) {
            const std::uint64_t keyed = words[k] ^ kKeys[k];
            lanes[k] += (keyed & 0xFFFFFFFFu) * (keyed >> 32);
            lanes[k ^ 1] += words[k];
        }
    }
#endif
    std::uint64_t hash = bytes.size() * kKeys[0];
    for (const std::uint64_t lane : lanes) {
        hash = (hash ^ lane) * kKeys[1];
        hash ^= hash >> 31;
    }
    for (; i < bytes.size(); ++i) {
        hash = (hash ^ static_cast<unsigned char>(bytes[i])) * 1099511628211ull;
    }
    return hash;
}

} // namespace refhost::model
