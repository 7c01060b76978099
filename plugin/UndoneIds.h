// The ids of an undone resource entry, as the host's "资源录入撤销" text carries them.
#pragma once

#include "orvane/CString.h"

#include <vector>

// The words of the text between ";" separators, in order, empty ones dropped.
std::vector<CString> SplitUndoneIds(const CString& text);
