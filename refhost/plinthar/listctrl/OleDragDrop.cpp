// The drag-and-drop services: process-wide format and drop-target registries, global memory
// blocks, and the drag loop that asks the interaction driver where to drop.
#include "plinthar/listctrl/OleDragDrop.h"

#include "refhost/plinthar/listctrl/DragSession.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// Keeps process-wide tables of clipboard formats, memory blocks and drop targets, and runs a drag
// against them. A block's address serves as its handle, and the table owns the block until
// GlobalFree. DoDragDrop asks for one window, finds the nearest registered target, and calls
// enter, over, and then drop or leave. Targets are not owned, and entries of dead windows are
// removed before a search or a registration.
struct GlobalMemoryBlock {
    std::vector<unsigned char> bytes;
    int locks = 0;
};

namespace {

constexpr unsigned int kFirstFormat = 0xC000;
constexpr unsigned int kLastFormat = 0xFFFF;

std::map<std::wstring, unsigned int>& Formats() {
    static std::map<std::wstring, unsigned int> formats;
    return formats;
}

std::map<GlobalMemoryBlock*, std::unique_ptr<GlobalMemoryBlock>>& Blocks() {
    static std::map<GlobalMemoryBlock*, std::unique_ptr<GlobalMemoryBlock>> blocks;
    return blocks;
}

GlobalMemoryBlock* FindBlock(HGLOBAL block) {
    auto& blocks = Blocks();
    // The handle is only compared as a key and is not dereferenced before it is found.
    const auto it = blocks.find(block);
    return it == blocks.end() ? nullptr : it->second.get();
}

std::map<HWND, IDropTarget*>& DropTargets() {
    static std::map<HWND, IDropTarget*> targets;
    return targets;
}

// The registered targets, less those of windows that died without revoking: those are
// never called again.
std::map<HWND, IDropTarget*>& LiveDropTargets() {
    auto& targets = DropTargets();
    std::erase_if(targets,
                  [](const auto& entry) { return !plinthar::listctrl::IsLiveWindow(entry.first); });
    return targets;
}

// The drop target of a window, or of its nearest parent that has one.
IDropTarget* FindDropTarget(HWND window) {
    auto& targets = LiveDropTargets();
    // Starts with the window itself, so its own target wins over a parent's; the walk ends when a
    // parent is 0.
    for (HWND at = window; at != 0; at = plinthar::listctrl::GetParentWindow(at)) {
        const auto it = targets.find(at);
        if (it != targets.end()) {
            return it->second;
        }
    }
    return nullptr;
}

} // namespace

namespace plinthar::listctrl {

CString GetClipboardFormatName(unsigned int format) {
    for (const auto& [name, number] : Formats()) {
        if (number == format) {
            return CString(name);
        }
    }
    return CString();
}

} // namespace plinthar::listctrl

unsigned int RegisterClipboardFormatW(const wchar_t* name) {
    // 0 stands for no format, and AddFormat and AddSupportedFormat ignore it.
    if (!name || !*name) {
        return 0;
    }
    auto& formats = Formats();
    const auto it = formats.find(name);
    if (it != formats.end()) {
        return it->second;
    }
    // Counting entries gives unused numbers because names are never removed: the first is 0xC000,
    // the second 0xC001.
    const unsigned int next = kFirstFormat + static_cast<unsigned int>(formats.size());
    // The range holds 0x4000 = 16384 names; later new names get 0, while known ones keep their
    // number.
    if (next > kLastFormat) {
        return 0;
    }
    formats.emplace(name, next);
    return next;
}

HGLOBAL GlobalAlloc(unsigned int flags, std::size_t bytes) {
    if (bytes == 0) {
        return nullptr;
    }
    auto block = std::make_unique<GlobalMemoryBlock>();
    try {
        // The bytes start as zero, and a size that cannot be met becomes a null handle instead of
        // an exception.
        block->bytes.assign(bytes, 0);
    } catch (const std::bad_alloc&) {
        return nullptr;
    } catch (const std::length_error&) {
        return nullptr;
    }
    // Taken before the move, which leaves the local pointer empty.
    GlobalMemoryBlock* handle = block.get();
    Blocks().emplace(handle, std::move(block));
    return handle;
}

void* GlobalLock(HGLOBAL handle) {
    GlobalMemoryBlock* block = FindBlock(handle);
    if (!block) {
        return nullptr;
    }
    ++block->locks;
    return block->bytes.data();
}

bool GlobalUnlock(HGLOBAL handle) {
    GlobalMemoryBlock* block = FindBlock(handle);
    if (!block || block->locks == 0) {
        return false;
    }
    --block->locks;
    // True means still locked: after two locks, the first unlock returns true and the second
    // false. False also answers an unknown handle.
    return block->locks > 0;
}

std::size_t GlobalSize(HGLOBAL handle) {
    GlobalMemoryBlock* block = FindBlock(handle);
    return block ? block->bytes.size() : 0;
}

HGLOBAL GlobalFree(HGLOBAL handle) {
    // Null means the block was freed; an unknown handle comes back unchanged.
    return Blocks().erase(handle) ? nullptr : handle;
}

void ReleaseStgMedium(STGMEDIUM* medium) {
    if (!medium) {
        return;
    }
    if (medium->tymed == TYMED_HGLOBAL) {
        GlobalFree(medium->hGlobal);
    }
    *medium = STGMEDIUM();
}

IDataObject::~IDataObject() = default;
IDropTarget::~IDropTarget() = default;
IDropSource::~IDropSource() = default;

HRESULT RegisterDragDrop(HWND window, IDropTarget* target) {
    if (!target) {
        return E_INVALIDARG;
    }
    if (!plinthar::listctrl::IsLiveWindow(window)) {
        return DRAGDROP_E_INVALIDHWND;
    }
    // Dead entries go first, so a handle that is in use again can register. A second target for a
    // live window is refused and the first one stays.
    if (!LiveDropTargets().emplace(window, target).second) {
        return DRAGDROP_E_ALREADYREGISTERED;
    }
    return S_OK;
}

HRESULT RevokeDragDrop(HWND window) {
    // Searches the unfiltered table, so a window that is already gone can still revoke its entry.
    return DropTargets().erase(window) ? S_OK : DRAGDROP_E_NOTREGISTERED;
}

HRESULT DoDragDrop(IDataObject* data, IDropSource* source, DROPEFFECT allowed, DROPEFFECT* effect) {
    // Set before the checks, so every early return leaves the caller with no effect.
    if (effect) {
        *effect = DROPEFFECT_NONE;
    }
    if (!data || !source || allowed == DROPEFFECT_NONE) {
        return E_INVALIDARG;
    }
    const HWND window = plinthar::listctrl::ChooseDropWindow(data);
    const bool escape = window == 0;
    // The source is asked even when no window was chosen, so it learns of the escape. Its refusal
    // cancels the drag even when there is a window.
    if (!source->QueryContinueDrag(escape) || escape) {
        return DRAGDROP_S_CANCEL;
    }
    IDropTarget* target = FindDropTarget(window);
    if (!target) {
        source->GiveFeedback(DROPEFFECT_NONE);
        return DRAGDROP_S_CANCEL;
    }
    // The mask removes effects the source did not allow: an answer of 3 with 1 allowed leaves 1.
    DROPEFFECT offered = target->DragEnter(data, allowed) & allowed;
    if (offered != DROPEFFECT_NONE) {
        // Replaces the answer from DragEnter, so the target can still refuse at this step.
        offered = target->DragOver(allowed) & allowed;
    }
    source->GiveFeedback(offered);
    if (offered == DROPEFFECT_NONE) {
        // Sent only on refusal; after an accepted offer, Drop ends the visit and no leave follows.
        target->DragLeave();
        return DRAGDROP_S_CANCEL;
    }
    // The target may still answer none here, and the call returns DRAGDROP_S_DROP all the same, so
    // the effect has to be read as well.
    const DROPEFFECT done = target->Drop(data, allowed) & allowed;
    if (effect) {
        *effect = done;
    }
    return DRAGDROP_S_DROP;
}
