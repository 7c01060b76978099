// The levels of the sort configuration that order the set-allocation list.
#include "SortLevels.h"

#include "AllocationTexts.h"
#include "orvane/CXmlDocument.h"

using orvane::access::CXmlDocument;
using orvane::access::CXmlElement;

// Loads the configuration again on every call and walks two levels below the table element, groups
// first and then the entries of the matching group, copying each entry's name and level into the
// returned map.
std::map<CString, CString> ReadSortLevels(const CString& path, const CString& billStandard,
                                          const CString& componentType) {
    std::map<CString, CString> levels;
    CXmlDocument document;
    if (!document.LoadFile(path)) {
        return levels;
    }
    const CXmlElement table = document.GetElementRoot().GetChildElement(kSortTableElement);
    for (const CXmlElement& group : table.GetChildElements()) {
        if (group.GetAttrValue(kSortGroupStandardAttr) != billStandard ||
            group.GetAttrValue(kSortGroupTypeAttr) != componentType) {
            continue;
        }
        for (const CXmlElement& entry : group.GetChildElements()) {
            levels[entry.GetAttrValue(kSortEntryNameAttr)] =
                entry.GetAttrValue(kSortEntryLevelAttr);
        }
        // Without this stop, a later group with the same standard and type would overwrite levels
        // already read.
        break;
    }
    return levels;
}
