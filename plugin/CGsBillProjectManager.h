// The first software-event listener of the activator: the host's commands for the dialogs, the
// capability queries, and the relay of two events to sub-listeners of its own.
#pragma once

#include "vendrel/services/ISoftwareListener.h"

#include <memory>

class CString;

// What the manager relays to: "资源录入撤销" with a std::vector<CString>* of the undone ids and
// "关闭工程前" with the bill project.
class IGsBillProjectSubListener {
public:
    virtual void OnProjectEvent(const CString& name, void* data) = 0;

protected:
    ~IGsBillProjectSubListener() = default;
};

class CGsBillProjectManager final : public Bill_Rcp::Service_Rcp::ISoftwareListener {
public:
    CGsBillProjectManager();
    ~CGsBillProjectManager();

    // Opens the import dialog on "项目特征值套取" and the unconverted-component dialog on
    // "显示未转换组件" (modally, on the active shell); relays "资源录入撤销" as a word list and
    // "关闭工程前" unchanged. A null data pointer on either command is ignored.
    void OnSoftwareEvent(const CString& name, void* data) override;
    // True for the estimate-to-bill queries, the Ostrel edition's included.
    bool IsSupported(const CString& query, void* data) override;

    // Appends (duplicates allowed); false when the array could not grow, which leaves it as it
    // was. Sub-listeners are not owned.
    bool AddListener(IGsBillProjectSubListener* listener);
    // Removes the first registration, keeping the order of the rest; false when absent.
    bool RemoveListener(IGsBillProjectSubListener* listener);
    // Calls every sub-listener in registration order with a copy of the name.
    void NotifyListeners(const CString& name, void* data);

    int GetListenerCount() const { return m_count; }
    // Grows by doubling from 1.
    int GetListenerCapacity() const { return m_capacity; }

private:
    void OpenExtractionDialog(void* data);
    void OpenUnConvComponentDialog(void* data);

    std::unique_ptr<IGsBillProjectSubListener*[]> m_listeners;
    int m_count = 0;
    int m_capacity = 0;
};
