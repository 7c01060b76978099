// The reference host's project: header, linked files, node tree and components, with its file.
#pragma once

#include "model/IBillProject.h"
#include "refhost/model/CChangeSink.h"
#include "refhost/model/CFileStamp.h"
#include "refhost/model/CNamedValues.h"
#include "refhost/model/CRawElement.h"
#include "refhost/model/Components.h"
#include "refhost/model/ProjectNodes.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace orvane::commkit {
class CAtomicFile;
}

namespace refhost::model {

class CProjectHeader : public ZjQdProjectLib::IProjectHeader {
public:
    CString GetAttribute(const CString& name, const CString& defaultValue) const override;
    int GetProjectKind() const override;
    int GetProjectStyle() const override;
    int GetBillSpecType() const override;

    // kind, style, billSpecType, identifier first.
    CNamedValues xmlAttributes;
    // The first Attribute of each name; GetAttribute reads these.
    CNamedValues attributes;
    // Attribute elements repeating an earlier name, kept whole with their place among the
    // header's Attribute elements, so saving writes them back where they were.
    struct CRepeated {
        std::size_t position = 0;
        CRawElement element;
        friend bool operator==(const CRepeated&, const CRepeated&) = default;
    };
    std::vector<CRepeated> repeatedAttributes;
    std::vector<CRawElement> unknownChildren;
};

class CLinkedFile : public ZjQdProjectLib::IBillLinkedFile {
public:
    CString GetAttribute(const CString& name, const CString& defaultValue) const override;
    CNamedValues xmlAttributes;
    CNamedValues attributes;
    std::vector<CRawElement> unknownChildren;
};

class CLinkedFileList : public ZjQdProjectLib::IBillLinkedFileList {
public:
    int GetCount() const override { return static_cast<int>(items.size()); }
    ZjQdProjectLib::IBillLinkedFile* GetItem(int position) const override;
    std::vector<std::unique_ptr<CLinkedFile>> items;
    CNamedValues xmlAttributes;
    std::vector<CRawElement> unknownChildren;
};

// A component list element (`Unconverted` or `Bill`).
struct CComponentGroup {
    std::vector<std::unique_ptr<CGroupwareComponent>> components;
    CNamedValues xmlAttributes;
    std::vector<CRawElement> unknownChildren;
};

// Everything a project file holds; an open builds a new one and swaps it in only on success.
struct CProjectContent {
    CNamedValues rootAttributes; // version first
    CProjectHeader header;
    CLinkedFileList linkedFiles;
    CLayerList topLayers;
    CNamedValues nodesAttributes;
    std::vector<CRawElement> nodesUnknown;
    CComponentGroup unconverted;
    CComponentGroup bill;
    CNamedValues componentsAttributes;
    std::vector<CRawElement> componentsUnknown;
    std::vector<CRawElement> unknownChildren;
};

class CBillProject : public ZjQdProjectLib::IBillProject,
                     public ZjQdProjectLib::IBillNodeRegistry,
                     public CChangeSink {
public:
    CBillProject();
    ~CBillProject() override;

    bool OpenProjectFile(const CString& path, const CString& password, int checkAccess,
                         int flags) override;
    void SetOpenOption(int option) override { m_openOption = option; }
    bool SaveProject(const CString& path) override;
    CString GetFilePath() const override { return m_filePath; }
    ZjQdProjectLib::IBillLinkedFileList* GetLinkedFileList() override;
    CString GetProjectIdentifier() const override;
    ZjQdProjectLib::IProjectHeader* GetProjectHeader() override;
    ZjQdProjectLib::IBillNodeRegistry* GetNodeRegistry() override { return this; }
    int GetTopNodeCount() const override;
    ZjQdProjectLib::IItemLayerNode* GetTopNodeAt(int index) const override;
    void NotifyDataChanged() override { MarkModified(); }

    ZjQdProjectLib::IItemLayerNodeList* GetKindNodeList(int kind) override;
    ZjQdProjectLib::IItemLayerNodeList* GetDisciplineNodes(int kind) override;

    void MarkModified() override { m_modified = true; }
    bool IsModified() const { return m_modified; }
    void ClearModified() { m_modified = false; }
    int GetOpenOption() const { return m_openOption; }

    CString GetLastError() const override { return m_lastError; }

    // A project open read-only (`reason`: why) is saved only under another name.
    void SetReadOnly(const CString& reason) { m_readOnly = reason; }
    const CString& ReadOnlyReason() const { return m_readOnly; }

    // Saving in two steps, for a save that does other work between writing and replacing and
    // may still give up: PrepareSave writes the project's bytes to a temporary file beside the
    // target (an empty path: the project's own file); CommitSave renames it over the target,
    // makes it the project's file and clears the dirty state; DiscardSave removes it and leaves
    // the old file. SaveProject is the two in one. PrepareSave refuses to overwrite the
    // project's own file when it changed on disk since it was read or saved (another program
    // wrote it): nothing is written and the error says so. A second PrepareSave discards the
    // first. False with GetLastError set on failure; a failed step discards the temporary file.
    bool PrepareSave(const CString& path);
    bool CommitSave();
    void DiscardSave();
    bool IsSavePrepared() const { return m_pendingSave != nullptr; }
    // For a commit of several files (CPairCommit): the prepared file, its bytes' hash
    // (CFileStamp::Hash), whether a
    // new PrepareSave(path) would write the same bytes to the same file, the project's state
    // after its file was replaced (`durable`: its folder synced too, so it is saved), and
    // the error of a failed step.
    orvane::commkit::CAtomicFile* PreparedFile() { return m_pendingSave.get(); }
    std::uint64_t PreparedHash() const { return m_pendingHash; }
    bool PreparedBytesAreCurrent(const CString& path) const;
    void FinishSave(bool durable);
    void FailSave(const CString& reason);

    // The project file as text (what SaveProject writes), for tests and tools.
    CString ToXmlText() const;

    // A project of this process that holds exactly what the file at `path` (canonical) holds:
    // read from or saved to it, unmodified since, and the file not changed on disk since. Null
    // when there is none. Lets the host read a saved file without parsing it again.
    static CBillProject* FindSavedState(const CString& path);
    // The project of this process that holds the file at `path` (canonical) as the session has
    // it: one read from or saved to it with unsaved changes, else FindSavedState. Null when
    // there is none. Lets the host show the marks a plug-in keeps before they are saved.
    static CBillProject* FindSessionState(const CString& path);
    // Why the last read of the file at `path` (canonical) in this process failed; empty when it
    // succeeded or none was made. Tells the host why another reader's open failed.
    static CString LastReadError(const CString& path);

    CProjectContent& Content() { return *m_content; }
    const CProjectContent& Content() const { return *m_content; }
    // Replaces the content (a builder's or a loader's); the layer lists are rebuilt.
    void SetContent(std::unique_ptr<CProjectContent> content);
    void SetFilePath(const CString& path) { m_filePath = path; }
    // Call after the top-level layers changed so the discipline lists follow (lists handed out
    // stay valid).
    void InvalidateDisciplineLists();

    std::vector<IGroupwareComponent*> GetUnconvertedComponents() const;
    std::vector<IGroupwareComponent*> GetBillComponents() const;

private:
    void RebuildDisciplineList(CLayerList& list) const;

    std::unique_ptr<CProjectContent> m_content;
    std::map<int, std::unique_ptr<CLayerList>> m_kindLists;
    CString m_filePath;
    CString m_lastError;
    CString m_readOnly;
    CFileStamp m_stamp;
    std::unique_ptr<orvane::commkit::CAtomicFile> m_pendingSave;
    CString m_pendingPath;
    // What the prepared save wrote: its size and CContentHash, for the stamp on committing.
    std::uint64_t m_pendingSize = 0;
    std::uint64_t m_pendingHash = 0;
    int m_openOption = 0;
    bool m_modified = false;
};

// The canonical absolute form of a path (both separators accepted), as GetFilePath gives it.
CString CanonicalFilePath(const CString& path);

} // namespace refhost::model
