// Shared helpers of the model suites.
#include "ModelTestSupport.h"

#include "refhost/model/CProjectBuilder.h"
#include "refhost/platform/Paths.h"

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

namespace modeltest {

using namespace refhost::model;

// Two random draws go into the folder name so that suites running at the same time get separate
// folders; create_directories would not complain about a folder that already exists.
CScratchDir::CScratchDir() {
    std::random_device device;
    m_path = std::filesystem::temp_directory_path() /
             ("qxmodel-" + std::to_string(device()) + "-" + std::to_string(device()));
    std::filesystem::create_directories(m_path);
}

// The error_code overload reports failure without throwing. An exception leaving a destructor
// would end the test process, so a folder that can't be removed is simply left behind.
CScratchDir::~CScratchDir() {
    std::error_code error;
    std::filesystem::remove_all(m_path, error);
}

// Builds the path without touching the disk, so it also serves for files that are yet to be
// written or are meant to be missing.
CString CScratchDir::File(const std::string& name) const {
    return CString::FromUtf8((m_path / name).string());
}

// Binary mode keeps line ends as they are on disk, which byte comparisons need. A missing file
// gives an empty string, the same as an empty file, so a test that cares has to check existence
// itself.
std::string ReadBytes(const CString& path) {
    std::ifstream in(path.ToUtf8(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Replaces earlier content, which lets a loop reuse one file name. The folder has to exist
// already; a failed open or write is not reported.
void WriteBytes(const CString& path, const std::string& bytes) {
    std::ofstream out(path.ToUtf8(), std::ios::binary);
    out << bytes;
}

CString SourcePath(const std::string& relative) {
    return CString::FromUtf8(std::string(QX_SOURCE_DIR) + "/" + relative);
}

std::string BinaryPath(const std::string& relative) {
    const char* root = std::getenv("QX_BINARY_DIR");
    return refhost::platform::Utf8FromPath(
        (root ? std::filesystem::path(root) : std::filesystem::current_path()) / relative);
}

// Tests reach into this project by index, so the order of the calls matters: the ration is wastage
// 0 of the division, and the bill item's feature 0 is the one with a value.
std::unique_ptr<CBillProject> MakeSmallProject() {
    CProjectBuilder builder;
    builder.Kind(3).Style(1).HeaderAttribute(L"清单规范", L"2013版");
    CItemLayerNode* root = builder.AddRoot(64, L"1", L"建筑工程");
    CItemLayerNode* division = builder.AddLayer(root, L"1.1", L"主控通信楼");
    CWastCore* ration = builder.AddWastage(division, WastKind::Ration,
                                           {{L"ResType", L"0"},
                                            {L"id", L"1001"},
                                            {L"dm", L"YT1-12"},
                                            {L"mc", L"人工挖土方"},
                                            {L"dw", L"m3"},
                                            {L"l", L"1.50"},
                                            {L"rgf", L"12.30"},
                                            {L"Price", L"45.6"}},
                                           {{L"是否已转换", L"未录入"}});
    builder.AddAdjustment(ration, {{L"Condition", L"深度>2m"}, {L"RgModulus", L"1.1"}});
    CWastCore* resource = builder.AddChild(
        ration, {{L"code", L"R0001"}, {L"name", L"普通工"}, {L"unit", L"工日"}, {L"l", L"0.3"}});
    // A child of a child makes the tree three records deep, and its Code and Name keys differ in
    // case from the code and name of its parent.
    builder.AddChild(resource, {{L"Code", L"S01"}, {L"Name", L"普通工分项"}, {L"l", L"0.1"}});
    builder.AddSecondRecord(ration, {{L"code", L"R0002"}, {L"name", L"技工"}});
    CWastCore* material = builder.AddWastage(division, WastKind::Material,
                                             {{L"ResType", L"1"},
                                              {L"id", L"1002"},
                                              {L"dm", L"C0101"},
                                              {L"mc", L"钢芯铝绞线"},
                                              {L"dw", L"t"},
                                              {L"Model", L"JL/G1A-400/35"},
                                              {L"BgtPrice", L"16800"}},
                                             {{L"lineweight", L"1.349"}});
    builder.AddChild(material, {{L"ResType", L"1"}, {L"id", L"1003"}, {L"mc", L"铝包带"}});
    builder.AddWastage(division, WastKind::Equipment,
                       {{L"ResType", L"5"},
                        {L"id", L"1004"},
                        {L"mc", L"主变压器"},
                        {L"MktPrice", L"3200000"},
                        {L"CostType", L"0"}});
    CItemBillNode* item =
        builder.AddBillItem(division, L"010101001001", L"挖一般土方", L"m3", L"35.20", L"120");
    builder.AddFeature(item, L"土壤类别", L"三类土");
    // The empty value is deliberate: a feature without a value has to survive saving as well.
    builder.AddFeature(item, L"挖土深度", L"");
    builder.AddComponent(true, L"保护帽", L"");
    return builder.Take();
}

} // namespace modeltest
