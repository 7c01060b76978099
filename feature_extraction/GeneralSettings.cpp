// The price-tolerance entry of the general configuration file.
#include "GeneralSettings.h"

#include "SharedKeys.h"
#include "orvane/CFileToolkit.h"
#include "orvane/CXmlDocument.h"

namespace {

constexpr wchar_t kEntryNameAttribute[] = L"name";
constexpr wchar_t kEntryValueAttribute[] = L"value";

bool LoadConfig(orvane::access::CXmlDocument& document, const CString& path) {
    // The order matters: the root is asked about only after a successful load, so callers can use
    // GetElementRoot without checking again.
    return orvane::commkit::CFileToolkit::FileExist(path) && document.LoadFile(path) &&
           document.HasElementRoot();
}

// The first entry named "综合单价价差" of a loaded file with a root; null otherwise.
orvane::access::CXmlElement FindPercentEntry(orvane::access::CXmlDocument& document) {
    // Only direct children of the root are searched, and with duplicate names the earliest in the
    // list wins.
    for (const orvane::access::CXmlElement& entry : document.GetElementRoot().GetChildElements()) {
        if (entry.GetAttrValue(kEntryNameAttribute) == kPriceToleranceEntryName) {
            return entry;
        }
    }
    // A default-made element tests false, which is how both callers recognise a missing entry.
    return {};
}

} // namespace

CString ReadPriceTolerance(const CString& path) {
    orvane::access::CXmlDocument document;
    if (!LoadConfig(document, path)) {
        return {};
    }
    const orvane::access::CXmlElement entry = FindPercentEntry(document);
    // An entry with an empty value reads the same as no entry.
    return entry ? entry.GetAttrValue(kEntryValueAttribute) : CString();
}

void WritePriceTolerance(const CString& path, const CString& value) {
    orvane::access::CXmlDocument document;
    // Leaving here keeps the save from creating a missing file or overwriting one that did not
    // load.
    if (!LoadConfig(document, path)) {
        return;
    }
    // The entry refers into `document`, so the change reaches the file only through the save
    // below.
    if (orvane::access::CXmlElement entry = FindPercentEntry(document)) {
        entry.SetAttrValue(kEntryValueAttribute, value);
    }
    document.SaveFile(path);
}
