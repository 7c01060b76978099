// The system's drag-and-drop services: clipboard formats, global memory, data objects, drop
// targets registered by window handle, and the drag itself.
#pragma once

#include "vendrel/swt/WinApi.h"

#include <cstddef>

using HRESULT = long;
using CLIPFORMAT = unsigned short;
using DROPEFFECT = unsigned int;

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057L);
inline constexpr HRESULT DRAGDROP_S_DROP = 0x00040100L;
inline constexpr HRESULT DRAGDROP_S_CANCEL = 0x00040101L;
inline constexpr HRESULT DRAGDROP_E_NOTREGISTERED = static_cast<HRESULT>(0x80040100L);
inline constexpr HRESULT DRAGDROP_E_ALREADYREGISTERED = static_cast<HRESULT>(0x80040101L);
inline constexpr HRESULT DRAGDROP_E_INVALIDHWND = static_cast<HRESULT>(0x80040102L);

inline constexpr DROPEFFECT DROPEFFECT_NONE = 0;
inline constexpr DROPEFFECT DROPEFFECT_COPY = 1;
inline constexpr DROPEFFECT DROPEFFECT_MOVE = 2;

// Clipboard formats: one number per name for the life of the process, from 0xC000 up; the
// same name (compared exactly) always gives the same number. Null or empty names give 0.
unsigned int RegisterClipboardFormatW(const wchar_t* name);

// Global memory blocks. A handle that is not a live block makes each call fail harmlessly
// (null, 0 or false) instead of touching memory.
struct GlobalMemoryBlock;
using HGLOBAL = GlobalMemoryBlock*;
inline constexpr unsigned int GMEM_FIXED = 0x0000;
inline constexpr unsigned int GMEM_MOVEABLE = 0x0002;
inline constexpr unsigned int GMEM_ZEROINIT = 0x0040;
// Bytes are always zeroed; null when the size is 0 or cannot be had.
HGLOBAL GlobalAlloc(unsigned int flags, std::size_t bytes);
void* GlobalLock(HGLOBAL block);
// False once the block is no longer locked by anyone.
bool GlobalUnlock(HGLOBAL block);
std::size_t GlobalSize(HGLOBAL block);
// Null on success, the handle back when it was not a live block.
HGLOBAL GlobalFree(HGLOBAL block);

// Storage medium of a data transfer; only global memory is used.
inline constexpr unsigned int TYMED_NULL = 0;
inline constexpr unsigned int TYMED_HGLOBAL = 1;

struct FORMATETC {
    CLIPFORMAT cfFormat = 0;
    unsigned int tymed = TYMED_HGLOBAL;
};

struct STGMEDIUM {
    unsigned int tymed = TYMED_NULL;
    HGLOBAL hGlobal = nullptr;
};

// Frees what the medium holds and empties it.
void ReleaseStgMedium(STGMEDIUM* medium);

// What is dragged. GetData hands out a new block that the caller frees (ReleaseStgMedium).
class IDataObject {
public:
    virtual ~IDataObject();
    virtual bool GetData(const FORMATETC& format, STGMEDIUM& medium) = 0;
    virtual bool QueryGetData(const FORMATETC& format) = 0;
};

// A window that takes drops. Each call returns the effect the target would accept (or did).
class IDropTarget {
public:
    virtual ~IDropTarget();
    virtual DROPEFFECT DragEnter(IDataObject* data, DROPEFFECT allowed) = 0;
    virtual DROPEFFECT DragOver(DROPEFFECT allowed) = 0;
    virtual void DragLeave() = 0;
    virtual DROPEFFECT Drop(IDataObject* data, DROPEFFECT allowed) = 0;
};

// The side a drag starts from.
class IDropSource {
public:
    virtual ~IDropSource();
    // False cancels the drag before the drop.
    virtual bool QueryContinueDrag(bool escapePressed) = 0;
    virtual void GiveFeedback(DROPEFFECT effect) = 0;
};

// Makes a window a drop target; the target is not owned and must be revoked before it dies.
// E_INVALIDARG for a null target, DRAGDROP_E_INVALIDHWND for a handle that is no live
// window, DRAGDROP_E_ALREADYREGISTERED when the window has a target already.
HRESULT RegisterDragDrop(HWND window, IDropTarget* target);
// DRAGDROP_E_NOTREGISTERED when the window has no target.
HRESULT RevokeDragDrop(HWND window);

// Runs a drag: the interaction driver names the window the person drops on. The drop target
// registered for that window (or its nearest parent that has one) is entered, asked for an
// effect, and then given the drop, or left when it refused. DRAGDROP_S_DROP when a target got
// the drop (`effect` is what it reported, DROPEFFECT_NONE when it refused),
// DRAGDROP_S_CANCEL when there was no target, the source cancelled or nothing was allowed.
HRESULT DoDragDrop(IDataObject* data, IDropSource* source, DROPEFFECT allowed, DROPEFFECT* effect);
