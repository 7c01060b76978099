// The standard image list.
#include "vendrel/swt/CSingleImageLoader.h"

#include "vendrel/swt/ImageList.h"

// Builds one shared list of 64 entries on the first call and returns the same pointer on later
// calls. An entry takes its name from the table when its index is listed there, and a numbered
// placeholder name otherwise.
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
    // Must stay above the largest index in kNamed, now 61, or that name would not be added.
    constexpr int kCount = 64;
    static rcp::swt::ImageList* list = [] {
        static rcp::swt::ImageList images(16, 16);
        for (int i = 0; i < kCount; ++i) {
            CString name = CString::Formatted(L"standard-%d", i);
            for (const Named& named : kNamed) {
                if (named.index == i)
                    name = named.name;
            }
            // One add per index, in rising order, keeps list positions in step with the table's
            // indices.
            images.add(name);
        }
        return &images;
    }();
    return list;
}
