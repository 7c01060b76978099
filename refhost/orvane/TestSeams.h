// Seams of the foundation for tests and sample generators: GUID seeding and failing writes.
#pragma once

#include <cstdint>

namespace orvane::commkit {

// From now on CLibToolkit::CreateGuid draws from a generator seeded with `seed`, so the same
// seed gives the same sequence of GUIDs.
void SeedGuids(std::uint64_t seed);
// Back to a randomly seeded generator.
void UnseedGuids();

// While an instance lives, every CFileToolkit::WriteFileAtomic (and so every document save)
// fails after the temporary file has been partly written: the temporary file is removed and the
// target is left as it was. Instances nest.
class CFailingWrites {
public:
    CFailingWrites();
    ~CFailingWrites();
    CFailingWrites(const CFailingWrites&) = delete;
    CFailingWrites& operator=(const CFailingWrites&) = delete;
};

// True while a CFailingWrites instance lives.
bool WritesFail();

} // namespace orvane::commkit
