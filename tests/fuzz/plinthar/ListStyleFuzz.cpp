// libFuzzer target: a list-style configuration file of any bytes loads or is refused with a
// reason; what loads hands out styles whose columns are all there.
#include "plinthar/listctrl/CListCtrlEditConfig.h"
#include "plinthar/listctrl/CListStyleDefine.h"
#include "tests/fuzz/FuzzScratch.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using plinthar::listctrl::CListCtrlEditConfig;
using plinthar::listctrl::CListStyleDefine;

namespace {

// The style names the samples and the plug-in use, and names a mutation easily reaches.
const wchar_t* const kStyleNames[] = {
    L"概算工程量录入", L"清单保护帽", L"概算保护帽", L"概算组件装材",
    L"清单组件装材",   L"a",          L"",           L"_"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = qxfuzz::CFuzzScratch::Get().Write("styles.xml", data, size);
    CListCtrlEditConfig config(L"GSToBillConfig");
    if (!config.LoadConfigFile(CString::FromUtf8(path))) {
        if (config.GetLastError().IsEmpty() || config.GetStyleCount() != 0) {
            std::abort(); // a refusal says why and keeps no style
        }
        return 0;
    }
    for (const wchar_t* name : kStyleNames) {
        const CListStyleDefine* style = config.GetStyleDefine(name);
        if (!style) {
            continue;
        }
        for (int i = 0; i < style->GetColumnCount(); ++i) {
            if (!style->GetColumn(i) || style->FindColumn(style->GetColumnName(i)) > i) {
                std::abort();
            }
        }
        if (style->GetColumn(style->GetColumnCount()) || style->GetColumn(-1)) {
            std::abort();
        }
    }
    return 0;
}
