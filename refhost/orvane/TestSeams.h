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

// The steps of replacing a file (CAtomicFile) that a test can make fail: giving the new file the
// old one's owner and mode, then, after its content is written, syncing, renaming, closing it
// and syncing its folder.
enum class FileStep { Owner, Mode, Sync, Rename, Close, FolderSync };

// While an instance lives, the `step` of every file replacement fails with errno `code`, after
// the first `passes` of that step went through (1: the second rename of a save fails). One at
// a time.
class CFailingStep {
public:
    CFailingStep(FileStep step, int code, int passes = 0);
    ~CFailingStep();
    CFailingStep(const CFailingStep&) = delete;
    CFailingStep& operator=(const CFailingStep&) = delete;
};

// The errno the step fails with now, or 0; counts the step.
int StepFailure(FileStep step);

} // namespace orvane::commkit
