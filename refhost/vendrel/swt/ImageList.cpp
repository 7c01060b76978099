// Icons: the registry of names, image lists and the system icons.
#include "vendrel/swt/ImageList.h"

#include "refhost/vendrel/swt/DisplayInternals.h"

#include <vector>

namespace rcp::swt {

namespace {
// Represents an icon as a number that stands for a name in one shared, growing list. RegisterIcon
// appends a name and returns its handle, ImageList keeps such handles by index, and GetIconName
// turns a handle back into its name. System icons go through the same list.
std::vector<CString>& IconNames() {
    static std::vector<CString> names;
    return names;
}
} // namespace

HICON refhost::RegisterIcon(const wchar_t* name) {
    IconNames().emplace_back(name);
    return static_cast<HICON>(IconNames().size());
}

CString GetIconName(HICON icon) {
    const auto& names = IconNames();
    // Handles start at 1 so that 0 can mean no icon: the first name has handle 1 and sits at index
    // 0.
    if (icon == 0 || icon > names.size())
        return {};
    return names[icon - 1];
}

int ImageList::add(const CString& name) {
    m_icons.push_back(refhost::RegisterIcon(name));
    return getImageCount() - 1;
}

HICON ImageList::getIcon(int index) const {
    if (index < 0 || index >= getImageCount())
        return 0;
    return m_icons[static_cast<std::size_t>(index)];
}

CString ImageList::getName(int index) const {
    return GetIconName(getIcon(index));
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
    static HICON handles[std::size(kIcons)] = {};
    for (std::size_t i = 0; i < std::size(kIcons); ++i) {
        if (kIcons[i].id != id)
            continue;
        // Registered on first use and then reused, so repeated calls for one id return the same
        // handle.
        if (!handles[i])
            handles[i] = rcp::swt::refhost::RegisterIcon(kIcons[i].name);
        return handles[i];
    }
    return 0;
}
