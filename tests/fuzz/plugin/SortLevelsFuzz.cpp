// libFuzzer target: the plug-in's reading of the sort configuration (录入未转换组件排序配置.xml)
// takes any bytes, and every level it reads makes a row order key.
#include "AllocationRules.h"
#include "SortLevels.h"
#include "tests/fuzz/FuzzScratch.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const CString path =
        CString::FromUtf8(qxfuzz::CFuzzScratch::Get().Write("sort.xml", data, size));
    for (const wchar_t* type : {L"直线塔", L"耐张塔", L"接地", L""}) {
        for (const auto& [name, level] : ReadSortLevels(path, L"2014版", type)) {
            MakeSortKey(level, L"5");
        }
    }
    return 0;
}
