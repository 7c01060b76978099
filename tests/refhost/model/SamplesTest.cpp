// The committed samples: what the generator makes, and the shapes later features rely on.
#include "ModelTestSupport.h"
#include "model/CPrjInfoToolkit.h"
#include "model/IItemLayerNode.h"
#include "model/IWastNode.h"
#include "model/NodeLists.h"
#include "orvane/CFileToolkit.h"
#include "refhost/model/CGsToBillConvertService.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <set>

using namespace refhost::model;
using namespace ZjQdProjectLib;
using bill::toolkit::CPrjInfoToolkit;

namespace {

// Opens the sample projects from the examples directory and checks both their bytes and the
// content other code depends on. A bill sample is opened first; its own file path and linked-file
// list then lead to the estimate it was made from, which is opened as a second project. The
// remaining checks compare roots per discipline, resource types, unconverted components and header
// values. Names in this list are relative and serve twice, under the generator's scratch output
// and under the examples directory.
const char* const kSampleFiles[] = {
    "substation-estimate.gsp9",
    "substation-bill.tqd9",
    "telecom-estimate.gsp9",
    "telecom-bill.tqd9",
    "reference/same-style.tqd9",
    "reference/other-style.tqd9",
    "reference/other-specification.tqd9",
    "reference/quantity-only.tqd9",
};

std::unique_ptr<CBillProject> OpenSample(const std::string& name) {
    auto project = std::make_unique<CBillProject>();
    // ASSERT_TRUE needs a function returning void, so a failed open is only recorded here. The
    // caller still gets a non-null project and carries on with it.
    EXPECT_TRUE(project->OpenProjectFile(modeltest::SourcePath("examples/" + name), L"", 0, 0))
        << project->GetLastError().ToUtf8();
    return project;
}

// The linked estimate as the estimate link finds it: the last entry marked "概算工程".
CString EstimatePath(CBillProject& bill) {
    IBillLinkedFileList* files = bill.GetLinkedFileList();
    // Positions are 1-based, and walking down from the count makes the last marked entry win when
    // several are marked.
    for (int position = files->GetCount(); position >= 1; --position) {
        IBillLinkedFile* file = files->GetItem(position);
        if (file && file->GetAttribute(L"概算工程", L"") == L"TRUE") {
            // The two parts are joined without a separator, so the directory has to come back with
            // its trailing slash. It is taken from the bill's own path, which means the bill must
            // have been opened from a file.
            return orvane::commkit::CFileToolkit::GetFileDirectory(bill.GetFilePath()) +
                   file->GetAttribute(L"DataFileRelativePath", L"");
        }
    }
    // No marked entry gives an empty path, which the callers pass straight to OpenProjectFile.
    return CString();
}

// Visits the entries directly on this layer, then recurses into its child layers. Entries on bill
// items and the children of entries are not visited. Both outputs accumulate over calls, so the
// caller sets the flag to false once before the first root.
void CollectResTypes(const IItemLayerNode* layer, std::set<int>& types, bool& automatic) {
    for (int i = 0; i < layer->GetWastageList()->GetCount(); ++i) {
        const IWastNode* node = layer->GetWastageList()->GetAt(i);
        types.insert(node->GetResType());
        automatic = automatic || node->IsAuto();
    }
    for (int i = 0; i < layer->GetChildList()->GetCount(); ++i) {
        CollectResTypes(layer->GetChildList()->GetNodeAt(i), types, automatic);
    }
}

} // namespace

// Runs the generator as a separate process into a scratch directory and compares byte for byte. A
// change in the generator's output, even in whitespace or attribute order, therefore requires the
// committed samples to be regenerated with it.
TEST(SamplesTest, GeneratorMakesExactlyTheCommittedSamples) {
    modeltest::CScratchDir dir;
    const std::string command =
        "\"" + modeltest::BinaryPath("bin/qx_make_samples") + "\" \"" + dir.Path().string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0);
    for (const char* file : kSampleFiles) {
        SCOPED_TRACE(file);
        EXPECT_EQ(modeltest::ReadBytes(dir.File(file)),
                  modeltest::ReadBytes(modeltest::SourcePath(std::string("examples/") + file)));
    }
}

TEST(SamplesTest, OstrelBillLinksAnEstimateWithEveryDisciplineButShowsOneLess) {
    auto bill = OpenSample("substation-bill.tqd9");
    EXPECT_TRUE(CPrjInfoToolkit::BillProjectIsOsGSTOBILL(bill.get()));
    EXPECT_FALSE(CPrjInfoToolkit::CheckIsGsToBillProject(bill.get()));
    CBillProject estimate;
    ASSERT_TRUE(estimate.OpenProjectFile(EstimatePath(*bill), L"", 0, 1));

    struct Discipline {
        int kind;
        int estimateRoots;
        int billRoots;
    };
    // Kind 4 makes the difference: the estimate has one such root and the bill none. Kind 8 has
    // two roots on both sides.
    const Discipline disciplines[] = {{64, 1, 1}, {256, 1, 1}, {1, 1, 1},
                                      {2, 1, 1},  {4, 1, 0},   {8, 2, 2}};
    for (const Discipline& d : disciplines) {
        SCOPED_TRACE(d.kind);
        EXPECT_EQ(estimate.GetNodeRegistry()->GetKindNodeList(d.kind)->GetCount(), d.estimateRoots);
        EXPECT_EQ(bill->GetNodeRegistry()->GetDisciplineNodes(d.kind)->GetCount(), d.billRoots);
    }
    // Kind 1 alone does not tell an overhead line from telecom; the attribute of the root does.
    // Here it reads 架线, in the telecom sample 通信.
    EXPECT_EQ(
        estimate.GetNodeRegistry()->GetKindNodeList(1)->GetNodeAt(0)->GetAttribute(L"专业", L""),
        L"架线");

    std::set<int> types;
    bool automatic = false;
    for (int i = 0; i < estimate.GetTopNodeCount(); ++i) {
        CollectResTypes(estimate.GetTopNodeAt(i), types, automatic);
    }
    // The set is compared as a whole, so a type that disappears from the estimate fails the test
    // just as an additional one does.
    EXPECT_EQ(types, (std::set<int>{0, 1, 5, 16, 17, 18}));
    EXPECT_TRUE(automatic);
}

TEST(SamplesTest, TelecomLivesInThePlainPairAsItsOnlyLineRoot) {
    auto bill = OpenSample("telecom-bill.tqd9");
    EXPECT_TRUE(CPrjInfoToolkit::CheckIsGsToBillProject(bill.get()));
    EXPECT_FALSE(CPrjInfoToolkit::BillProjectIsOsGSTOBILL(bill.get()));
    CBillProject estimate;
    ASSERT_TRUE(estimate.OpenProjectFile(EstimatePath(*bill), L"", 0, 1));
    IItemLayerNodeList* line = estimate.GetNodeRegistry()->GetKindNodeList(1);
    ASSERT_EQ(line->GetCount(), 1);
    EXPECT_EQ(line->GetNodeAt(0)->GetAttribute(L"专业", L""), L"通信");
}

// For each unconverted component the allocator lists the bill components it could be spread over.
// An empty list, as for 基础防护, is an expected result and not an error.
TEST(SamplesTest, UnconvertedComponentsHaveBillComponentsOnlyWhereTheyCanBeApportioned) {
    auto bill = OpenSample("substation-bill.tqd9");
    CGsToBillConvertService service;
    // The context must be set before the component set is read, since GetConvertContext returns
    // null until then. No linked project is needed for this lookup.
    service.SetConvertContext(bill.get(), nullptr);
    IUnConvAllocator* allocator =
        service.GetConversionEngine()->GetComponentConverter()->GetUnConvAllocator();
    struct Expected {
        const wchar_t* category;
        std::size_t candidates;
    };
    const Expected expected[] = {
        {L"保护帽", 1}, {L"基础防护", 0}, {L"杆塔标志牌", 0}, {L"接地装置", 1}};
    const auto& components = service.GetConvertContext()->GetUnConvComponentSet()->GetComponents();
    // The loop indexes the expected table with the component's index, so equal sizes are a
    // precondition, and the order of the components matters too.
    ASSERT_EQ(components.size(), std::size(expected));
    for (std::size_t i = 0; i < components.size(); ++i) {
        SCOPED_TRACE(CString(expected[i].category).ToUtf8());
        EXPECT_EQ(components[i]->GetCategory(), expected[i].category);
        std::vector<IGroupwareComponent*> candidates;
        allocator->FindCandidateBillComponents(components[i], candidates);
        EXPECT_EQ(candidates.size(), expected[i].candidates);
    }
}

TEST(SamplesTest, ReferencesDifferInStyleSpecificationOrPricing) {
    auto current = OpenSample("substation-bill.tqd9");
    struct Reference {
        const char* file;
        bool sameStyle;
        bool sameSpecification;
        bool quantityOnly;
    };
    const Reference references[] = {
        {"reference/same-style.tqd9", true, true, false},
        {"reference/other-style.tqd9", false, true, false},
        {"reference/other-specification.tqd9", true, false, false},
        {"reference/quantity-only.tqd9", true, true, true},
    };
    IProjectHeader* header = current->GetProjectHeader();
    for (const Reference& r : references) {
        SCOPED_TRACE(r.file);
        auto reference = OpenSample(r.file);
        IProjectHeader* other = reference->GetProjectHeader();
        // Each side is a yes or no: whether the two headers agree must match what the table says,
        // whatever the style value itself is.
        EXPECT_EQ(other->GetProjectStyle() == header->GetProjectStyle(), r.sameStyle);
        EXPECT_EQ(other->GetAttribute(L"清单规范", L"") == header->GetAttribute(L"清单规范", L""),
                  r.sameSpecification);
        EXPECT_EQ(other->GetAttribute(L"工程类型", L"") == L"工程量清单", r.quantityOnly);
    }
}
