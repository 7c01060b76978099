// A save hands its text to the temporary file in pieces as it is made: the pieces make the same
// bytes as the whole text, their hash is the whole text's, and a large project saved so keeps
// a stamp that tells a changed file from one only rewritten.
#include "ModelTestSupport.h"
#include "refhost/model/CContentHash.h"
#include "refhost/model/CFileStamp.h"
#include "refhost/model/CProjectBuilder.h"
#include "refhost/orvane/CXmlTextOutput.h"

#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <string>

using namespace refhost::model;
using modeltest::CScratchDir;
using modeltest::ReadBytes;

namespace {

// Random elements, attributes and texts (markup characters, Chinese, controls) into `out`.
void WriteRandomTree(orvane::access::CXmlOutput& out, std::uint32_t seed) {
    const char* const texts[] = {"", "a", "x<y&z\"", "人工挖基坑土方", "\t\n", "186.40"};
    std::mt19937 random(seed);
    int depth = 0;
    out.Open("Root");
    for (int step = 0; step < 3000; ++step) {
        switch (random() % 5) {
        case 0:
        case 1:
            out.Open(random() % 2 ? "Layer" : "项");
            ++depth;
            if (random() % 2) {
                out.Attribute("code", texts[random() % std::size(texts)]);
                out.Attribute("名称", texts[random() % std::size(texts)]);
            }
            if (random() % 4 == 0) {
                out.Text(texts[random() % std::size(texts)]);
            }
            break;
        default:
            if (depth > 0) {
                out.Close();
                --depth;
            }
        }
    }
    for (; depth >= 0; --depth) {
        out.Close();
    }
}

} // namespace

TEST(StreamedSaveTest, PiecesOfTheTextMakeTheWholeTextAndItsHash) {
    for (const bool indented : {true, false}) {
        for (const std::uint32_t seed : {1u, 2u, 3u}) {
            orvane::access::CXmlTextOutput whole(indented);
            WriteRandomTree(whole, seed);
            for (const std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{4096}}) {
                std::string joined;
                CContentHash hash;
                orvane::access::CXmlTextOutput pieces(
                    indented,
                    [&](std::string_view bytes) {
                        joined += bytes;
                        hash.Add(bytes);
                    },
                    piece);
                WriteRandomTree(pieces, seed);
                pieces.Flush();
                EXPECT_EQ(joined, whole.Result()) << seed << " " << piece;
                EXPECT_EQ(hash.Size(), joined.size());
                EXPECT_EQ(hash.Value(), CFileStamp::Hash(whole.Result())) << seed << " " << piece;
            }
        }
    }
}

TEST(StreamedSaveTest, ALargeSaveKeepsItsStampAndSavesToTheSameBytesAgain) {
    CProjectBuilder builder;
    CItemLayerNode* root = builder.AddRoot(64, L"01", L"建筑工程");
    for (int i = 0; i < 3000; ++i) {
        CItemBillNode* item = builder.AddBillItem(root, CString::Formatted(L"010101%06d", i),
                                                  L"挖基坑土方", L"m3", L"52.36");
        builder.AddFeature(item, L"土壤类别", CString::Formatted(L"值%d", i));
    }
    std::unique_ptr<CBillProject> project = builder.Take();
    CScratchDir dir;
    ASSERT_TRUE(project->SaveProject(dir.File("big.tqd9")));
    const std::string saved = ReadBytes(dir.File("big.tqd9"));
    ASSERT_GT(saved.size(), std::size_t{4} * 64 * 1024);

    // Rewritten with the same bytes: the stamp's hash of the streamed save still matches.
    std::ofstream(dir.Path() / "big.tqd9", std::ios::binary | std::ios::trunc) << saved;
    project->MarkModified();
    ASSERT_TRUE(project->SaveProject(L"")) << project->GetLastError().ToUtf8();
    EXPECT_EQ(ReadBytes(dir.File("big.tqd9")), saved);

    std::string changed = saved;
    const std::string value = "值1500\"";
    changed[changed.find(value) + value.size() - 2] = '9'; // the same size, one digit more

    std::ofstream(dir.Path() / "big.tqd9", std::ios::binary | std::ios::trunc) << changed;
    project->MarkModified();
    EXPECT_FALSE(project->SaveProject(L""));
    EXPECT_EQ(ReadBytes(dir.File("big.tqd9")), changed);

    CBillProject reopened;
    ASSERT_TRUE(reopened.OpenProjectFile(dir.File("big.tqd9"), L"", 0, 0));
    ASSERT_TRUE(reopened.SaveProject(dir.File("again.tqd9")));
    EXPECT_EQ(ReadBytes(dir.File("again.tqd9")), changed);
}
