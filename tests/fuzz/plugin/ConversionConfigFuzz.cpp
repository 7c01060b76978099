// libFuzzer target: the conversion configuration files the plug-in reads from the
// assistant-data folder (概算转清单配置.xml for the quantity list, 录入未转换组件配置.xml for the
// apportioning dialogs) take any bytes; the styles the plug-in asks for are whole.
#include "AllocationListConfig.h"
#include "AllocationTexts.h"
#include "QuantityTexts.h"
#include "SharedKeys.h"
#include "orvane/CFileToolkit.h"
#include "plinthar/listctrl/CListCtrlEditConfig.h"
#include "plinthar/listctrl/CListStyleDefine.h"
#include "refhost/model/CModelSettings.h"
#include "tests/fuzz/FuzzScratch.h"

#include <cstdint>
#include <cstdlib>

namespace {

void CheckStyle(const plinthar::listctrl::CListStyleDefine* style) {
    if (!style) {
        return;
    }
    for (int i = 0; i < style->GetColumnCount(); ++i) {
        if (!style->GetColumn(i)) {
            std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const qxfuzz::CFuzzScratch& scratch = qxfuzz::CFuzzScratch::Get();
    refhost::model::CModelSettings::SetAssistDir(CString::FromUtf8(scratch.Folder()));
    const std::string folder = orvane::commkit::CFileToolkit::NormalizePath(kConfigFolder).ToUtf8();
    scratch.Write(folder + CString(kListConfigFile).ToUtf8(), data, size);
    const CString quantityFile = CString::FromUtf8(
        scratch.Write(folder + CString(kConversionConfigFile).ToUtf8(), data, size));

    const auto allocation = LoadAllocationListConfig();
    if (!allocation) {
        std::abort(); // the file is there
    }
    for (const wchar_t* type : {L"保护帽", L"直线塔", L"耐张塔"}) {
        CheckStyle(allocation->GetStyleDefine(CString::Formatted(kUnConvListStyleFormat, type)));
        CheckStyle(allocation->GetStyleDefine(CString::Formatted(kBillListStyleFormat, type)));
    }
    CheckStyle(allocation->GetStyleDefine(kMaterialListStyle));

    plinthar::listctrl::CListCtrlEditConfig quantity(kListConfigRoot);
    quantity.LoadConfigFile(quantityFile);
    CheckStyle(quantity.GetStyleDefine(kQuantityListStyle));
    return 0;
}
