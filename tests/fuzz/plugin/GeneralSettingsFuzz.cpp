// libFuzzer target: the general configuration (通用配置.xml) of any bytes is read or ignored,
// and a value written into a file that has the entry is what is read back.
#include "GeneralSettings.h"
#include "tests/fuzz/FuzzScratch.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const CString path =
        CString::FromUtf8(qxfuzz::CFuzzScratch::Get().Write("通用配置.xml", data, size));
    const CString before = ReadPriceTolerance(path);
    WritePriceTolerance(path, L"12.5");
    const CString after = ReadPriceTolerance(path);
    if (!before.IsEmpty() && after != L"12.5") {
        std::abort(); // the entry was there, so the value written is the value read
    }
    return 0;
}
