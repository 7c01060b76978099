// The converted-mark table, in the host's order 1, 2, 4, 3, 5.
#include "ConvertedMark.h"

#include "SharedKeys.h"
#include "model/IBillNode.h"

namespace {

struct CMarkEntry {
    int key;
    const wchar_t* text;
};
constexpr CMarkEntry kMarks[] = {
    {kMarkNotEntered, L"未录入"},       {kMarkManual, L"手动录入"}, {kMarkAutomatic, L"自动录入"},
    {kMarkNotAutomatic, L"非自动录入"}, {kMarkAll, L"所有"},
};

} // namespace

int ConvertedMarkTextToKey(const wchar_t* text, int defaultKey) {
    if (!text) {
        return defaultKey;
    }
    for (const CMarkEntry& mark : kMarks) {
        if (CString(text) == mark.text) {
            return mark.key;
        }
    }
    return 0;
}

const wchar_t* ConvertedMarkKeyToText(int key) {
    for (const CMarkEntry& mark : kMarks) {
        if (mark.key == key) {
            return mark.text;
        }
    }
    return nullptr;
}

int ReadConvertedMark(const ZjQdProjectLib::IBillNode& node) {
    const CString text = node.GetAttribute(kConvertedMarkAttribute);
    return text.IsEmpty() ? kMarkNotEntered : ConvertedMarkTextToKey(text, kMarkNotEntered);
}
