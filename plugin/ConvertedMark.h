// The converted mark "是否已转换" of estimate nodes: its table of keys and texts.
#pragma once

#include "orvane/CString.h"

namespace ZjQdProjectLib {
class IBillNode;
}

enum ConvertedMarkKey : int {
    kMarkNotEntered = 1,   // "未录入"
    kMarkManual = 2,       // "手动录入"
    kMarkNotAutomatic = 3, // "非自动录入"
    kMarkAutomatic = 4,    // "自动录入"
    kMarkAll = 5,          // "所有", the filter state that shows everything
};

// The key of a text compared exactly; 0 for a text not in the table, `defaultKey` for null.
int ConvertedMarkTextToKey(const wchar_t* text, int defaultKey);
// The text of a key; null for a key not in the table.
const wchar_t* ConvertedMarkKeyToText(int key);
// The key of the node's mark as the rows read it: an empty mark is 1.
int ReadConvertedMark(const ZjQdProjectLib::IBillNode& node);
