// libFuzzer target: any text offered as the "GsWastage" document of a resource entry is entered
// or refused without changing anything; what is entered saves, loads back the same, and
// removing it restores the project.
#include "refhost/model/CBillProject.h"
#include "refhost/model/CProjectBuilder.h"
#include "refhost/model/ResourceEntry.h"
#include "tests/fuzz/FuzzScratch.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace refhost::model;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CProjectBuilder builder;
    CItemBillNode* item = builder.AddBillItem(builder.AddRoot(64, L"1", L"建筑工程"),
                                              L"010101001001", L"挖土方", L"m3", L"1");
    builder.AddWastage(item, WastKind::Ration, {{L"ResType", L"0"}, {L"id", L"1"}});
    auto project = builder.Take();
    const CString before = project->ToXmlText();

    const CString document =
        CString::FromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
    std::vector<ZjQdProjectLib::IWastNode*> entered;
    CString error;
    if (!EnterResources(item, document, entered, &error)) {
        if (error.IsEmpty() || !entered.empty() || project->ToXmlText() != before) {
            std::abort(); // a refusal says why and changes nothing
        }
        return 0;
    }
    if (entered.empty()) {
        std::abort();
    }
    const std::string saved = qxfuzz::CFuzzScratch::Get().Folder() + "entered.tqd9";
    CBillProject reopened;
    if (!project->SaveProject(CString::FromUtf8(saved)) ||
        !reopened.OpenProjectFile(CString::FromUtf8(saved), L"", 0, 0) ||
        reopened.ToXmlText() != project->ToXmlText()) {
        std::abort(); // an entered document is kept as the file format keeps it
    }
    if (RemoveEnteredResources(item, entered) != static_cast<int>(entered.size()) ||
        project->ToXmlText() != before) {
        std::abort();
    }
    return 0;
}
