// A sub-item of a component (组件子项): parameters, extension attributes, installed materials.
#pragma once

#include "orvane/CString.h"

#include <memory>

class IStatWastageMaterialList;
class CBillWastageList;

// Objects saved with their own storage identifier.
class IXmdStorage {
public:
    virtual ~IXmdStorage();
    virtual CString GetStorageGuid() const = 0;
    virtual void SetStorageGuid(const CString& guid) = 0;
};

namespace BillGroupwareLib {

// Two separate stores of named texts: parameters (the engineering quantities "基数", "坑数",
// ... and the apportioning records) and extension attributes. Both keep their order of
// insertion and are saved with the project.
class ISubGroupwareItem : public IXmdStorage {
public:
    ~ISubGroupwareItem() override;

    virtual CString GetName() const = 0;
    // 组件类型
    virtual CString GetComponentType() const = 0;
    // 特征段
    virtual int GetFeatureSegment() const = 0;

    // True and `value` set when the parameter exists (its text may be empty).
    virtual bool GetParam(const CString& name, CString& value) const = 0;
    virtual int GetParamCount() const = 0;
    // Empty outside 0..count-1.
    virtual CString GetParamNameAt(int index) const = 0;
    virtual CString GetParamValueAt(int index) const = 0;
    // Changes an existing parameter; adds it at the end when absent and `add` is true. Returns
    // whether a parameter now holds the value.
    virtual bool SetParam(const CString& name, const CString& value, bool add) = 0;

    virtual CString GetAttribute(const CString& name,
                                 const CString& defaultValue = CString()) const = 0;
    virtual void SetAttribute(const CString& name, const CString& value) = 0;

    // The installed materials (装材). Never null (an empty list when the sub-item has none).
    virtual IStatWastageMaterialList* GetWastageList() const = 0;
    // Replaces the installed materials; the sub-item owns the new list. A null list empties it.
    virtual void SetWastageList(std::unique_ptr<CBillWastageList> list) = 0;
};

// The ordered sub-items of one component; the list owns them.
class ISubGroupwareItemList {
public:
    virtual ~ISubGroupwareItemList();
    virtual int GetCount() const = 0;
    // Null outside 0..count-1.
    virtual ISubGroupwareItem* GetAt(int index) const = 0;
    // Detaches the entry (later entries move down) and hands it to the caller; null outside
    // 0..count-1.
    virtual std::unique_ptr<ISubGroupwareItem> RemoveAt(int index) = 0;
    // Appends an entry the list then owns. The entry must have been made by this library
    // (detached from a list or created by a component); null is ignored.
    virtual void Add(std::unique_ptr<ISubGroupwareItem> item) = 0;
};

} // namespace BillGroupwareLib
