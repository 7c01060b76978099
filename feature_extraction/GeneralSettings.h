// The price-tolerance entry ("综合单价价差") of the general configuration file.
#pragma once

#include "orvane/CString.h"

// The value of the file's first root child named "综合单价价差"; empty when the file is
// missing, does not load, or has no such entry.
CString ReadPriceTolerance(const CString& path);
// Sets that entry's value, when there is one, and saves the file again; nothing happens when
// the file is missing or does not load.
void WritePriceTolerance(const CString& path, const CString& value);
