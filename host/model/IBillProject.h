// A bill project (清单工程) or estimate project (概算工程): header, linked files and node tree.
#pragma once

#include "orvane/CString.h"

namespace ZjQdProjectLib {

class IItemLayerNode;
class IItemLayerNodeList;

// The project's information record: the header's codes and its text attributes
// (docs/project-format.md names the attributes the host reads).
class IProjectHeader {
public:
    virtual ~IProjectHeader();
    virtual CString GetAttribute(const CString& name,
                                 const CString& defaultValue = CString()) const = 0;
    // 1 bill project, 3 estimate (概算), 4 budget (预算).
    virtual int GetProjectKind() const = 0;
    // Codes behind bpBillPrjStyleEnumToText and bpBillSpeTypeEnumToText.
    virtual int GetProjectStyle() const = 0;
    virtual int GetBillSpecType() const = 0;
};

// A data file linked to the project (the estimate is marked "概算工程" = "TRUE").
class IBillLinkedFile {
public:
    virtual ~IBillLinkedFile();
    virtual CString GetAttribute(const CString& name,
                                 const CString& defaultValue = CString()) const = 0;
};

class IBillLinkedFileList {
public:
    virtual ~IBillLinkedFileList();
    virtual int GetCount() const = 0;
    // Positions run from 1 to GetCount; any other position gives null.
    virtual IBillLinkedFile* GetItem(int position) const = 0;
};

// Discipline lists: the top-level layers of one kind code, in file order. Both operations
// return the same list; it is never null (empty when the project has no such layer).
class IBillNodeRegistry {
public:
    virtual ~IBillNodeRegistry();
    virtual IItemLayerNodeList* GetKindNodeList(int kind) = 0;
    virtual IItemLayerNodeList* GetDisciplineNodes(int kind) = 0;
};

// Made by BILLAPI_NewBillProject and deleted through this interface by whoever made it.
class IBillProject {
public:
    virtual ~IBillProject();

    // Opens a project file, replacing whatever the object held. Returns false for a file that is
    // missing, not a project file, damaged or of an unknown version; the object is then left as
    // it was. With `checkAccess` 1, a file that cannot be read or that a bill editor of this
    // process holds open throws std::runtime_error instead (a missing file still returns
    // false); with 0 nothing is checked or thrown. `password` and `flags` are accepted and not
    // interpreted.
    virtual bool OpenProjectFile(const CString& path, const CString& password, int checkAccess,
                                 int flags) = 0;
    // Kept for the caller; the reference host opens every project the same way.
    virtual void SetOpenOption(int option) = 0;
    // Saves atomically to `path`, or to the project's own file when `path` is empty. False when
    // the file cannot be written (the old file is then left untouched) or there is no path.
    virtual bool SaveProject(const CString& path) = 0;
    // Absolute and canonical; empty for a project never opened or saved.
    virtual CString GetFilePath() const = 0;
    // Why the last OpenProjectFile or SaveProject failed, naming the file; empty after a
    // success.
    virtual CString GetLastError() const = 0;

    // Never null.
    virtual IBillLinkedFileList* GetLinkedFileList() = 0;
    virtual CString GetProjectIdentifier() const = 0;
    // Never null.
    virtual IProjectHeader* GetProjectHeader() = 0;
    // Never null.
    virtual IBillNodeRegistry* GetNodeRegistry() = 0;

    virtual int GetTopNodeCount() const = 0;
    // Null outside 0..count-1.
    virtual IItemLayerNode* GetTopNodeAt(int index) const = 0;

    // Tells the project that its data changed behind its back: it becomes modified.
    virtual void NotifyDataChanged() = 0;
};

} // namespace ZjQdProjectLib

// A new, empty project object owned by the caller.
ZjQdProjectLib::IBillProject* BILLAPI_NewBillProject();
