// A tree list whose selected row can be dragged out with a payload naming the list's window,
// and which takes drops of its own drags.
#pragma once

#include "IDragMoveEvent.h"
#include "orvane/CString.h"
#include "plinthar/listctrl/CDataObject.h"
#include "plinthar/listctrl/CDragDrop.h"
#include "plinthar/listctrl/CDropSource.h"
#include "plinthar/listctrl/CDropTarget.h"
#include "vendrel/swt/ImageList.h"
#include "vendrel/swt/widgets/Composite.h"

#include <cstring>
#include <memory>
#include <utility>
#include <vector>

// Adds drag and drop to the list class given as TBase. The constructor registers the clipboard
// formats, and createWidget builds the drop target, drop source and data object once the window
// exists, so nothing can be dragged before it. A drag started by OnBeginDrag carries the window
// handle written by OnRenderData. On the receiving side IsOwnDrag reads that handle back and
// compares it with this window, which decides the effect that OnDragOver and OnDrop return and
// pass to the sink.
template <class TBase> class CDragListCtrl : public TBase {
public:
    using DragSink = IDragMoveEvent<CDragListCtrl<TBase>>;
    static constexpr int kDragImageSize = 32;

    // Every format name is registered with the system; the first is offered by drags.
    CDragListCtrl(rcp::swt::widgets::Composite* parent, const CString& format,
                  const std::vector<CString>& moreFormats, int canDrag)
        : TBase(parent, 0), m_canDrag(canDrag != 0) {
        // Must be added first: GetDragFormat and IsOwnDrag take the front of m_formats as the
        // identifying format.
        AddFormat(format);
        for (const CString& name : moreFormats) {
            AddFormat(name);
        }
    }
    ~CDragListCtrl() override {
        // Runs in the destructor body because the window handle and the drop target, a member
        // destroyed only afterwards, must both still exist while the registration is withdrawn.
        if (m_registered) {
            RevokeDragDrop(this->getHandle());
        }
    }

    void createWidget() override {
        // A repeated call must not register a second drop target for the same window.
        if (this->isCreated()) {
            return;
        }
        TBase::createWidget();
        m_dragImages = std::make_unique<rcp::swt::ImageList>(kDragImageSize, kDragImageSize);
        // The flag's value at this moment decides whether the drag objects are built at all.
        if (!m_canDrag) {
            return;
        }
        m_dropTarget = std::make_unique<plinthar::listctrl::CDropTargetT<CDragListCtrl>>(this);
        if (RegisterDragDrop(this->getHandle(), m_dropTarget.get()) == S_OK) {
            m_registered = true;
        } else {
            // Without a registration the target is useless and is dropped; the list can still
            // start drags, since source and data object are built regardless.
            m_dropTarget.reset();
        }
        m_dropSource = std::make_unique<plinthar::listctrl::CDropSource>();
        m_dataObject = std::make_unique<plinthar::listctrl::CDataObjectT<CDragListCtrl>>(this);
        for (const auto& [name, number] : m_formats) {
            m_dataObject->AddFormat(number);
            if (m_dropTarget) {
                m_dropTarget->AddSupportedFormat(number);
            }
        }
    }

    // Gates starting a drag and rendering its data. It builds no drag objects itself: on a list
    // created with dragging off, OnBeginDrag still returns early.
    void SetCanDrag(bool canDrag) { m_canDrag = canDrag; }
    bool GetCanDrag() const { return m_canDrag; }
    // Not owned; null tells no one.
    void SetDragSink(DragSink* sink) { m_sink = sink; }
    // The effect of the last drag this list started.
    DROPEFFECT GetLastDragEffect() const { return m_lastEffect; }
    // Null until createWidget has run with dragging enabled.
    IDataObject* GetDataObject() const { return m_dataObject.get(); }
    CLIPFORMAT GetDragFormat() const { return m_formats.empty() ? 0 : m_formats.front().second; }

    // The data object's rendering: the list window's handle in a 4-byte global block.
    bool OnRenderData(const FORMATETC&, STGMEDIUM& medium) {
        if (!m_canDrag) {
            return false;
        }
        const HWND handle = this->getHandle();
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof(handle));
        void* bytes = GlobalLock(block);
        // Also covers a failed allocation, because locking a null handle yields null.
        if (!bytes) {
            GlobalFree(block);
            return false;
        }
        std::memcpy(bytes, &handle, sizeof(handle));
        GlobalUnlock(block);
        medium.tymed = TYMED_HGLOBAL;
        // The block now belongs to the medium, and the receiver frees it, as IsOwnDrag does with
        // ReleaseStgMedium. Freeing it here would leave the receiver a dead handle.
        medium.hGlobal = block;
        return true;
    }

    // Drop-target hooks for drags over the list itself: only its own drags are taken.
    DROPEFFECT OnDragOver(IDataObject* data, DROPEFFECT) {
        // The effect offered by the caller is ignored: the answer is a move for our own drag and
        // nothing for a foreign one.
        const DROPEFFECT effect = IsOwnDrag(data) ? DROPEFFECT_MOVE : DROPEFFECT_NONE;
        if (m_sink) {
            m_sink->OnDragMove(this, effect);
        }
        return effect;
    }
    DROPEFFECT OnDrop(IDataObject* data, DROPEFFECT) {
        const DROPEFFECT effect = IsOwnDrag(data) ? DROPEFFECT_MOVE : DROPEFFECT_NONE;
        // The sink is called for refused drops too, with DROPEFFECT_NONE, so it has to check the
        // effect before it moves anything.
        if (m_sink) {
            m_sink->OnDragDrop(this, effect);
        }
        return effect;
    }
    void OnDragLeave() {}

protected:
    void OnBeginDrag(int) override {
        // Reset before the early returns, so that a drag that never starts does not leave the
        // previous drag's effect readable.
        m_lastEffect = DROPEFFECT_NONE;
        if (!m_canDrag || !m_dataObject || !m_dropSource) {
            return;
        }
        // The dragged row is the selected one, not the one passed in; with no selection no drag
        // starts.
        const int row = this->GetSelectedItem();
        if (row < 0) {
            return;
        }
        plinthar::listctrl::CDragDrop drag(this->getHandle());
        drag.SetDragImage(this->CreateDragImage(row));
        // The drop may rebuild the rows: nothing of them is held across the drag.
        m_lastEffect = drag.DoDragDrop(m_dataObject.get(), m_dropSource.get(), DROPEFFECT_MOVE);
    }

private:
    void AddFormat(const CString& name) {
        // The system gives the same number for the same name, so lists created with equal format
        // names understand each other's payload. That is why IsOwnDrag compares the window as well
        // as asking for the format.
        m_formats.emplace_back(name, static_cast<CLIPFORMAT>(RegisterClipboardFormatW(name)));
    }
    bool IsOwnDrag(IDataObject* data) const {
        if (!data || m_formats.empty()) {
            return false;
        }
        FORMATETC format;
        format.cfFormat = m_formats.front().second;
        STGMEDIUM medium;
        // Data that lacks our first format is foreign, for instance text dragged from another
        // program.
        if (!data->GetData(format, medium)) {
            return false;
        }
        // Stays 0 when the block cannot be locked or is too small, and the final test then rejects
        // the drag.
        HWND source = 0;
        const void* bytes = GlobalLock(medium.hGlobal);
        if (bytes && GlobalSize(medium.hGlobal) >= sizeof(source)) {
            std::memcpy(&source, bytes, sizeof(source));
        }
        GlobalUnlock(medium.hGlobal);
        ReleaseStgMedium(&medium);
        // Example: a second list with the same format sends handle 0x50 while ours is 0x60, so the
        // payload is readable but the drag is not ours.
        return source != 0 && source == this->getHandle();
    }

    std::vector<std::pair<CString, CLIPFORMAT>> m_formats;
    bool m_canDrag;
    // True only after RegisterDragDrop succeeded; the destructor revokes on this flag alone.
    bool m_registered = false;
    DragSink* m_sink = nullptr;
    DROPEFFECT m_lastEffect = DROPEFFECT_NONE;
    std::unique_ptr<rcp::swt::ImageList> m_dragImages;
    std::unique_ptr<plinthar::listctrl::CDropTargetT<CDragListCtrl>> m_dropTarget;
    std::unique_ptr<plinthar::listctrl::CDropSource> m_dropSource;
    std::unique_ptr<plinthar::listctrl::CDataObjectT<CDragListCtrl>> m_dataObject;
};
