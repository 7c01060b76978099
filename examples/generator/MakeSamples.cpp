// Writes the sample projects of examples/ with the project builder: qx_make_samples <folder>.
#include "orvane/CString.h"
#include "refhost/model/CProjectBuilder.h"
#include "refhost/orvane/TestSeams.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

using namespace refhost::model;

namespace {

// Same seed, same identifiers: the samples regenerate byte for byte.
constexpr std::uint64_t kGuidSeed = 20261222;

// Selects what AddEntry adds to a row beyond its kind's fields. Records brings adjustments and
// resources, and LineMaterial brings line attributes and a child material. Automatic sets only the
// isauto field, Entered only the entered mark, and AutoEntered both. Entered rows are also
// remembered for the bill.
enum class Extra { None, Records, LineMaterial, Automatic, Entered, AutoEntered };

// One wastage entry of an estimate layer.
struct EntryRow {
    // Chooses the group of fields AddEntry appends. It is stored apart from resType, and nothing
    // checks that the two agree, so a new row must set both.
    WastKind kind;
    // Written as ResType. The tables use 0 for rations, 1 for materials, 5 for equipment and 16 to
    // 18 for the other rows.
    int resType;
    // For an Entered row this is also the key in g_enteredRecords, so two such rows with one code
    // would leave only the later record.
    const wchar_t* code;
    const wchar_t* name;
    const wchar_t* unit;
    const wchar_t* model;
    // Written twice, as "bds" and as "l", and kept as text, so the decimals appear in the file as
    // typed here.
    const wchar_t* quantity;
    // Lands in different fields by kind: one Price for rations and other rows, four price fields
    // for materials, two market prices for equipment.
    const wchar_t* price;
    Extra extra;
};

// One division of a discipline; its rows are added in table order, which also fixes their ids.
struct LayerRows {
    const wchar_t* code;
    const wchar_t* name;
    std::vector<EntryRow> rows;
};

// One discipline at the top of an estimate. The kind need not be unique: the main estimate has two
// roots of kind 8, told apart by code and name.
struct RootRows {
    int kind;
    const wchar_t* code;
    // Also handed down to the entries, which carry it in their "zymc" field.
    const wchar_t* name;
    const wchar_t* specialty; // "专业" of a kind-1 root, else null
    std::vector<LayerRows> layers;
};

using K = WastKind;
using E = Extra;

// The estimate of the 220 kV substation and line project: building, installation, line
// stringing and the three residue-clearing disciplines (two roots for the line one).
const std::vector<RootRows> kMainEstimate = {
    {64,
     L"1",
     L"建筑工程",
     nullptr,
     {{L"1.1",
       L"主要生产建筑",
       {{K::Ration, 0, L"YT1-5", L"人工挖基坑土方 坑深2m以内", L"m3", L"", L"186.40", L"52.36",
         E::Records},
        {K::Ration, 0, L"YT4-12", L"现浇混凝土基础 C30", L"m3", L"", L"74.25", L"612.80",
         E::Entered},
        {K::Material, 1, L"C01020301", L"商品混凝土", L"m3", L"C30", L"75.36", L"520.00", E::None},
        {K::Material, 1, L"C01010105", L"钢筋", L"t", L"HRB400 Φ20", L"8.62", L"4380.00",
         E::AutoEntered},
        {K::Other, 16, L"F001", L"场地平整一笔性费用", L"项", L"", L"1", L"35000.00", E::None}}},
      {L"1.2",
       L"配电装置建筑",
       {{K::Ration, 0, L"YT5-3", L"构支架基础 混凝土", L"m3", L"", L"42.80", L"588.12", E::None},
        {K::Other, 17, L"", L"本节说明：构支架按设计图纸计算", L"", L"", L"", L"", E::None},
        {K::Ration, 0, L"YT5-9", L"防火墙 砖砌", L"m3", L"", L"18.60", L"455.30", E::Automatic}}}}},
    {256,
     L"2",
     L"安装工程",
     nullptr,
     {{L"2.1",
       L"主变压器系统",
       {{K::Ration, 0, L"YD1-21", L"三相双绕组变压器安装 220kV 180MVA", L"台", L"", L"2",
         L"48620.50", E::Records},
        {K::Equipment, 5, L"SB0101", L"三相双绕组有载调压变压器", L"台", L"SZ11-180000/220", L"2",
         L"6850000.00", E::None},
        {K::Material, 1, L"C03010201", L"软导线", L"m", L"JL/G1A-400/35", L"126.00", L"38.50",
         E::None}}},
      {L"2.2",
       L"220kV配电装置",
       {{K::Ration, 0, L"YD2-45", L"SF6断路器安装 220kV", L"台", L"", L"6", L"5280.40", E::Entered},
        {K::Equipment, 5, L"SB0203", L"SF6瓷柱式断路器", L"台", L"LW10B-252", L"6", L"368000.00",
         E::AutoEntered},
        {K::Other, 18, L"", L"子目说明：含调试配合", L"", L"", L"", L"", E::None}}}}},
    {1,
     L"3",
     L"架线工程",
     L"架线",
     {{L"3.1",
       L"导线架设",
       {{K::Ration, 0, L"YX5-42", L"张力放、紧线 导线截面400mm2以内", L"km", L"", L"18.60",
         L"28650.00", E::Records},
        {K::Material, 1, L"C05010301", L"钢芯铝绞线", L"t", L"JL/G1A-400/35", L"25.09", L"16800.00",
         E::LineMaterial},
        {K::Material, 1, L"C05020101", L"OPGW光缆", L"km", L"OPGW-24B1-90", L"9.45", L"18600.00",
         E::Automatic}}},
      {L"3.2",
       L"杆塔工程",
       {{K::Ration, 0, L"YX3-18", L"自立塔组立 塔高60m以内", L"t", L"", L"412.50", L"1260.80",
         E::None},
        {K::Material, 1, L"C04010101", L"角钢塔", L"t", L"Q420", L"412.50", L"8950.00",
         E::None}}}}},
    {2,
     L"4",
     L"余物清理建筑工程",
     nullptr,
     {{L"4.1",
       L"旧建筑拆除",
       {{K::Ration, 0, L"YCC1-2", L"拆除砖混结构建筑物", L"m2", L"", L"320.00", L"46.20", E::None},
        {K::Other, 16, L"F101", L"建筑垃圾外运一笔性费用", L"项", L"", L"1", L"12000.00",
         E::None}}}}},
    {4,
     L"5",
     L"余物清理安装工程",
     nullptr,
     {{L"5.1",
       L"旧设备拆除",
       {{K::Ration, 0, L"YCC2-8", L"拆除110kV断路器", L"台", L"", L"3", L"1860.00", E::None},
        {K::Material, 1, L"C09010101", L"废旧设备包装材料", L"套", L"", L"3", L"260.00",
         E::None}}}}},
    {8,
     L"6",
     L"余物清理线路工程（一）",
     nullptr,
     {{L"6.1",
       L"旧导线拆除",
       {{K::Ration, 0, L"YCC3-12", L"拆除导线 截面240mm2以内", L"km", L"", L"6.20", L"3820.00",
         E::None}}}}},
    {8,
     L"7",
     L"余物清理线路工程（二）",
     nullptr,
     {{L"7.1",
       L"旧杆塔拆除",
       {{K::Ration, 0, L"YCC3-25", L"拆除铁塔 塔重10t以内", L"基", L"", L"12", L"5630.00", E::None},
        {K::Material, 1, L"C09020101", L"废旧铁塔回收", L"t", L"Q235", L"84.00", L"1200.00",
         E::None}}}}},
};

// The second estimate: the telecom discipline, the only kind-1 root of its project.
const std::vector<RootRows> kTelecomEstimate = {
    {1,
     L"1",
     L"通信工程",
     L"通信",
     {{L"1.1",
       L"光缆线路",
       {{K::Ration, 0, L"YZ2-15", L"架空光缆架设 48芯以内", L"km", L"", L"22.40", L"6820.00",
         E::Records},
        {K::Material, 1, L"C07010201", L"ADSS光缆", L"km", L"ADSS-48B1-PE-200", L"23.10",
         L"9800.00", E::None},
        {K::Equipment, 5, L"SB0701", L"光纤配线架", L"台", L"ODF-72", L"2", L"8600.00",
         E::None}}}}},
    {64,
     L"2",
     L"建筑工程",
     nullptr,
     {{L"2.1",
       L"通信机房",
       {{K::Ration, 0, L"YT8-4", L"机房防静电地板", L"m2", L"", L"96.00", L"285.00", E::None}}}}},
};

// One counter for all projects of a run, never reset, so ids depend on the order of building. The
// main estimate takes 100001 to 100039 and the installed materials of its bill 100040 and 100041,
// so the telecom estimate starts at 100042. A row inserted early shifts every later id.
long g_nextId = 100001;
// The records of the rows marked entered by hand, by code, for the bill items that hold them.
std::map<CString, Values> g_enteredRecords;

// Field values are text, so ids and resource types pass through here; an int argument widens to
// long.
CString Text(long value) {
    return CString::Formatted(L"%ld", value);
}

// Gives a ration two adjustments, a labour resource with a child of its own, a machine and a
// second record. The adjustments take no id and the other four take one each. The first ration is
// 100001, its records are 100002 to 100005, and the next row is 100006.
void AddRecords(CProjectBuilder& builder, CWastCore* ration) {
    // Names the labour resource below by its code R00001 and is checked, while the next adjustment
    // has an empty code and is unchecked. Changing the labour code means changing it here as well.
    builder.AddAdjustment(ration, {{L"Condition", L"坑深超过2m"},
                                   {L"Type", L"1"},
                                   {L"RgModulus", L"1.15"},
                                   {L"JxModulus", L"1.10"},
                                   {L"ClModulus", L"1"},
                                   {L"XhlModulus", L"1"},
                                   {L"RcjCode", L"R00001"},
                                   {L"Check", L"TRUE"}});
    builder.AddAdjustment(ration, {{L"Condition", L"冬雨季施工"},
                                   {L"Type", L"2"},
                                   {L"RgModulus", L"1.05"},
                                   {L"JxModulus", L"1"},
                                   {L"ClModulus", L"1"},
                                   {L"XhlModulus", L"1"},
                                   {L"RcjCode", L""},
                                   {L"Check", L"FALSE"}});
    // The returned node is kept because the next record hangs below this resource and not below
    // the ration.
    CWastCore* labour = builder.AddChild(
        ration, {{L"id", Text(g_nextId++)},  {L"l", L"0.836"},         {L"code", L"R00001"},
                 {L"name", L"建筑普通工"},   {L"unit", L"工日"},       {L"bgtPrice", L"72.00"},
                 {L"HsbgtPrice", L"72.00"},  {L"clOffer", L"0"},       {L"mktPrice", L"98.00"},
                 {L"HsmktPrice", L"98.00"},  {L"ZjQdProjectLib", L""}, {L"RcjType", L"2"},
                 {L"SubType", L"人工"},      {L"weight", L"0"},        {L"Tag", L""},
                 {L"IsSphnt", L"0"},         {L"chang", L""},          {L"HsChang", L""},
                 {L"RgType", L"普通工"},     {L"ClYieldly", L""},      {L"Split", L"FALSE"},
                 {L"IsQxBcRcj", L"FALSE"},   {L"JxYlf", L"0"},         {L"iszgj", L"FALSE"},
                 {L"PriceOrigin", L"定额价"}});
    // A third level: ration, labour, then this record. Its field names are capitalized differently
    // from its parent's, "Code" and "MktPrice" against "code" and "mktPrice", so the two lists
    // cannot be swapped.
    builder.AddChild(labour, {{L"id", Text(g_nextId++)},
                              {L"DisType", L"1"},
                              {L"Code", L"R00001-1"},
                              {L"Name", L"普通工（基坑）"},
                              {L"l", L"0.5"},
                              {L"Unit", L"工日"},
                              {L"MktPrice", L"98.00"},
                              {L"BgtPrice", L"72.00"},
                              {L"Change", L""},
                              {L"HsChange", L""},
                              {L"Provider", L"0"},
                              {L"Ullage", L"0"},
                              {L"iszgj", L"FALSE"},
                              {L"PriceOrigin", L"定额价"}});
    // Of the resources added here, only this one carries IsUnCalcPrice.
    builder.AddChild(ration, {{L"id", Text(g_nextId++)},
                              {L"l", L"0.12"},
                              {L"IsUnCalcPrice", L"TRUE"},
                              {L"code", L"J03015"},
                              {L"name", L"履带式单斗挖掘机 1m3"},
                              {L"unit", L"台班"},
                              {L"bgtPrice", L"1080.00"},
                              {L"mktPrice", L"1260.00"},
                              {L"clOffer", L"0"},
                              {L"RcjType", L"3"},
                              {L"Split", L"FALSE"},
                              {L"IsQxBcRcj", L"FALSE"},
                              {L"iszgj", L"FALSE"}});
    // Goes in through AddSecondRecord and not AddChild, so the builder receives it apart from the
    // two resources above.
    builder.AddSecondRecord(ration, {{L"id", Text(g_nextId++)},
                                     {L"l", L"0.02"},
                                     {L"code", L"C00012"},
                                     {L"name", L"水"},
                                     {L"unit", L"t"},
                                     {L"bgtPrice", L"4.50"},
                                     {L"mktPrice", L"5.20"},
                                     {L"clOffer", L"0"},
                                     {L"RcjType", L"1"}});
}

// Gives the attributes that say whether a row has been entered. Both entered kinds carry an entry
// count of 1, matching the single bill item that holds each Entered row.
Values MarkFor(Extra extra) {
    switch (extra) {
    case E::Entered:
        return {{L"是否已转换", L"手动录入"}, {L"录入次数", L"1"}};
    case E::AutoEntered:
        return {{L"是否已转换", L"自动录入"}, {L"录入次数", L"1"}};
    // Also covers Automatic: such a row has isauto set but still counts as not entered.
    default:
        return {{L"是否已转换", L"未录入"}};
    }
}

// Builds a row in steps: the common fields, those of its kind, then the mark and line attributes.
// The node is created from the finished lists, and nested records follow because they need it as
// their parent. The row's own id is therefore lower than those of its children.
void AddEntry(CProjectBuilder& builder, CItemLayerNode* layer, const EntryRow& row,
              const CString& discipline) {
    // Types 17 and 18, the explanatory rows of the tables, get an empty "zymc"; the rest get the
    // name of their discipline. The id is drawn here, once per row.
    Values record{{L"ResType", Text(row.resType)},
                  {L"id", Text(g_nextId++)},
                  {L"dm", row.code},
                  {L"mc", row.name},
                  {L"dw", row.unit},
                  {L"bds", row.quantity},
                  {L"bj", L""},
                  {L"bz", L""},
                  {L"zymc", row.resType == 17 || row.resType == 18 ? CString() : discipline},
                  {L"Postile", L""},
                  {L"l", row.quantity}};
    // Independent of the entered mark: Automatic and AutoEntered both get the field, and only the
    // second is also marked entered.
    if (row.extra == E::Automatic || row.extra == E::AutoEntered) {
        record.emplace_back(L"isauto", L"TRUE");
    }
    switch (row.kind) {
    case K::Ration:
        // The cost parts are the same for every ration; only Price comes from the row. The parts
        // add up to 52.36 (18.36 + 26.40 + 7.60), which is the price of the first ration but not
        // of the others.
        record.insert(record.end(), {{L"tzd", L"0"},       {L"rgf", L"18.36"},
                                     {L"Hsrgf", L"18.36"}, {L"rgxs", L"1"},
                                     {L"clf", L"26.40"},   {L"Hsclf", L"23.36"},
                                     {L"clxs", L"1"},      {L"jc", L"0"},
                                     {L"Hsjc", L"0"},      {L"jxf", L"7.60"},
                                     {L"Hsjxf", L"6.73"},  {L"jxxs", L"1"},
                                     {L"def", L"52.36"},   {L"dexs", L"1"},
                                     {L"zhgr", L"0.836"},  {L"PhbList", L"0"},
                                     {L"zlx", L"0"},       {L"ratype", L"0"},
                                     {L"oi", L""},         {L"rdt", L"0"},
                                     {L"mlsy", L""},       {L"gznr", L"挖土、装土、修整底边"},
                                     {L"Price", row.price}});
        break;
    case K::Material:
        // The row has a single price, so budget and market price, and the Hs variant of each, come
        // out equal.
        record.insert(record.end(), {{L"Model", row.model},
                                     {L"BgtPrice", row.price},
                                     {L"BgtPriceHs", row.price},
                                     {L"MktPrice", row.price},
                                     {L"MktPriceHs", row.price},
                                     {L"Ullage", L"0.5"},
                                     {L"Weight", L"0"},
                                     {L"ProviderType", L"0"},
                                     {L"CostType", L"装置性材料"},
                                     {L"TranType", L"汽运"},
                                     {L"CharacterID", L"0"},
                                     {L"IsSbCl", L"False"},
                                     {L"IsJzWl", L"False"},
                                     {L"PriceOrigin", L"信息价"}});
        break;
    case K::Equipment:
        // Equipment gets market prices only, with no budget price fields, and ProviderType 1 where
        // materials have 0.
        record.insert(record.end(), {{L"Model", row.model},
                                     {L"MktPrice", row.price},
                                     {L"MktPriceHs", row.price},
                                     {L"TranRate", L"0.7"},
                                     {L"ProviderType", L"1"},
                                     {L"CostType", L"0"},
                                     {L"CharacterID", L"3"},
                                     {L"IsJzWl", L"False"},
                                     {L"PriceOrigin", L"招标价"}});
        break;
    default:
        // Reached by the rows of kind Other. For the explanatory rows the price is an empty
        // string, and the field is still written.
        record.emplace_back(L"Price", row.price);
        break;
    }
    Values attributes = MarkFor(row.extra);
    // These go into the attributes and not the record. The figures 1349 and 1.349 are the same
    // value a thousand apart, so change them together.
    if (row.extra == E::LineMaterial) {
        attributes.insert(attributes.end(), {{L"makelength", L"2500"},
                                             {L"lineweight", L"1.349"},
                                             {L"sectionarea", L"425.24"},
                                             {L"outradius", L"13.41"},
                                             {L"everyweight", L"1349"}});
    }
    // Copied once the record is complete, so the bill item later holds the same fields and the
    // same id as the estimate row: 100006 for YT4-12 and 100020 for YD2-45. The entered mark is an
    // attribute and is not part of the copy.
    if (row.extra == E::Entered) {
        g_enteredRecords[row.code] = record;
    }
    CWastCore* node = builder.AddWastage(layer, row.kind, record, attributes);
    if (row.extra == E::Records) {
        AddRecords(builder, node);
    }
    if (row.extra == E::LineMaterial) {
        // Uses the field names of a full entry, such as "dm" and "mc", unlike the resources below
        // a ration, which use "code" and "name".
        builder.AddChild(node, {{L"ResType", L"1"},
                                {L"id", Text(g_nextId++)},
                                {L"dm", L"C05090101"},
                                {L"mc", L"铝包带"},
                                {L"dw", L"kg"},
                                {L"l", L"12.5"},
                                {L"Model", L"1×10"},
                                {L"BgtPrice", L"32.00"},
                                {L"MktPrice", L"35.00"},
                                {L"ProviderType", L"0"}});
    }
}

// Adds discipline, division and entry in table order. That order decides both the layout of the
// file and the ids, so reordering the tables changes the ids in the samples.
void AddEstimateTree(CProjectBuilder& builder, const std::vector<RootRows>& roots) {
    for (const RootRows& root : roots) {
        Values rootAttributes;
        // A null specialty leaves the attribute out altogether instead of writing an empty one.
        if (root.specialty) {
            rootAttributes.emplace_back(L"专业", root.specialty);
        }
        CItemLayerNode* rootLayer =
            builder.AddRoot(root.kind, root.code, root.name, rootAttributes);
        for (const LayerRows& layer : root.layers) {
            CItemLayerNode* division = builder.AddLayer(rootLayer, layer.code, layer.name);
            for (const EntryRow& row : layer.rows) {
                AddEntry(builder, division, row, root.name);
            }
        }
    }
}

// Bill items of a bill tree: code, name, unit, composite unit price, features.
struct BillRow {
    const wchar_t* code;
    const wchar_t* name;
    const wchar_t* unit;
    // Passed to the builder as text, as are the other values of an item.
    const wchar_t* price;
    // Name and value pairs, added in this order. An empty value still adds the feature, named but
    // unfilled; an empty list adds none.
    std::vector<std::pair<CString, CString>> features;
};

// One discipline of a bill. Its items sit directly in the table, since AddBillTree puts them all
// into a single division that it names itself.
struct BillRoot {
    int kind;
    const wchar_t* code;
    const wchar_t* name;
    const wchar_t* specialty;
    std::vector<BillRow> items;
};

// The main bill tree: every discipline of its estimate but residue-clearing installation.
const std::vector<BillRoot> kMainBill = {
    {64,
     L"1",
     L"建筑工程",
     nullptr,
     {{L"010101003001", L"挖基坑土方", L"m3", L"56.20", {{L"土壤类别", L""}, {L"挖土深度", L""}}},
      {L"010501003001", L"独立基础", L"m3", L"658.40", {{L"混凝土强度等级", L""}}},
      {L"010515001001", L"现浇构件钢筋", L"t", L"5120.00", {}}}},
    {256,
     L"2",
     L"安装工程",
     nullptr,
     {{L"BA1101010", L"油浸式变压器", L"台", L"52360.00", {{L"型号", L""}, {L"容量", L""}}},
      {L"BA2101011", L"SF6断路器", L"台", L"5630.00", {{L"电压等级", L"220kV"}}}}},
    {1,
     L"3",
     L"架线工程",
     L"架线",
     {{L"BC3101001", L"导线架设", L"km", L"31200.00", {{L"导线型号", L""}, {L"架设方式", L""}}}}},
    {2, L"4", L"余物清理建筑工程", nullptr, {{L"BD1101001", L"建筑物拆除", L"m2", L"48.00", {}}}},
    {8,
     L"6",
     L"余物清理线路工程（一）",
     nullptr,
     {{L"BD3101001", L"导线拆除", L"km", L"3950.00", {}}}},
    {8,
     L"7",
     L"余物清理线路工程（二）",
     nullptr,
     {{L"BD3102001", L"铁塔拆除", L"基", L"5800.00", {}}}},
};

// Has the same two disciplines as the telecom estimate it is linked to, with matching kinds, codes
// and names. Its features are all left blank.
const std::vector<BillRoot> kTelecomBill = {
    {1,
     L"1",
     L"通信工程",
     L"通信",
     {{L"BE1101001", L"架空光缆", L"km", L"7100.00", {{L"光缆型号", L""}}}}},
    {64,
     L"2",
     L"建筑工程",
     nullptr,
     {{L"010904002001", L"防静电地板", L"m2", L"296.00", {{L"材质", L""}}}}},
};

// The estimate rows the main bill's items hold, entered by hand before the samples were saved:
// bill item code, estimate row code.
const std::vector<std::pair<CString, CString>> kMainBillEntries = {
    {L"010501003001", L"YT4-12"},
    {L"BA2101011", L"YD2-45"},
};

// Features as a reference project carries them.
const std::vector<BillRoot> kReferenceBill = {
    {64,
     L"1",
     L"建筑工程",
     nullptr,
     {{L"010101003002",
       L"挖基坑土方",
       L"m3",
       L"54.80",
       {{L"土壤类别", L"三类土"}, {L"挖土深度", L"2m以内"}, {L"弃土运距", L"1km"}}},
      {L"010501003002", L"独立基础", L"m3", L"640.00", {{L"混凝土强度等级", L"C30"}}},
      {L"010515001002", L"现浇构件钢筋", L"t", L"5000.00", {{L"钢筋种类", L"HRB400"}}}}},
    {256,
     L"2",
     L"安装工程",
     nullptr,
     {{L"BA1101010",
       L"油浸式变压器",
       L"台",
       L"51000.00",
       {{L"型号", L"SZ11-180000/220"}, {L"容量", L"180MVA"}}}}},
};

// Builds each discipline with one division, then its items with their features and any entries
// they hold. The estimate that owns those entries must have been built earlier in the same run,
// because its records are taken from g_enteredRecords.
void AddBillTree(CProjectBuilder& builder, const std::vector<BillRoot>& roots,
                 const std::vector<std::pair<CString, CString>>& entries) {
    for (const BillRoot& root : roots) {
        Values attributes;
        if (root.specialty) {
            attributes.emplace_back(L"专业", root.specialty);
        }
        CItemLayerNode* layer = builder.AddRoot(root.kind, root.code, root.name, attributes);
        // Derived from the root: code 1 named 建筑工程 gives division 1.1 named 建筑工程分部.
        CItemLayerNode* division =
            builder.AddLayer(layer, CString(root.code) + L".1", CString(root.name) + L"分部");
        for (const BillRow& row : root.items) {
            CItemBillNode* item =
                builder.AddBillItem(division, row.code, row.name, row.unit, row.price, L"1");
            for (const auto& [name, value] : row.features) {
                builder.AddFeature(item, name, value);
            }
            // Tries every pair for each item, so an item can hold several rows, and a pair whose
            // item code is in no table is passed over silently.
            for (const auto& [itemCode, rowCode] : entries) {
                if (itemCode == row.code) {
                    // at() throws when the row code was never recorded, which happens if the row
                    // is not marked Entered or its estimate is built later.
                    builder.AddWastage(item, WastKind::Entered, g_enteredRecords.at(rowCode));
                }
            }
        }
    }
}

// The source GUID is derived from the material code, C01020101 giving {GS-C01020101}, so it stays
// the same between runs, but two materials with one code would share it. The id comes from the
// common counter.
void AddInstalledMaterial(CProjectBuilder& builder, CSubGroupwareItem* item, const wchar_t* code,
                          const wchar_t* name, const wchar_t* unit, const wchar_t* quantity) {
    builder.AddInstalledMaterial(item,
                                 {{L"ResType", L"1"},
                                  {L"id", Text(g_nextId++)},
                                  {L"dm", code},
                                  {L"mc", name},
                                  {L"dw", unit},
                                  {L"l", quantity},
                                  {L"ProviderType", L"0"}},
                                 {{L"来源概算组件GUID", CString(L"{GS-") + code + L"}"}});
}

// Unconverted components, and bill components of "保护帽" and "接地装置" to apportion onto.
void AddComponents(CProjectBuilder& builder) {
    // The first argument is true for the unconverted components and false for the bill components
    // further down. The sub-item is kept only where an installed material is added to it.
    CGroupwareComponent* cap = builder.AddComponent(true, L"保护帽", L"");
    CSubGroupwareItem* capLine = builder.AddSubItem(cap, L"直线塔保护帽 C15", L"直线塔", 1,
                                                    {{L"基数", L"6"}, {L"坑数", L"4"}});
    AddInstalledMaterial(builder, capLine, L"C01020101", L"商品混凝土 C15", L"m3", L"3.84");
    builder.AddSubItem(cap, L"耐张塔保护帽 C15", L"耐张塔", 2, {{L"基数", L"2"}, {L"坑数", L"3"}});

    // This component and the sign plates below have no bill component of the same name, unlike the
    // caps and the earthing.
    CGroupwareComponent* protection = builder.AddComponent(true, L"基础防护", L"");
    builder.AddSubItem(protection, L"基础防腐涂料", L"基础", 1, {{L"基数", L"8"}});

    CGroupwareComponent* sign = builder.AddComponent(true, L"杆塔标志牌", L"");
    builder.AddSubItem(sign, L"杆号牌", L"标志牌", 1, {{L"基数", L"8"}, {L"每基根数", L"1"}});

    CGroupwareComponent* earthing = builder.AddComponent(true, L"接地装置", L"");
    CSubGroupwareItem* earthingA = builder.AddSubItem(earthing, L"水平接地体 -60×6", L"接地", 1,
                                                      {{L"基数", L"8"}, {L"单基量", L"40"}});
    AddInstalledMaterial(builder, earthingA, L"C06010101", L"镀锌扁钢 -60×6", L"t", L"0.905");
    builder.AddSubItem(earthing, L"垂直接地极 L50×5", L"接地", 2, {{L"串数", L"4"}});

    // From here on come the bill components. Their counts start at 0 while the per-unit figures,
    // such as 4 pits per base, are already filled in.
    CGroupwareComponent* billCap = builder.AddComponent(false, L"保护帽", L"铁塔保护帽");
    builder.AddSubItem(billCap, L"保护帽 直线塔", L"直线塔", 1,
                       {{L"基数", L"0"}, {L"每基坑数", L"4"}});
    builder.AddSubItem(billCap, L"保护帽 耐张塔", L"耐张塔", 2,
                       {{L"基数", L"0"}, {L"每基坑数", L"4"}});
    // Shares the type 耐张塔 with the line above but counts by 相数 where that one counts by 基数, so the
    // type alone does not tell which count a line has.
    builder.AddSubItem(billCap, L"保护帽 转角塔", L"耐张塔", 3,
                       {{L"相数", L"0"}, {L"每基坑数", L"2"}});
    CGroupwareComponent* billEarthing = builder.AddComponent(false, L"接地装置", L"铁塔接地");
    builder.AddSubItem(billEarthing, L"接地装置 水平接地", L"接地", 1,
                       {{L"基数", L"0"}, {L"单基量", L"40"}});
    // Counts by 组数, whereas the unconverted vertical electrode above counts by 串数.
    builder.AddSubItem(billEarthing, L"接地装置 垂直接地", L"接地", 2, {{L"组数", L"0"}});
}

// Pairs a project with its path relative to the output folder. The project is owned here and lives
// until the program ends.
struct Sample {
    const char* file;
    std::unique_ptr<CBillProject> project;
};

// Kind 3 is used for estimates and kind 1 for bills. The identifier is fixed by the caller, so it
// does not depend on the random seed.
std::unique_ptr<CBillProject> MakeEstimate(const wchar_t* identifier,
                                           const std::vector<RootRows>& roots) {
    CProjectBuilder builder;
    builder.Kind(3).Style(0).BillSpecType(0).Identifier(identifier);
    builder.HeaderAttribute(L"工程名称", L"220kV某输变电工程概算");
    builder.HeaderAttribute(L"清单规范", L"2014版");
    AddEstimateTree(builder, roots);
    return builder.Take();
}

// With a null estimate the project links no files, as in the reference samples. Entries may be
// given only if the estimate holding their rows has already been built.
std::unique_ptr<CBillProject>
MakeBill(const wchar_t* identifier, const Values& header, const std::vector<BillRoot>& roots,
         const wchar_t* estimate, bool components,
         const std::vector<std::pair<CString, CString>>& entries = {}) {
    CProjectBuilder builder;
    builder.Kind(1).Style(0).BillSpecType(0).Identifier(identifier);
    for (const auto& [name, value] : header) {
        builder.HeaderAttribute(name, value);
    }
    // A linked bill gets two linked files, the drawing list first and then the estimate, so the
    // estimate is not the first link. The estimate's name is relative, and both files are saved
    // into the same folder.
    if (estimate) {
        builder.LinkFile({{L"文件类型", L"图纸目录"}, {L"DataFileRelativePath", L"drawings.txt"}});
        builder.LinkEstimate(estimate);
    }
    AddBillTree(builder, roots, entries);
    // Comes after the tree. The components draw ids for their installed materials, so turning them
    // on for another bill shifts the ids of projects built later.
    if (components) {
        AddComponents(builder);
    }
    return builder.Take();
}

// `flag` names the estimate-to-bill flag of the header; references have none.
Values BillHeader(const wchar_t* flag, const wchar_t* edition, const wchar_t* specification,
                  const wchar_t* type) {
    Values header{{L"工程名称", L"220kV某输变电工程"}};
    // The flag is the attribute's name and its value is always 是; null leaves the attribute out.
    // It comes right after the project name, ahead of the common attributes.
    if (flag) {
        header.emplace_back(flag, L"是");
    }
    const Values rest{{L"版本", edition},
                      {L"采购材料", L"是"},
                      {L"采购设备", L"是"},
                      {L"清单分类", L"常规"},
                      {L"清单规范", specification},
                      {L"工程类型", type},
                      {L"施工图预算插件工程", L"否"}};
    header.insert(header.end(), rest.begin(), rest.end());
    return header;
}

} // namespace

// Returns 2 for wrong arguments, 1 when a project cannot be saved and 0 when all are written.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: qx_make_samples <output folder>\n");
        return 2;
    }
    // Must come before the first project is built, or identifiers drawn until then would fall
    // outside the seeded sequence.
    orvane::commkit::SeedGuids(kGuidSeed);
    const std::filesystem::path out(argv[1]);
    // Creates the output folder as well, as the parent of the reference folder, and accepts
    // folders that already exist.
    std::filesystem::create_directories(out / "reference");

    // The two linked bills differ in the name of the flag and in the edition, 2014版 here and 2011版
    // below; specification and type are equal.
    const Values ostrel = BillHeader(L"Ostrel概算转清单工程", L"2014版", L"2014版", L"清单计价");
    const Values plain = BillHeader(L"概算转清单工程", L"2011版", L"2014版", L"清单计价");
    // Braced initializers run in order, so each estimate is built before its bill. The substation
    // bill depends on this for its entered records, and the ids depend on it too. The reference
    // projects share one tree and differ only in identifier, specification and type.
    Sample samples[] = {
        {"substation-estimate.gsp9",
         MakeEstimate(L"{5A0C1E2B-0001-4000-8000-000000000001}", kMainEstimate)},
        {"substation-bill.tqd9",
         MakeBill(L"{5A0C1E2B-0002-4000-8000-000000000002}", ostrel, kMainBill,
                  L"substation-estimate.gsp9", true, kMainBillEntries)},
        {"telecom-estimate.gsp9",
         MakeEstimate(L"{5A0C1E2B-0003-4000-8000-000000000003}", kTelecomEstimate)},
        {"telecom-bill.tqd9", MakeBill(L"{5A0C1E2B-0004-4000-8000-000000000004}", plain,
                                       kTelecomBill, L"telecom-estimate.gsp9", false)},
        {"reference/same-style.tqd9",
         MakeBill(L"{5A0C1E2B-0005-4000-8000-000000000005}",
                  BillHeader(nullptr, L"2014版", L"2014版", L"清单计价"), kReferenceBill, nullptr,
                  false)},
        {"reference/other-specification.tqd9",
         MakeBill(L"{5A0C1E2B-0006-4000-8000-000000000006}",
                  BillHeader(nullptr, L"2014版", L"2009版", L"清单计价"), kReferenceBill, nullptr,
                  false)},
        {"reference/quantity-only.tqd9",
         MakeBill(L"{5A0C1E2B-0007-4000-8000-000000000007}",
                  BillHeader(nullptr, L"2014版", L"2014版", L"工程量清单"), kReferenceBill, nullptr,
                  false)},
    };
    // Another style: an overhead-line bill project.
    auto otherStyle = MakeBill(L"{5A0C1E2B-0008-4000-8000-000000000008}",
                               BillHeader(nullptr, L"2014版", L"2014版", L"清单计价"),
                               kReferenceBill, nullptr, false);
    // MakeBill sets style 0 for every bill, so the header is changed afterwards, and this must
    // happen before saving.
    otherStyle->Content().header.xmlAttributes.Set(L"style", L"1");

    // Saving begins only after every project has been built. The first failure ends the program,
    // and files written before it remain.
    for (Sample& sample : samples) {
        const CString path = CString::FromUtf8((out / sample.file).string());
        if (!sample.project->SaveProject(path)) {
            std::fprintf(stderr, "%s\n", sample.project->GetLastError().ToUtf8().c_str());
            return 1;
        }
    }
    if (!otherStyle->SaveProject(
            CString::FromUtf8((out / "reference/other-style.tqd9").string()))) {
        std::fprintf(stderr, "%s\n", otherStyle->GetLastError().ToUtf8().c_str());
        return 1;
    }
    return 0;
}
