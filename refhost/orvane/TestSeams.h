// Seams of the foundation for tests and sample generators: GUID seeding and failing writes and
// file steps.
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

// The system calls of replacing a file (CAtomicFile) that a test can make fail.
enum class FileStep { Owner, Mode, Sync, Close, Rename, FolderSync, Count };

// While an instance lives, `step` of every file replacement fails with the error number
// `code`, as the system would report it; everything else runs as usual. Instances nest.
class CFailingFileStep {
public:
    CFailingFileStep(FileStep step, int code);
    ~CFailingFileStep();
    CFailingFileStep(const CFailingFileStep&) = delete;
    CFailingFileStep& operator=(const CFailingFileStep&) = delete;

private:
    FileStep m_step;
    int m_previous;
};

// The error number `step` is to fail with while a CFailingFileStep lives; 0 otherwise.
int FileStepFailure(FileStep step);

} // namespace orvane::commkit
