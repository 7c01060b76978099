// CLibToolkit: GUID creation from one generator that tests and sample builders may seed.
#include "orvane/CLibToolkit.h"

#include "refhost/orvane/TestSeams.h"

#include <mutex>
#include <random>

namespace orvane::commkit {

namespace {

// Makes GUID texts from random numbers drawn from one shared generator. The mutex guards each use
// of it, so CreateGuid() takes its two numbers as a pair even while other threads draw or reseed.
// After SeedGuids() the same seed gives the same sequence of GUIDs until UnseedGuids() returns to
// a random start.
std::mutex g_guidMutex;

std::mt19937_64& Generator() {
    static std::mt19937_64 generator{std::random_device{}()};
    return generator;
}

} // namespace

void SeedGuids(std::uint64_t seed) {
    const std::lock_guard lock(g_guidMutex);
    Generator().seed(seed);
}

void UnseedGuids() {
    const std::lock_guard lock(g_guidMutex);
    Generator().seed(std::random_device{}());
}

CString CLibToolkit::CreateGuid() {
    unsigned char bytes[16];
    {
        const std::lock_guard lock(g_guidMutex);
        const std::uint64_t high = Generator()();
        const std::uint64_t low = Generator()();
        for (int i = 0; i < 8; ++i) {
            // Lowest byte first, by shifting, so a seed gives the same GUIDs whatever the
            // machine's byte order.
            bytes[i] = static_cast<unsigned char>(high >> (8 * i));
            bytes[8 + i] = static_cast<unsigned char>(low >> (8 * i));
        }
    }
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80); // RFC 4122 variant
    static constexpr wchar_t kHex[] = L"0123456789ABCDEF";
    CString out(L"{");
    for (int i = 0; i < 16; ++i) {
        // Dashes after 4, 6, 8 and 10 bytes give groups of 8, 4, 4, 4 and 12 digits.
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            out += L'-';
        }
        out += kHex[bytes[i] >> 4];
        out += kHex[bytes[i] & 0x0F];
    }
    out += L'}';
    return out;
}

} // namespace orvane::commkit
