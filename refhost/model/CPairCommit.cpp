// CPairCommit: staged saves, the intent record, the renames and their recovery.
#include "refhost/model/CPairCommit.h"

#include "orvane/CFileToolkit.h"
#include "refhost/model/CBillProject.h"
#include "refhost/model/CFileStamp.h"
#include "refhost/orvane/CAtomicFile.h"
#include "refhost/platform/Files.h"
#include "refhost/platform/Paths.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <random>
#include <set>

namespace refhost::model {

namespace {

using orvane::commkit::CAtomicFile;
using orvane::commkit::CFileToolkit;

constexpr const char* kRecordSuffix = ".~commit";
constexpr const char* kBackupInfix = ".~old";
constexpr const char* kRecordHeader = "qxhost commit 1";
constexpr const char* kRecordEnd = "end";
constexpr const wchar_t* kCannotRecord = L"cannot write the save's intent record: ";
constexpr const wchar_t* kPutBack = L" (the files saved with it were put back)";
constexpr const wchar_t* kNotSynced = L" (the new content is in place but may not survive a crash)";
constexpr const wchar_t* kCompleted =
    L"the last save of \"%s\" was interrupted while it replaced its files; it was completed: "
    L"the bill and the files saved with it hold what was saved";
constexpr const wchar_t* kRolledBack =
    L"the last save of \"%s\" was interrupted while it replaced its files; it was rolled back: "
    L"the bill and the files saved with it hold what they held before it";
constexpr const wchar_t* kNotRolledBack =
    L"the last save of \"%s\" was interrupted and cannot be rolled back: \"%s\" holds what was "
    L"saved, its old content is lost";
constexpr const wchar_t* kUnreadableRecord =
    L"the intent record of an interrupted save of \"%s\" could not be read and was removed; "
    L"the files were left as they are";

CPairCommit* g_active = nullptr;

// One file of the commit, as the record names it. An empty backup: the target did not exist.
struct Entry {
    std::uint64_t hash = 0;
    std::string temp;
    std::string target;
    std::string backup;
};

std::string Escape(const std::string& path) {
    std::string out;
    for (const char c : path) {
        if (c == '\\' || c == '\t' || c == '\n') {
            out += '\\';
            out += c == '\t' ? 't' : c == '\n' ? 'n' : '\\';
        } else {
            out += c;
        }
    }
    return out;
}

std::string Unescape(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char c = text[++i];
        out += c == 't' ? '\t' : c == 'n' ? '\n' : c;
    }
    return out;
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(separator, start)) != std::string::npos;
         start = end + 1) {
        parts.push_back(text.substr(start, end - start));
    }
    parts.push_back(text.substr(start));
    return parts;
}

std::string RecordText(const std::vector<Entry>& entries) {
    std::string text = std::string(kRecordHeader) + "\n";
    for (const Entry& entry : entries) {
        char hash[17];
        std::snprintf(hash, sizeof hash, "%016" PRIx64, entry.hash);
        text += std::string(hash) + "\t" + Escape(entry.temp) + "\t" + Escape(entry.target) + "\t" +
                Escape(entry.backup) + "\n";
    }
    return text + kRecordEnd + "\n";
}

bool ParseRecord(const std::string& text, std::vector<Entry>& entries) {
    std::vector<std::string> lines = Split(text, '\n');
    if (lines.size() < 3 || lines[0] != kRecordHeader || !lines.back().empty() ||
        lines[lines.size() - 2] != kRecordEnd) {
        return false;
    }
    for (std::size_t i = 1; i + 2 < lines.size(); ++i) {
        const std::vector<std::string> fields = Split(lines[i], '\t');
        if (fields.size() != 4 || fields[0].size() != 16 || fields[1].empty() ||
            fields[2].empty()) {
            return false;
        }
        Entry entry;
        if (std::sscanf(fields[0].c_str(), "%" SCNx64, &entry.hash) != 1) {
            return false;
        }
        entry.temp = Unescape(fields[1]);
        entry.target = Unescape(fields[2]);
        entry.backup = Unescape(fields[3]);
        entries.push_back(std::move(entry));
    }
    return !entries.empty();
}

using platform::PathFromUtf8;

bool Exists(const std::string& path) {
    std::string ignored;
    return platform::KindOf(PathFromUtf8(path), ignored) != platform::PathKind::Missing;
}

bool Remove(const std::string& path) {
    return platform::RemoveFile(PathFromUtf8(path));
}

bool Move(const std::string& from, const std::string& to) {
    std::string ignored;
    return platform::RenameOver(PathFromUtf8(from), PathFromUtf8(to), ignored);
}

bool HoldsContent(const std::string& path, std::uint64_t hash) {
    std::string bytes;
    return Exists(path) && CFileToolkit::ReadFileBytes(CString::FromUtf8(path), bytes) &&
           CFileStamp::Hash(bytes) == hash;
}

bool SyncFolders(const std::vector<Entry>& entries, CString* error) {
    bool synced = true;
    std::set<std::string> done;
    for (const Entry& entry : entries) {
        const std::string folder = entry.target.substr(0, entry.target.rfind('/') + 1);
        if (done.insert(folder).second && !CAtomicFile::SyncFolderOf(entry.target, error)) {
            synced = false;
        }
    }
    return synced;
}

void RemoveBackups(const std::vector<Entry>& entries) {
    for (const Entry& entry : entries) {
        if (!entry.backup.empty()) {
            Remove(entry.backup);
        }
    }
}

// Puts the old content back over every target; false when one has no old content to put.
bool PutBack(const std::vector<Entry>& entries, std::string* lost = nullptr) {
    bool whole = true;
    for (const Entry& entry : entries) {
        if (!entry.backup.empty() && Exists(entry.backup)) {
            if (!Move(entry.backup, entry.target)) {
                whole = false;
            }
        } else if (entry.backup.empty() && HoldsContent(entry.target, entry.hash)) {
            Remove(entry.target); // it did not exist before the save
        } else if (HoldsContent(entry.target, entry.hash)) {
            whole = false;
            if (lost) {
                *lost = entry.target;
            }
        }
        Remove(entry.temp);
    }
    return whole;
}

std::string RandomSuffix() {
    static std::mt19937_64 generator{std::random_device{}()};
    char text[17];
    std::snprintf(text, sizeof text, "%016" PRIx64, static_cast<std::uint64_t>(generator()));
    return text;
}

} // namespace

CPairCommit::CPairCommit(CBillProject& bill) : m_bill(bill), m_outer(g_active) {
    g_active = this;
}

CPairCommit::~CPairCommit() {
    Discard();
    g_active = m_outer;
}

CPairCommit* CPairCommit::Active() {
    return g_active;
}

std::string CPairCommit::RecordPathOf(const CString& billPath) {
    return CFileToolkit::NormalizePath(billPath).ToUtf8() + kRecordSuffix;
}

bool CPairCommit::Stage(CBillProject& project, const CString& asked) {
    const bool redirected =
        asked.IsEmpty() && !m_redirectFrom.IsEmpty() && project.GetFilePath() == m_redirectFrom;
    const CString path = redirected ? m_redirectTo : asked;
    const bool staged = std::find(m_staged.begin(), m_staged.end(), &project) != m_staged.end();
    if (staged && project.PreparedBytesAreCurrent(path)) {
        return true;
    }
    if (!project.PrepareSave(path)) {
        Forget(project);
        return false;
    }
    if (!staged) {
        m_staged.push_back(&project);
    }
    return true;
}

void CPairCommit::Forget(CBillProject& project) {
    m_staged.erase(std::remove(m_staged.begin(), m_staged.end(), &project), m_staged.end());
}

void CPairCommit::Discard() {
    for (CBillProject* project : m_staged) {
        project->DiscardSave();
    }
    m_staged.clear();
    m_bill.DiscardSave();
}

bool CPairCommit::Commit(CString& error) {
    // The bill goes last: until it is replaced, an open finds its record.
    std::vector<CBillProject*> projects = m_staged;
    projects.push_back(&m_bill);
    const auto fail = [&](CBillProject& project, const CString& reason) {
        project.FailSave(reason);
        error = project.GetLastError();
        Discard();
        return false;
    };
    std::vector<Entry> entries;
    for (CBillProject* project : projects) {
        CAtomicFile* file = project->PreparedFile();
        if (!file || !file->Seal()) {
            return fail(*project, file ? file->FailureReason() : CString(L"no save is prepared"));
        }
        Entry entry{project->PreparedHash(), file->TempPath(), file->TargetPath(), std::string()};
        if (Exists(entry.target)) {
            entry.backup = entry.target + kBackupInfix + RandomSuffix();
        }
        entries.push_back(std::move(entry));
    }
    const std::string record = m_bill.PreparedFile()->TargetPath() + kRecordSuffix;
    const CString recordPath = CString::FromUtf8(record);
    CAtomicFile recordFile(recordPath);
    if (!recordFile.Prepare() || !recordFile.Write(RecordText(entries)) || !recordFile.Commit()) {
        return fail(m_bill, kCannotRecord + recordFile.FailureReason());
    }
    // A link to each old file lets a failed or interrupted commit put it back.
    for (Entry& entry : entries) {
        std::error_code linkError;
        if (!entry.backup.empty()) {
            std::filesystem::create_hard_link(PathFromUtf8(entry.target),
                                              PathFromUtf8(entry.backup), linkError);
        }
        if (linkError) {
            entry.backup.clear();
        }
    }
    for (std::size_t i = 0; i < projects.size(); ++i) {
        CAtomicFile* file = projects[i]->PreparedFile();
        if (file->Replace(nullptr, false)) {
            continue;
        }
        projects[i]->FailSave(file->FailureReason());
        error = projects[i]->GetLastError() + (i > 0 ? kPutBack : L"");
        const std::vector<Entry> replaced(entries.begin(), entries.begin() + i);
        Discard();
        // What cannot be put back now is put back at the next open, by the record.
        if (PutBack(replaced) && SyncFolders(entries, nullptr)) {
            RemoveBackups(entries);
            Remove(record);
            CAtomicFile::SyncFolderOf(record);
        }
        return false;
    }
    CString unsynced;
    const bool synced = SyncFolders(entries, &unsynced);
    RemoveBackups(entries);
    Remove(record);
    CAtomicFile::SyncFolderOf(record);
    for (CBillProject* project : projects) {
        if (!synced) {
            project->FailSave(unsynced + kNotSynced);
            error = project->GetLastError();
        }
        project->FinishSave(synced);
    }
    m_staged.clear();
    return synced;
}

CString CPairCommit::Recover(const CString& billPath) {
    const std::string record = RecordPathOf(billPath);
    // A record that never took its name was written before any rename: nothing to undo.
    CAtomicFile::RemoveDeadTemporaries(record);
    if (!Exists(record)) {
        return CString();
    }
    std::string text;
    std::vector<Entry> entries;
    if (!CFileToolkit::ReadFileBytes(CString::FromUtf8(record), text) ||
        !ParseRecord(text, entries)) {
        Remove(record);
        return CString::Formatted(kUnreadableRecord, billPath);
    }
    // Finished when every file either is replaced already or has its whole new content beside
    // it; otherwise the old content goes back everywhere.
    const bool finishable = std::all_of(entries.begin(), entries.end(), [](const Entry& entry) {
        return HoldsContent(entry.temp, entry.hash) || HoldsContent(entry.target, entry.hash);
    });
    CString outcome;
    if (finishable) {
        for (const Entry& entry : entries) {
            if (HoldsContent(entry.temp, entry.hash)) {
                Move(entry.temp, entry.target);
            }
        }
        RemoveBackups(entries);
        outcome = CString::Formatted(kCompleted, billPath);
    } else {
        std::string lost;
        outcome = PutBack(entries, &lost)
                      ? CString::Formatted(kRolledBack, billPath)
                      : CString::Formatted(kNotRolledBack, billPath, CString::FromUtf8(lost));
        RemoveBackups(entries);
    }
    SyncFolders(entries, nullptr);
    Remove(record);
    CAtomicFile::SyncFolderOf(record);
    return outcome;
}

} // namespace refhost::model
