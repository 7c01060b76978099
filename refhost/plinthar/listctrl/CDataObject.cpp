// CDataObject, CDropTarget, CDropSource and CDragDrop.
#include "plinthar/listctrl/CDataObject.h"

#include "plinthar/listctrl/CDragDrop.h"
#include "plinthar/listctrl/CDropSource.h"
#include "plinthar/listctrl/CDropTarget.h"
#include "refhost/plinthar/listctrl/DragSession.h"

#include <algorithm>

namespace plinthar::listctrl {

namespace {

// Answers which clipboard formats a data object offers, and calls a drop target's hooks for
// entering, moving and dropping only when the data offers a format the target supports. DragEnter
// stores the accepted data for DragOver and DragLeave, while Drop clears it and checks its own
// argument afresh. CDragDrop publishes its source and image in one static session for as long as
// the drag runs.
bool Contains(const std::vector<CLIPFORMAT>& formats, CLIPFORMAT format) {
    return std::find(formats.begin(), formats.end(), format) != formats.end();
}

DragSession* CurrentDrag() {
    static DragSession session;
    return &session;
}

} // namespace

CDataObject::~CDataObject() = default;

void CDataObject::AddFormat(CLIPFORMAT format) {
    if (format != 0 && !Contains(m_formats, format)) {
        m_formats.push_back(format);
    }
}

bool CDataObject::QueryGetData(const FORMATETC& format) {
    return format.tymed == TYMED_HGLOBAL && Contains(m_formats, format.cfFormat);
}

bool CDataObject::GetData(const FORMATETC& format, STGMEDIUM& medium) {
    // Reset before the format test, so a refused request hands back an empty medium.
    medium = STGMEDIUM();
    if (!QueryGetData(format)) {
        return false;
    }
    // A renderer that reports success without a global memory handle still counts as failed, and
    // the medium is released before returning.
    if (!OnRenderData(format, medium) || medium.tymed != TYMED_HGLOBAL || !medium.hGlobal) {
        ReleaseStgMedium(&medium);
        return false;
    }
    return true;
}

bool CDataObject::OnRenderData(const FORMATETC& format, STGMEDIUM& medium) {
    return false;
}

CDropTarget::~CDropTarget() = default;

void CDropTarget::AddSupportedFormat(CLIPFORMAT format) {
    if (format != 0 && !Contains(m_formats, format)) {
        m_formats.push_back(format);
    }
}

bool CDropTarget::IsSupported(IDataObject* data) const {
    if (!data) {
        return false;
    }
    return std::any_of(m_formats.begin(), m_formats.end(), [data](CLIPFORMAT format) {
        FORMATETC query;
        query.cfFormat = format;
        return data->QueryGetData(query);
    });
}

DROPEFFECT CDropTarget::DragEnter(IDataObject* data, DROPEFFECT allowed) {
    // Null for unsupported data, which makes later DragOver calls answer none and keeps
    // OnDragLeave from being called.
    m_entered = IsSupported(data) ? data : nullptr;
    return m_entered ? OnDragOver(m_entered, allowed) : DROPEFFECT_NONE;
}

DROPEFFECT CDropTarget::DragOver(DROPEFFECT allowed) {
    return m_entered ? OnDragOver(m_entered, allowed) : DROPEFFECT_NONE;
}

void CDropTarget::DragLeave() {
    if (m_entered) {
        OnDragLeave();
    }
    m_entered = nullptr;
}

DROPEFFECT CDropTarget::Drop(IDataObject* data, DROPEFFECT allowed) {
    m_entered = nullptr;
    return IsSupported(data) ? OnDrop(data, allowed) : DROPEFFECT_NONE;
}

DROPEFFECT CDropTarget::OnDragOver(IDataObject* data, DROPEFFECT allowed) {
    return DROPEFFECT_NONE;
}

DROPEFFECT CDropTarget::OnDrop(IDataObject* data, DROPEFFECT allowed) {
    return DROPEFFECT_NONE;
}

void CDropTarget::OnDragLeave() {}

CDropSource::~CDropSource() = default;

const DragSession* GetCurrentDrag() {
    const DragSession* session = CurrentDrag();
    // The image pointer marks a drag in progress: DoDragDrop sets it, and an idle session has
    // null.
    return session->image ? session : nullptr;
}

DROPEFFECT CDragDrop::DoDragDrop(IDataObject* data, IDropSource* source, DROPEFFECT allowed) {
    DragSession* session = CurrentDrag();
    // Kept so that a drag started during another one gives the outer session back when it ends.
    const DragSession outer = *session;
    *session = DragSession{m_source, &m_image};
    DROPEFFECT effect = DROPEFFECT_NONE;
    m_lastResult = ::DoDragDrop(data, source, allowed, &effect);
    *session = outer;
    // Cleared after the session is restored, because the session pointed at this member during the
    // drag.
    m_image = CDragImage();
    // A cancelled or failed drag reports no effect; m_lastResult keeps the difference between the
    // two.
    return m_lastResult == DRAGDROP_S_DROP ? effect : DROPEFFECT_NONE;
}

} // namespace plinthar::listctrl
