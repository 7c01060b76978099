// Installed materials (装材) of a component sub-item and the manager their lists are made with.
#pragma once

#include "orvane/CString.h"

#include <memory>
#include <vector>

namespace ZjQdProjectLib {
class IBillProject;
class IWastNode;
} // namespace ZjQdProjectLib
namespace BillGroupwareLib {
class ISubGroupwareItem;
}
namespace orvane::access {
class CXmlElement;
}

// One installed-material item.
class IStatWastageMaterial {
public:
    virtual ~IStatWastageMaterial();
};

class IStatWastageMaterialList {
public:
    virtual ~IStatWastageMaterialList();
    virtual int GetCount() const = 0;
    // Null outside 0..count-1.
    virtual IStatWastageMaterial* GetWastage(int index) const = 0;
    // Writes the items as children of `element` / replaces the items by those under `element`.
    virtual void SaveXmlStorage(orvane::access::CXmlElement& element) const = 0;
    virtual bool LoadXmlStorage(const orvane::access::CXmlElement& element) = 0;
};

// Made by BILLAPI_NewWastageManager and prepared with Initialize before a list uses it.
class IWastageManager {
public:
    virtual ~IWastageManager();
    // `project` is the bill project whose materials are managed; the three numbers are kept
    // and not interpreted by the reference host.
    virtual bool Initialize(ZjQdProjectLib::IBillProject* project, int a, int b, int c) = 0;
    virtual ZjQdProjectLib::IBillProject* GetProject() const = 0;
};

// A material item: a material wastage node with its text attributes ("来源概算组件GUID", ...).
class CBillWastageMaterial : public IStatWastageMaterial {
public:
    CBillWastageMaterial();
    ~CBillWastageMaterial() override;
    CBillWastageMaterial(const CBillWastageMaterial&) = delete;
    CBillWastageMaterial& operator=(const CBillWastageMaterial&) = delete;

    // Never null; owned by the item.
    ZjQdProjectLib::IWastNode* GetWastNode() const;

    struct Impl;
    Impl& GetImpl() const { return *m_impl; }

private:
    std::unique_ptr<Impl> m_impl;
};

// The installed-material list of one sub-item.
class CBillWastageList : public IStatWastageMaterialList {
public:
    // `owner` is the sub-item the list is made for (not owned). With `ownsManager` true the list
    // takes the manager over and deletes it with itself.
    CBillWastageList(IWastageManager* manager, BillGroupwareLib::ISubGroupwareItem* owner,
                     bool ownsManager);
    ~CBillWastageList() override;
    CBillWastageList(const CBillWastageList&) = delete;
    CBillWastageList& operator=(const CBillWastageList&) = delete;

    int GetCount() const override;
    IStatWastageMaterial* GetWastage(int index) const override;
    void SaveXmlStorage(orvane::access::CXmlElement& element) const override;
    bool LoadXmlStorage(const orvane::access::CXmlElement& element) override;

    // Appends an item the list then owns.
    void Add(std::unique_ptr<CBillWastageMaterial> item);
    IWastageManager* GetManager() const { return m_manager; }

private:
    IWastageManager* m_manager;
    std::unique_ptr<IWastageManager> m_ownedManager;
    std::vector<std::unique_ptr<CBillWastageMaterial>> m_items;
};

// A new wastage manager owned by the caller (or by the list it is handed to).
IWastageManager* BILLAPI_NewWastageManager();
