// The bill project manager: the dialogs' commands, the capability answers and the relays.
#include "CGsBillProjectManager.h"

#include "CGsUnConvExtractCharacter.h"
#include "CGsUnConvGWLayer.h"
#include "SharedKeys.h"
#include "UndoneIds.h"
#include "model/IBillProject.h"
#include "model/IItemLayerNode.h"
#include "orvane/DataConvert.h"
#include "vendrel/swt/widgets/Display.h"

#include <climits>
#include <new>
#include <vector>

using orvane::commkit::DataConvert;

namespace {

rcp::swt::widgets::Shell* ActiveShell() {
    return rcp::swt::widgets::Display::getDefault()->getActiveShell();
}

} // namespace

CGsBillProjectManager::CGsBillProjectManager() = default;

CGsBillProjectManager::~CGsBillProjectManager() = default;

// The type behind data depends on the name: text for undone entries, a layer node for extraction,
// a bill project for the other two events. The casts from void* check nothing, so the sender must
// pass exactly that type.
void CGsBillProjectManager::OnSoftwareEvent(const CString& name, void* data) {
    if (name == kEventResourceInputUndone) {
        std::vector<CString> words = SplitUndoneIds(static_cast<const wchar_t*>(data));
        // The listeners get a pointer to this local vector; it dies when the branch ends, so a
        // listener that needs the ids later must copy them.
        NotifyListeners(kEventResourceInputUndone, &words);
    } else if (name == kEventExtractCharacterValue) {
        OpenExtractionDialog(data);
    } else if (name == kEventShowUnConvComponents) {
        OpenUnConvComponentDialog(data);
    } else if (name == kEventBeforeCloseProject) {
        NotifyListeners(kEventBeforeCloseProject, data);
    }
}

void CGsBillProjectManager::OpenExtractionDialog(void* data) {
    if (data == nullptr) {
        return;
    }
    CGsUnConvExtractCharacter dialog(ActiveShell(),
                                     static_cast<ZjQdProjectLib::IItemLayerNode*>(data));
    dialog.open();
}

void CGsBillProjectManager::OpenUnConvComponentDialog(void* data) {
    if (data == nullptr) {
        return;
    }
    auto* project = static_cast<ZjQdProjectLib::IBillProject*>(data);
    // A project whose header attribute equals kYes gets no dialog. The project serves only this
    // test and is not handed to the dialog.
    if (project->GetProjectHeader()->GetAttribute(kBudgetPluginProjectAttribute, CString()) ==
        kYes) {
        return;
    }
    CGsUnConvGWLayer dialog(ActiveShell());
    dialog.create();
    dialog.open();
}

bool CGsBillProjectManager::IsSupported(const CString& query, void*) {
    return DataConvert::StringEqual(query, kQueryGsToBillSupport) ||
           DataConvert::StringEqual(query, kQueryOstrelGsToBillSupport);
}

// Capacity runs 1, 2, 4, 8, so a third registration with two slots full moves the array to four.
// Only the first m_count slots hold listeners; the rest are uninitialised and must not be read.
bool CGsBillProjectManager::AddListener(IGsBillProjectSubListener* listener) {
    if (m_count == m_capacity) {
        // Doubling has to stay within int: at 1073741824 the next step would overflow, and that is
        // already above INT_MAX / 2, so the call refuses.
        if (m_capacity > INT_MAX / 2) {
            return false;
        }
        const int capacity = m_capacity == 0 ? 1 : m_capacity * 2;
        std::unique_ptr<IGsBillProjectSubListener*[]> grown(
            new (std::nothrow) IGsBillProjectSubListener*[capacity]);
        if (!grown) {
            return false;
        }
        for (int i = 0; i < m_count; ++i) {
            grown[i] = m_listeners[i];
        }
        // The old array is replaced only after the copy is complete, so a failed allocation leaves
        // the registrations untouched.
        m_listeners = std::move(grown);
        m_capacity = capacity;
    }
    m_listeners[m_count++] = listener;
    return true;
}

bool CGsBillProjectManager::RemoveListener(IGsBillProjectSubListener* listener) {
    for (int i = 0; i < m_count; ++i) {
        if (m_listeners[i] != listener) {
            continue;
        }
        // Closes the gap by shifting the tail left: removing A from A, B, A leaves B, A. The
        // capacity stays as it is.
        for (int j = i + 1; j < m_count; ++j) {
            m_listeners[j - 1] = m_listeners[j];
        }
        --m_count;
        return true;
    }
    return false;
}

void CGsBillProjectManager::NotifyListeners(const CString& name, void* data) {
    for (int i = 0; i < m_count; ++i) {
        const CString copy = name;
        m_listeners[i]->OnProjectEvent(copy, data);
    }
}
