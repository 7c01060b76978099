// Drop targets that take drags carrying one of their supported formats.
#pragma once

#include "plinthar/listctrl/OleDragDrop.h"

#include <vector>

namespace plinthar::listctrl {

// Refuses a drag whose data object offers none of the supported formats; the rest is decided
// by the hooks, which refuse everything unless overridden.
class CDropTarget : public IDropTarget {
public:
    ~CDropTarget() override;

    void AddSupportedFormat(CLIPFORMAT format);
    const std::vector<CLIPFORMAT>& GetSupportedFormats() const { return m_formats; }
    // Whether the data object offers a supported format in global memory.
    bool IsSupported(IDataObject* data) const;

    DROPEFFECT DragEnter(IDataObject* data, DROPEFFECT allowed) override;
    DROPEFFECT DragOver(DROPEFFECT allowed) override;
    void DragLeave() override;
    DROPEFFECT Drop(IDataObject* data, DROPEFFECT allowed) override;

protected:
    virtual DROPEFFECT OnDragOver(IDataObject* data, DROPEFFECT allowed);
    virtual DROPEFFECT OnDrop(IDataObject* data, DROPEFFECT allowed);
    virtual void OnDragLeave();

private:
    std::vector<CLIPFORMAT> m_formats;
    IDataObject* m_entered = nullptr; // the drag in progress over this target, not owned
};

// A drop target whose owner decides: T has `DROPEFFECT OnDragOver(IDataObject*, DROPEFFECT)`,
// `DROPEFFECT OnDrop(IDataObject*, DROPEFFECT)` and `void OnDragLeave()`. Not owned.
template <class T> class CDropTargetT : public CDropTarget {
public:
    explicit CDropTargetT(T* owner) : m_owner(owner) {}

protected:
    DROPEFFECT OnDragOver(IDataObject* data, DROPEFFECT allowed) override {
        return m_owner ? m_owner->OnDragOver(data, allowed) : DROPEFFECT_NONE;
    }
    DROPEFFECT OnDrop(IDataObject* data, DROPEFFECT allowed) override {
        return m_owner ? m_owner->OnDrop(data, allowed) : DROPEFFECT_NONE;
    }
    void OnDragLeave() override {
        if (m_owner) {
            m_owner->OnDragLeave();
        }
    }

private:
    T* m_owner;
};

} // namespace plinthar::listctrl
