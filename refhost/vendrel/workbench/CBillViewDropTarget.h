// Bill views as drop targets in the list library's drop-target registry. Header only: the
// registry lives in libplinthar, which links libvendrel, so whoever links both (qxhost, tests)
// installs CPlintharDropRegistrar on the workbench.
#pragma once

#include "plinthar/listctrl/OleDragDrop.h"
#include "refhost/vendrel/workbench/CBillView.h"
#include "refhost/vendrel/workbench/CWorkbench.h"

#include <cstring>
#include <map>
#include <memory>

namespace refhost::workbench {

inline constexpr const wchar_t* kResourceInputDragFormat = L"QX_DRAG_RESOURCEINPUT";

// Takes drags that offer "QX_DRAG_RESOURCEINPUT": the payload's first 4 bytes are the window
// handle of the list the drag started from, and the view enters that panel's selected rows.
class CBillViewDropTarget : public IDropTarget {
public:
    explicit CBillViewDropTarget(CBillView& view)
        : m_view(view),
          m_format(static_cast<CLIPFORMAT>(RegisterClipboardFormatW(kResourceInputDragFormat))) {}

    DROPEFFECT DragEnter(IDataObject* data, DROPEFFECT allowed) override {
        FORMATETC format{m_format, TYMED_HGLOBAL};
        m_accepting = data && data->QueryGetData(format);
        return DragOver(allowed);
    }
    DROPEFFECT DragOver(DROPEFFECT allowed) override {
        return m_accepting ? (allowed & DROPEFFECT_MOVE) : DROPEFFECT_NONE;
    }
    void DragLeave() override { m_accepting = false; }
    DROPEFFECT Drop(IDataObject* data, DROPEFFECT allowed) override {
        m_accepting = false;
        const HWND source = ReadSource(data);
        if (source == 0 || !(allowed & DROPEFFECT_MOVE)) {
            return DROPEFFECT_NONE;
        }
        return m_view.DropResourceInput(source) ? DROPEFFECT_MOVE : DROPEFFECT_NONE;
    }

private:
    HWND ReadSource(IDataObject* data) const {
        FORMATETC format{m_format, TYMED_HGLOBAL};
        STGMEDIUM medium;
        if (!data || !data->GetData(format, medium)) {
            return 0;
        }
        HWND source = 0;
        if (GlobalSize(medium.hGlobal) >= sizeof(source)) {
            if (const void* bytes = GlobalLock(medium.hGlobal)) {
                std::memcpy(&source, bytes, sizeof(source));
                GlobalUnlock(medium.hGlobal);
            }
        }
        ReleaseStgMedium(&medium);
        return source;
    }

    CBillView& m_view;
    CLIPFORMAT m_format;
    bool m_accepting = false;
};

// One drop target per open bill view, registered by the view's window handle.
class CPlintharDropRegistrar : public IBillViewDropRegistrar {
public:
    ~CPlintharDropRegistrar() override {
        for (auto& [view, target] : m_targets) {
            RevokeDragDrop(view->GetHandle());
        }
    }
    void Register(CBillView& view) override {
        auto target = std::make_unique<CBillViewDropTarget>(view);
        if (RegisterDragDrop(view.GetHandle(), target.get()) == S_OK) {
            m_targets[&view] = std::move(target);
        }
    }
    void Revoke(CBillView& view) override {
        if (m_targets.erase(&view) > 0) {
            RevokeDragDrop(view.GetHandle());
        }
    }

private:
    std::map<CBillView*, std::unique_ptr<CBillViewDropTarget>> m_targets;
};

} // namespace refhost::workbench
