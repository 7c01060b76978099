// Icons: the registry of names, system icons, image lists and the standard image list.
#include "refhost/vendrel/swt/DisplayInternals.h"
#include "vendrel/swt/CSingleImageLoader.h"
#include "vendrel/swt/CWaitCursor.h"
#include "vendrel/swt/GuiStyle.h"
#include "vendrel/swt/ImageList.h"

#include <vector>

namespace rcp::swt {

namespace {
// Keeps icons as numbered names and builds the icon sources on top of them. RegisterIcon appends
// to one shared list and returns the handle that GetIconName later resolves; ImageList,
// LoadSystemIcon and the standard image list all get their handles from it. Names are never
// removed here, so a handle stays valid once given out. The colour tables of GuiStyle and
// GetSysColor and the wait cursor stand apart from that list.
std::vector<CString>& IconNames() {
    static std::vector<CString> names;
    return names;
}
} // namespace

HICON refhost::RegisterIcon(const wchar_t* name) {
    // Nothing looks for an existing entry, so registering a name twice gives two different
    // handles.
    IconNames().emplace_back(name);
    return static_cast<HICON>(IconNames().size());
}

CString GetIconName(HICON icon) {
    const auto& names = IconNames();
    // Handle n belongs to index n - 1; 0 and numbers beyond the list give an empty name.
    if (icon == 0 || icon > names.size())
        return {};
    return names[icon - 1];
}

int ImageList::add(const CString& name) {
    m_icons.push_back(refhost::RegisterIcon(name));
    // The new icon's index is its place in this list, which is unrelated to its handle in the
    // shared one.
    return getImageCount() - 1;
}

HICON ImageList::getIcon(int index) const {
    // An index out of range gives handle 0, which getName then turns into an empty name.
    if (index < 0 || index >= getImageCount())
        return 0;
    return m_icons[static_cast<std::size_t>(index)];
}

CString ImageList::getName(int index) const {
    return GetIconName(getIcon(index));
}

GuiStyle& GuiStyle::getDefault() {
    static GuiStyle style;
    return style;
}

COLORREF GuiStyle::getColor(const wchar_t* name) const {
    struct Entry {
        const wchar_t* name;
        COLORREF colour;
    };
    static const Entry kColours[] = {
        {L"background", RGB(255, 255, 255)},
        {L"separator", RGB(204, 204, 204)},
        {L"text", RGB(0, 0, 0)},
        {L"text_sub", RGB(102, 102, 102)},
    };
    for (const Entry& entry : kColours) {
        if (name && std::wstring_view(name) == entry.name)
            return entry.colour;
    }
    // Null and unknown names both end here, with the same value as black.
    return 0;
}

// Setting the wait cursor returns the one it replaces, which is kept so the destructor can put it
// back. Nested objects must therefore end in reverse order, as local variables do.
CWaitCursor::CWaitCursor() : m_previous(SetCursor(LoadSystemCursor(IDC_WAIT))) {}

CWaitCursor::~CWaitCursor() {
    SetCursor(m_previous);
}

} // namespace rcp::swt

HICON LoadSystemIcon(int id) {
    struct Entry {
        int id;
        const wchar_t* name;
    };
    static const Entry kIcons[] = {
        {IDI_INFORMATION, L"information"},
        {IDI_WARNING, L"warning"},
        {IDI_QUESTION, L"question"},
        {IDI_ERROR, L"error"},
    };
    // Parallel to kIcons and zero at the start; a slot is filled when its id is first asked for.
    static HICON handles[std::size(kIcons)] = {};
    for (std::size_t i = 0; i < std::size(kIcons); ++i) {
        if (kIcons[i].id != id)
            continue;
        if (!handles[i])
            handles[i] = rcp::swt::refhost::RegisterIcon(kIcons[i].name);
        return handles[i];
    }
    return 0;
}

COLORREF GetSysColor(int index) {
    switch (index) {
    case COLOR_WINDOW:
        return RGB(255, 255, 255);
    case COLOR_WINDOWTEXT:
        return RGB(0, 0, 0);
    case COLOR_BTNFACE:
        return RGB(240, 240, 240);
    case COLOR_BTNSHADOW:
        return RGB(160, 160, 160);
    case COLOR_BTNHIGHLIGHT:
        return RGB(255, 255, 255);
    default:
        return 0;
    }
}

rcp::swt::ImageList* CSingleImageLoader::GetStandardImageList() {
    // Pictures at the indices the host's lists and tabs use; the rest are plain placeholders.
    struct Named {
        int index;
        const wchar_t* name;
    };
    static const Named kNamed[] = {
        {23, L"ration"},
        {24, L"material"},
        {25, L"material-owner-supplied"},
        {27, L"equipment"},
        {36, L"equipment-owner-supplied"},
        {44, L"estimate-quantities"},
        {55, L"converted"},
        {56, L"lump-sum-fee"},
        {59, L"hide-entered"},
        {61, L"layer"},
    };
    constexpr int kCount = 64;
    // The initialiser runs once, on the first call, so later calls share one list and register no
    // further names.
    static rcp::swt::ImageList* list = [] {
        static rcp::swt::ImageList images(16, 16);
        for (int i = 0; i < kCount; ++i) {
            CString name = CString::Formatted(L"standard-%d", i);
            // Index 23 ends up as "ration", while 22 has no entry and stays "standard-22". Icons
            // are added in index order, so the loop variable matches the index in the list.
            for (const Named& named : kNamed) {
                if (named.index == i)
                    name = named.name;
            }
            images.add(name);
        }
        return &images;
    }();
    return list;
}
