// The project object: opening and saving its file, the discipline lists, its header.
#include "refhost/model/CBillProject.h"

#include "orvane/CFileToolkit.h"
#include "orvane/CLibToolkit.h"
#include "orvane/CStringToolkit.h"
#include "orvane/CXmlDocument.h"
#include "refhost/model/CContentHash.h"
#include "refhost/model/COpenFileRegistry.h"
#include "refhost/model/CPairCommit.h"
#include "refhost/model/CRawElement.h"
#include "refhost/model/ProjectXml.h"
#include "refhost/model/XmlTree.h"
#include "refhost/model/XmlValues.h"
#include "refhost/orvane/CAtomicFile.h"
#include "refhost/orvane/CXmlTextOutput.h"
#include "refhost/orvane/FileChecks.h"
#include "refhost/orvane/XmlAccess.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <unordered_map>

namespace refhost::model {

namespace {

// Reads a project file into a content object, hands out pointers into that content and writes it
// back in two steps, prepare and commit. OpenProjectFile builds the new content aside and installs
// it only after reading succeeded, so a failed open leaves the former content in place. The stamp
// taken at open and at commit lets PrepareSave notice that another program changed the file. The
// discipline lists are views over the top layers and are refilled whenever the content is
// replaced.
constexpr const wchar_t* kNoFileYet = L"cannot save the project: it has no file yet";
constexpr const wchar_t* kCannotSave = L"cannot save project file \"";
constexpr const wchar_t* kChangedOnDisk =
    L"the file was changed on disk by another program since it was read; it was not "
    L"overwritten (save under another name, or close and open it again)";
constexpr const wchar_t* kNothingPrepared = L"no save is prepared";

} // namespace

using namespace ZjQdProjectLib;
using orvane::commkit::CFileToolkit;
using orvane::commkit::CStringToolkit;

// Makes the path absolute and resolves links as far as the path exists, so different spellings of
// one file lead to the same key for m_filePath and the read errors. A file system error leads to a
// weaker form of the path, not to an exception.
CString CanonicalFilePath(const CString& path) {
    if (path.IsEmpty()) {
        return path;
    }
    const std::string utf8 = CFileToolkit::NormalizePath(path).ToUtf8();
    std::error_code error;
    // The u8string makes the path read these bytes as UTF-8 and not in the platform's narrow
    // encoding.
    std::filesystem::path fsPath(std::u8string(utf8.begin(), utf8.end()));
    std::filesystem::path absolute = std::filesystem::absolute(fsPath, error);
    if (error) {
        absolute = fsPath;
    }
    std::filesystem::path canonical = std::filesystem::weakly_canonical(absolute, error);
    if (error) {
        canonical = absolute.lexically_normal();
    }
    const std::u8string text = canonical.u8string();
    return CString::FromUtf8(
        std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
}

CString CProjectHeader::GetAttribute(const CString& name, const CString& defaultValue) const {
    return attributes.Get(name, defaultValue);
}

// Kind, style and specification type come from xmlAttributes, a different store from the one
// GetAttribute reads.
int CProjectHeader::GetProjectKind() const {
    return CStringToolkit::StrToIntW(xmlAttributes.Get(L"kind"));
}

int CProjectHeader::GetProjectStyle() const {
    return CStringToolkit::StrToIntW(xmlAttributes.Get(L"style"));
}

int CProjectHeader::GetBillSpecType() const {
    return CStringToolkit::StrToIntW(xmlAttributes.Get(L"billSpecType"));
}

CString CLinkedFile::GetAttribute(const CString& name, const CString& defaultValue) const {
    return attributes.Get(name, defaultValue);
}

IBillLinkedFile* CLinkedFileList::GetItem(int position) const {
    // Positions count from 1: position 1 is items[0], and 0 or anything above the count gives
    // null.
    if (position < 1 || position > GetCount()) {
        return nullptr;
    }
    return items[static_cast<std::size_t>(position - 1)].get();
}

namespace {

// Every project object alive in this process (the model is used from one thread). Never
// destroyed, so projects held by other static objects may still end at exit.
std::vector<CBillProject*>& LiveProjects() {
    static auto* projects = new std::vector<CBillProject*>();
    return *projects;
}

} // namespace

// Each project enters the live list here and leaves it in the destructor, so FindSavedState meets
// no destroyed object.
CBillProject::CBillProject() : m_content(std::make_unique<CProjectContent>()) {
    LiveProjects().push_back(this);
}

CBillProject::~CBillProject() {
    if (CPairCommit* commit = CPairCommit::Active()) {
        commit->Forget(*this);
    }
    auto& projects = LiveProjects();
    projects.erase(std::find(projects.begin(), projects.end(), this));
}

// The last failure for each canonical path, shared by all projects. An entry stays until that path
// is opened successfully.
std::unordered_map<std::wstring, CString>& ReadErrors() {
    static std::unordered_map<std::wstring, CString> errors;
    return errors;
}

// The path is looked up as given, so it must already be in the form CanonicalFilePath returns. An
// empty result means that no failure is recorded.
CString CBillProject::LastReadError(const CString& path) {
    const auto it = ReadErrors().find(path.str());
    return it == ReadErrors().end() ? CString() : it->second;
}

// Finds a live project whose content still equals the file: unmodified, stamped, under the same
// path and unchanged on disk. The path must be canonical, as m_filePath is. The caller gets a
// borrowed pointer that ends with the project.
CBillProject* CBillProject::FindSavedState(const CString& path) {
    for (CBillProject* project : LiveProjects()) {
        if (!project->m_modified && !project->m_stamp.IsEmpty() && project->m_filePath == path &&
            !project->m_stamp.ChangedOnDisk(path)) {
            return project;
        }
    }
    return nullptr;
}

CBillProject* CBillProject::FindSessionState(const CString& path) {
    for (CBillProject* project : LiveProjects()) {
        if (project->m_modified && project->m_filePath == path) {
            return project;
        }
    }
    return FindSavedState(path);
}

bool CBillProject::OpenProjectFile(const CString& path, const CString& password, int checkAccess,
                                   int flags) {
    (void)password;
    (void)flags;
    const CString canonical = CanonicalFilePath(path);
    auto fail = [&](const CString& reason) {
        m_lastError = L"cannot open project file \"" + canonical + L"\": " + reason;
        ReadErrors()[canonical.str()] = m_lastError;
        return false;
    };
    if (!CFileToolkit::FileExist(canonical)) {
        const std::string utf8 = canonical.ToUtf8();
        const std::string why = orvane::commkit::WhyNotAFile(
            std::filesystem::path(std::u8string(utf8.begin(), utf8.end())));
        return fail(CString::FromUtf8(why.empty() ? "the file does not exist" : why));
    }
    orvane::commkit::CAtomicFile::RemoveDeadTemporaries(canonical.ToUtf8());
    if (checkAccess == 1) {
        if (COpenFileRegistry::IsOpen(canonical)) {
            m_lastError = L"project file \"" + canonical + L"\" is open in a bill editor";
            throw std::runtime_error(m_lastError.ToUtf8());
        }
        const std::string utf8 = canonical.ToUtf8();
        std::ifstream probe(std::filesystem::path(std::u8string(utf8.begin(), utf8.end())),
                            std::ios::binary);
        if (!probe) {
            m_lastError = L"project file \"" + canonical + L"\" cannot be opened for reading";
            throw std::runtime_error(m_lastError.ToUtf8());
        }
    }
    CFileBytes bytes;
    CString error;
    if (!bytes.Read(canonical, &error)) {
        return fail(error);
    }
    // Stamped as read, then scanned straight into a tree when the file is plain (as saved
    // files are); any other goes through the general parser, whose faults are reported as it
    // words them. Either way the tree is read once.
    const CFileStamp stamp = CFileStamp::Of(canonical, bytes);
    CXmlReadContext context;
    context.sink = this;
    // The stores read share blocks of memory, kept while any of them is.
    const std::unique_ptr<CValueArena, void (*)(CValueArena*)> arena(
        CValueArena::Make(), [](CValueArena* held) { held->Release(); });
    context.reading.arena = arena.get();
    CXmlTree tree;
    if (tree.Scan(bytes, kMaxNestingDepth)) {
        context.reading.wellFormed = true;
        context.namesChecked = true;
        // The stores point into the file's text and the tree's records, which the arena keeps.
        arena->Text() = std::move(bytes);
        tree.Join(arena->Text());
        arena->Keep(tree.HandOverRecords());
        context.reading.sharedText = true;
    } else {
        context.reading.wellFormed = ParsesToWellFormedUtf8(bytes);
        pugi::xml_document document;
        std::string text(bytes);
        if (!orvane::access::ParseXmlInPlace(document, text, &error)) {
            return fail(L"the file is not well-formed XML (" + error + L")");
        }
        if (!document.document_element()) {
            return fail(L"the file holds no element");
        }
        if (!tree.Copy(document.document_element())) {
            return fail(L"the file is too large to read");
        }
    }
    auto content = std::make_unique<CProjectContent>();
    if (!ReadProject(tree.Root(), context, *content)) {
        orvane::access::CXmlDocument reread;
        if (context.repeatedAttribute && !reread.LoadFile(canonical, &error)) {
            // The document's own reason names where the name repeats.
            return fail(L"the file is not well-formed XML (" + error + L")");
        }
        return fail(context.error);
    }
    if (!content->header.xmlAttributes.Has(L"identifier")) {
        content->header.xmlAttributes.Set(L"identifier",
                                          orvane::commkit::CLibToolkit::CreateGuid());
    }
    SetContent(std::move(content));
    DiscardSave();
    m_stamp = stamp;
    ReadErrors().erase(canonical.str());
    m_filePath = canonical;
    m_lastError.Empty();
    m_modified = false;
    return true;
}

bool CBillProject::SaveProject(const CString& path) {
    // Within the bill's commit a linked project's save goes with it.
    if (CPairCommit* commit = CPairCommit::Active(); commit && !commit->IsBill(*this)) {
        return commit->Stage(*this, path);
    }
    return PrepareSave(path) && CommitSave();
}

bool CBillProject::PrepareSave(const CString& path) {
    DiscardSave();
    const CString target = path.IsEmpty() ? m_filePath : CanonicalFilePath(path);
    if (target.IsEmpty()) {
        m_lastError = kNoFileYet;
        return false;
    }
    const auto fail = [&](const CString& reason) {
        m_lastError = kCannotSave + target + L"\": " + reason;
        DiscardSave();
        return false;
    };
    if (target == m_filePath && !m_readOnly.IsEmpty()) {
        return fail(L"it is open read-only, since " + m_readOnly +
                    L" (save it under another name)");
    }
    if (target == m_filePath && m_stamp.ChangedOnDisk(target)) {
        return fail(kChangedOnDisk);
    }
    m_pendingSave = std::make_unique<orvane::commkit::CAtomicFile>(target);
    if (!m_pendingSave->Prepare()) {
        return fail(m_pendingSave->FailureReason());
    }
    // The text goes to the temporary file piece by piece as it is made, and is hashed on the
    // way for the stamp: a large project is never held whole a second time.
    CContentHash hash;
    bool written = true;
    orvane::access::CXmlTextOutput out(true, [&](std::string_view piece) {
        hash.Add(piece);
        written = written && m_pendingSave->Write(piece);
    });
    WriteProject(out, *m_content);
    out.Flush();
    if (!written) {
        return fail(m_pendingSave->FailureReason());
    }
    m_pendingPath = target;
    m_pendingSize = hash.Size();
    m_pendingHash = hash.Value();
    return true;
}

bool CBillProject::CommitSave() {
    if (!m_pendingSave) {
        m_lastError = kNothingPrepared;
        return false;
    }
    if (!m_pendingSave->Commit()) {
        m_lastError = kCannotSave + m_pendingPath + L"\": " + m_pendingSave->FailureReason();
        // Renamed but not synced: the file is ours, a later save must not take it for a stranger's.
        if (m_pendingSave->Replaced()) {
            FinishSave(false);
        }
        DiscardSave();
        return false;
    }
    FinishSave(true);
    m_lastError.Empty();
    return true;
}

void CBillProject::FinishSave(bool durable) {
    if (m_filePath != m_pendingPath) {
        m_readOnly.Empty(); // its lock was of the old name
    }
    m_filePath = m_pendingPath;
    m_stamp = CFileStamp::Of(m_filePath, m_pendingSize, m_pendingHash);
    if (durable) {
        m_modified = false;
    }
    DiscardSave();
}

bool CBillProject::PreparedBytesAreCurrent(const CString& path) const {
    if (!m_pendingSave || !m_pendingSave->IsPrepared()) {
        return false;
    }
    const CString target = path.IsEmpty() ? m_filePath : CanonicalFilePath(path);
    if (target != m_pendingPath) {
        return false;
    }
    // Made again only to be hashed: the bytes are compared by their size and hash.
    CContentHash hash;
    orvane::access::CXmlTextOutput out(true, [&](std::string_view piece) { hash.Add(piece); });
    WriteProject(out, *m_content);
    out.Flush();
    return hash.Size() == m_pendingSize && hash.Value() == m_pendingHash;
}

void CBillProject::FailSave(const CString& reason) {
    m_lastError = kCannotSave + m_pendingPath + L"\": " + reason;
}

void CBillProject::DiscardSave() {
    m_pendingSave.reset();
    m_pendingPath.Empty();
    m_pendingSize = 0;
    m_pendingHash = 0;
}

CString CBillProject::ToXmlText() const {
    orvane::access::CXmlTextOutput out(false);
    WriteProject(out, *m_content);
    return CString::FromUtf8(out.Result());
}

// The list is part of m_content, as are the header and the top layers returned below, so these
// pointers end when SetContent installs other content.
IBillLinkedFileList* CBillProject::GetLinkedFileList() {
    return &m_content->linkedFiles;
}

CString CBillProject::GetProjectIdentifier() const {
    return m_content->header.xmlAttributes.Get(L"identifier");
}

IProjectHeader* CBillProject::GetProjectHeader() {
    return &m_content->header;
}

int CBillProject::GetTopNodeCount() const {
    return m_content->topLayers.GetCount();
}

IItemLayerNode* CBillProject::GetTopNodeAt(int index) const {
    return m_content->topLayers.LayerAt(index);
}

// Builds the list for a kind on first request and keeps it. Later refills reuse the same list
// object, so its address stays valid across a new open, though the layers in it change. A kind
// without layers gets an empty list, not null.
IItemLayerNodeList* CBillProject::GetKindNodeList(int kind) {
    auto it = m_kindLists.find(kind);
    if (it == m_kindLists.end()) {
        it = m_kindLists.emplace(kind, std::make_unique<CLayerList>(kind)).first;
        RebuildDisciplineList(*it->second);
    }
    return it->second.get();
}

IItemLayerNodeList* CBillProject::GetDisciplineNodes(int kind) {
    return GetKindNodeList(kind);
}

// Refills the view with the top layers of the list's kind, in their order in the project. Deeper
// layers are not searched.
void CBillProject::RebuildDisciplineList(CLayerList& list) const {
    list.ClearView();
    for (int i = 0; i < m_content->topLayers.GetCount(); ++i) {
        CItemLayerNode* layer = m_content->topLayers.LayerAt(i);
        if (layer->GetNodeKind() == list.GetListKind()) {
            list.AddView(layer);
        }
    }
}

// Has to follow a change to the top layers, since the lists hold pointers to them and do not
// notice changes themselves.
void CBillProject::InvalidateDisciplineLists() {
    for (auto& [kind, list] : m_kindLists) {
        RebuildDisciplineList(*list);
    }
}

void CBillProject::SetContent(std::unique_ptr<CProjectContent> content) {
    // This destroys the former content, so the kind lists point to ended layers until the next
    // line refills them.
    m_content = std::move(content);
    InvalidateDisciplineLists();
}

// The vector is a snapshot in stored order. The components stay owned by the content, so the
// pointers must not be deleted or kept past its replacement.
std::vector<IGroupwareComponent*> CBillProject::GetUnconvertedComponents() const {
    std::vector<IGroupwareComponent*> components;
    for (const auto& component : m_content->unconverted.components) {
        components.push_back(component.get());
    }
    return components;
}

std::vector<IGroupwareComponent*> CBillProject::GetBillComponents() const {
    std::vector<IGroupwareComponent*> components;
    for (const auto& component : m_content->bill.components) {
        components.push_back(component.get());
    }
    return components;
}

} // namespace refhost::model

// Hands a new, empty project to the caller, who owns it. It stays among the live projects until it
// is destroyed.
ZjQdProjectLib::IBillProject* BILLAPI_NewBillProject() {
    return new refhost::model::CBillProject();
}
