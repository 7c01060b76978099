// The "GsWastage" records of rations, materials, equipment and other entries, as exact text.
#include "CGsWastageRecordWriter.h"
#include "QuantityTestSupport.h"
#include "model/IBillProject.h"
#include "model/IItemLayerNode.h"
#include "model/NodeLists.h"
#include "orvane/CXmlDocument.h"
#include "tests/refhost/orvane/TempDir.h"
#include "tests/refhost/orvane/XmlCheck.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace quantitytest {
namespace {

// A layer whose parent amount is 3, with a ration (adjustments, two resources, the first with
// a sub-record, one second-list resource), a material with a child material and line
// attributes, an equipment, a lump-sum fee and a labour entry of the fourth kind.
class EntryDocumentTest : public ::testing::Test {
protected:
    // Builds one entry for each form of record the writer produces. The values are chosen so that
    // copied, converted, defaulted and omitted attributes can be told apart in the expected text.
    void SetUp() override {
        // The amount 3 on this layer is what replaces "父级量" in the ration's expression:
        // "父级量*2+父级量" is written as "3*2+3".
        auto* root = m_builder.AddRoot(64, L"R", L"建筑", {{L"工程量", L"3"}});
        // Numbers are written in their shortest form, so "1.50" becomes "1.5" and "18.30" becomes
        // "18.3". Numeric attributes not given here, such as `rgxs`, come out as "0", and text
        // ones, such as `mlsy`, as empty. `isConcrete` is FALSE and is left out, while `Price`,
        // `UseParentAmount` and the mark have no place in the record at all. The ampersand, quotes
        // and angle brackets test the escaping.
        m_ration = m_builder.AddWastage(root, WastKind::Ration,
                                        {{L"ResType", L"0"},
                                         {L"id", L"100"},
                                         {L"dm", L"YT1-1"},
                                         {L"mc", L"挖土 & 运土"},
                                         {L"dw", L"m3"},
                                         {L"bds", L"父级量*2+父级量"},
                                         {L"UseParentAmount", L"TRUE"},
                                         {L"bj", L""},
                                         {L"bz", L"备注"},
                                         {L"zymc", L"建筑工程"},
                                         {L"Postile", L"附注\"一\""},
                                         {L"jsjsj", L"TRUE"},
                                         {L"l", L"1.50"},
                                         {L"tzd", L"2"},
                                         {L"rgf", L"18.36"},
                                         {L"Hsrgf", L"18.30"},
                                         {L"def", L"52"},
                                         {L"zhgr", L"0.836"},
                                         {L"PhbList", L"1"},
                                         {L"oi", L"x"},
                                         {L"gznr", L"挖土<装土>"},
                                         {L"isPump", L"TRUE"},
                                         {L"isConcrete", L"FALSE"},
                                         {L"Price", L"52.36"}},
                                        {{kMark, L"未录入"}});
        // Adjustment values are copied as text, unlike the ration's own numbers: "1.10" keeps its
        // trailing zero.
        m_builder.AddAdjustment(m_ration, {{L"Condition", L"坑深"},
                                           {L"Type", L"1"},
                                           {L"RgModulus", L"1.15"},
                                           {L"JxModulus", L"1.10"},
                                           {L"ClModulus", L"1"},
                                           {L"XhlModulus", L"1"},
                                           {L"RcjCode", L"R1"},
                                           {L"Check", L"TRUE"}});
        // Only two of the eight attributes are given. The other six are still written, as empty
        // strings and not as "0", and `Check` is written even when FALSE.
        m_builder.AddAdjustment(m_ration, {{L"Condition", L"冬季"}, {L"Check", L"FALSE"}});
        // Codes turn into words or other codes here: `r` TRUE is written as "1" and `clOffer` 1 as
        // "甲供". The `id` is not written for resources, and the missing `IsQxBcRcj` appears as
        // "FALSE", so that flag is not dropped the way the ration's flags are.
        auto* first = m_builder.AddChild(m_ration, {{L"id", L"101"},
                                                    {L"l", L"0.8"},
                                                    {L"r", L"TRUE"},
                                                    {L"code", L"R1"},
                                                    {L"name", L"人工"},
                                                    {L"unit", L"工日"},
                                                    {L"bgtPrice", L"72"},
                                                    {L"HsbgtPrice", L"71.5"},
                                                    {L"clOffer", L"1"},
                                                    {L"mktPrice", L"98"},
                                                    {L"RcjType", L"2"},
                                                    {L"SubType", L"人工"},
                                                    {L"IsSphnt", L"1"},
                                                    {L"Split", L"TRUE"},
                                                    {L"iszgj", L"FALSE"},
                                                    {L"PriceOrigin", L"定额价"}});
        // Added under the resource and not under the ration, so it is written as an `SRI` inside
        // that resource's `RI`. `Provider` 2 becomes "甲定乙供"; the missing `Ullage` becomes "0" and
        // the missing `Change` stays empty.
        m_builder.AddChild(first, {{L"id", L"102"},
                                   {L"DisType", L"1"},
                                   {L"Code", L"S1"},
                                   {L"Name", L"普通工"},
                                   {L"l", L"0.5"},
                                   {L"Unit", L"工日"},
                                   {L"MktPrice", L"98"},
                                   {L"BgtPrice", L"72"},
                                   {L"Provider", L"2"},
                                   {L"iszgj", L"TRUE"}});
        // Covers the optional attributes the first resource lacks: `IsUnCalcPrice` and
        // `modifyfield` stand between `l` and `code` when given, and `r` is left out when not set.
        // With no `clOffer` the writer falls back to "乙供".
        m_builder.AddChild(m_ration, {{L"id", L"103"},
                                      {L"l", L"0.12"},
                                      {L"IsUnCalcPrice", L"TRUE"},
                                      {L"modifyfield", L"l"},
                                      {L"code", L"J1"},
                                      {L"RcjType", L"3"}});
        // A resource of the second list is written as an `RI` like the others, after those of the
        // first list, with nothing in the text to tell the lists apart.
        m_builder.AddSecondRecord(
            m_ration, {{L"id", L"104"}, {L"l", L"0.02"}, {L"code", L"C1"}, {L"RcjType", L"1"}});
        // The last group holds line attributes, which are written under other names: "makelength"
        // as `MakeLength` and "everyweight" as `mjz`. `ProviderType` 1 becomes "甲供", while
        // `CostType` is plain text here and passes through unchanged. `IsSbCl` and `IsJzWl` use
        // "True" and "False", a different spelling from the "TRUE" of `isauto` and `IsSend`, and
        // the text comparison keeps the two apart.
        m_material = m_builder.AddWastage(
            root, WastKind::Material,
            {{L"ResType", L"1"},
             {L"id", L"200"},
             {L"dm", L"C01"},
             {L"mc", L"钢芯铝绞线"},
             {L"dw", L"t"},
             {L"bds", L"8.6"},
             {L"isauto", L"TRUE"},
             {L"Model", L"JL/G1A-400"},
             {L"BgtPrice", L"4380"},
             {L"MktPrice", L"4400.5"},
             {L"ProviderType", L"1"},
             {L"CostType", L"装置性材料"},
             {L"TranType", L"汽运"},
             {L"CharacterID", L"0"},
             {L"IsSbCl", L"True"},
             {L"IsJzWl", L"False"},
             {L"IsSend", L"TRUE"}},
            {{L"makelength", L"12"}, {L"lineweight", L""}, {L"everyweight", L"0.5"}});
        // The counterpart to its parent: `CharacterID` is 3 and is written, `clYieldly` and
        // `Delete` appear because they are given, and `isauto`, `IsSend` and the line attributes
        // are absent. The missing provider becomes "乙供" and the missing `IsSbCl` becomes "False".
        m_builder.AddChild(m_material, {{L"ResType", L"1"},
                                        {L"id", L"201"},
                                        {L"dm", L"C02"},
                                        {L"mc", L"铝包带"},
                                        {L"CharacterID", L"3"},
                                        {L"clYieldly", L"本地"},
                                        {L"Delete", L"TRUE"}});
        // For equipment `CostType` is a code, and 1 is written as "不需安装设备", whereas the material's
        // value was copied. The record also has a smaller set of attributes: no `BgtPrice`,
        // `Weight` or `IsSbCl`, but a `TranRate`.
        m_equipment = m_builder.AddWastage(root, WastKind::Equipment,
                                           {{L"ResType", L"5"},
                                            {L"id", L"300"},
                                            {L"dm", L"E01"},
                                            {L"mc", L"主变压器"},
                                            {L"dw", L"台"},
                                            {L"Model", L"SZ11"},
                                            {L"MktPrice", L"1000000"},
                                            {L"TranRate", L"0.7"},
                                            {L"ProviderType", L"2"},
                                            {L"CostType", L"1"},
                                            {L"CharacterID", L"7"},
                                            {L"IsJzWl", L"True"},
                                            {L"PriceOrigin", L"询价"}});
        // The writer fills in nothing for this kind. It is there to show that such an entry still
        // takes up an element in the document.
        m_labour = AddEntry(m_builder, root, WastKind::Other, L"2", L"400", L"L01");
    }
    // Puts the records of the given nodes under one `GsWastage` root, in argument order, and
    // returns the document as text. Pointers must not be null, as they are dereferenced for the
    // writer.
    CString Document(std::initializer_list<const ZjQdProjectLib::IWastNode*> nodes) {
        orvane::access::CXmlDocument document;
        orvane::access::CXmlElement root = document.GetElementRoot();
        root.SetElementName(L"GsWastage");
        for (const ZjQdProjectLib::IWastNode* node : nodes) {
            // The child is added before the writer sees the node, and the writer is what names it.
            // For a kind it doesn't handle, the child remains as the unnamed `<_/>`.
            orvane::access::CXmlElement record = root.AddChildElement();
            CGsWastageRecordWriter::WriteRecord(record, *node);
        }
        return document.GetXmlString();
    }

    // The entries below are made through this builder, and the fixture keeps plain pointers to
    // them without deleting them. A new fixture object per test gives each test its own project.
    CProjectBuilder m_builder = EstimateBuilder();
    refhost::model::CWastCore* m_ration = nullptr;
    refhost::model::CWastCore* m_material = nullptr;
    refhost::model::CWastCore* m_equipment = nullptr;
    refhost::model::CWastCore* m_labour = nullptr;
};

TEST_F(EntryDocumentTest, WritesEveryRecordWithItsAttributesInTableOrder) {
    // Flags only when set ("1" for a resource's `r`), `postile` as `Postile`, "父级量"
    // replaced, no `CharacterID` for 0, no `WireWeight` for an empty "lineweight", nested
    // materials as `WRN`, the fourth kind as an empty unnamed element.
    const CString expected =
        L"<GsWastage>"
        L"<WRN ResType=\"0\" id=\"100\" dm=\"YT1-1\" mc=\"挖土 &amp; 运土\" dw=\"m3\" "
        L"bds=\"3*2+3\" bj=\"\" bz=\"备注\" zymc=\"建筑工程\" Postile=\"附注&quot;一&quot;\" "
        L"jsjsj=\"TRUE\" l=\"1.5\" tzd=\"2\" rgf=\"18.36\" Hsrgf=\"18.3\" rgxs=\"0\" clf=\"0\" "
        L"Hsclf=\"0\" clxs=\"0\" jc=\"0\" Hsjc=\"0\" jxf=\"0\" Hsjxf=\"0\" jxxs=\"0\" def=\"52\" "
        L"dexs=\"0\" zhgr=\"0.836\" PhbList=\"1\" zlx=\"0\" ratype=\"0\" oi=\"x\" rdt=\"0\" "
        L"mlsy=\"\" gznr=\"挖土&lt;装土&gt;\" isPump=\"TRUE\" postile=\"附注&quot;一&quot;\">"
        L"<RatAdjustXs>"
        L"<_ Condition=\"坑深\" Type=\"1\" RgModulus=\"1.15\" JxModulus=\"1.10\" ClModulus=\"1\" "
        L"XhlModulus=\"1\" RcjCode=\"R1\" Check=\"TRUE\"/>"
        L"<_ Condition=\"冬季\" Type=\"\" RgModulus=\"\" JxModulus=\"\" ClModulus=\"\" "
        L"XhlModulus=\"\" RcjCode=\"\" Check=\"FALSE\"/>"
        L"</RatAdjustXs>"
        L"<RI l=\"0.8\" r=\"1\" code=\"R1\" name=\"人工\" unit=\"工日\" bgtPrice=\"72\" "
        L"HsbgtPrice=\"71.5\" clOffer=\"甲供\" mktPrice=\"98\" HsmktPrice=\"0\" "
        L"ZjQdProjectLib=\"\" RcjType=\"2\" SubType=\"人工\" weight=\"0\" Tag=\"\" IsSphnt=\"1\" "
        L"chang=\"\" HsChang=\"\" RgType=\"\" ClYieldly=\"\" Split=\"TRUE\" IsQxBcRcj=\"FALSE\" "
        L"JxYlf=\"0\" iszgj=\"FALSE\" PriceOrigin=\"定额价\">"
        L"<SRI DisType=\"1\" Code=\"S1\" Name=\"普通工\" l=\"0.5\" Unit=\"工日\" MktPrice=\"98\" "
        L"BgtPrice=\"72\" Change=\"\" HsChange=\"\" Provider=\"甲定乙供\" Ullage=\"0\" "
        L"iszgj=\"TRUE\" PriceOrigin=\"\"/>"
        L"</RI>"
        L"<RI l=\"0.12\" IsUnCalcPrice=\"TRUE\" modifyfield=\"l\" code=\"J1\" name=\"\" unit=\"\" "
        L"bgtPrice=\"0\" HsbgtPrice=\"0\" clOffer=\"乙供\" mktPrice=\"0\" HsmktPrice=\"0\" "
        L"ZjQdProjectLib=\"\" RcjType=\"3\" SubType=\"\" weight=\"0\" Tag=\"\" IsSphnt=\"0\" "
        L"chang=\"\" HsChang=\"\" RgType=\"\" ClYieldly=\"\" Split=\"FALSE\" IsQxBcRcj=\"FALSE\" "
        L"JxYlf=\"0\" iszgj=\"FALSE\" PriceOrigin=\"\"/>"
        L"<RI l=\"0.02\" code=\"C1\" name=\"\" unit=\"\" bgtPrice=\"0\" HsbgtPrice=\"0\" "
        L"clOffer=\"乙供\" mktPrice=\"0\" HsmktPrice=\"0\" ZjQdProjectLib=\"\" RcjType=\"1\" "
        L"SubType=\"\" weight=\"0\" Tag=\"\" IsSphnt=\"0\" chang=\"\" HsChang=\"\" RgType=\"\" "
        L"ClYieldly=\"\" Split=\"FALSE\" IsQxBcRcj=\"FALSE\" JxYlf=\"0\" iszgj=\"FALSE\" "
        L"PriceOrigin=\"\"/>"
        L"</WRN>"
        L"<WRN ResType=\"1\" id=\"200\" dm=\"C01\" mc=\"钢芯铝绞线\" dw=\"t\" bds=\"8.6\" bj=\"\" "
        L"bz=\"\" zymc=\"\" Postile=\"\" isauto=\"TRUE\" Model=\"JL/G1A-400\" BgtPrice=\"4380\" "
        L"BgtPriceHs=\"0\" MktPrice=\"4400.5\" MktPriceHs=\"0\" Ullage=\"0\" Weight=\"0\" "
        L"ProviderType=\"甲供\" CostType=\"装置性材料\" TranType=\"汽运\" IsSend=\"TRUE\" "
        L"IsSbCl=\"True\" IsJzWl=\"False\" PriceOrigin=\"\" MakeLength=\"12\" mjz=\"0.5\">"
        L"<WRN ResType=\"1\" id=\"201\" dm=\"C02\" mc=\"铝包带\" dw=\"\" bds=\"\" bj=\"\" bz=\"\" "
        L"zymc=\"\" Postile=\"\" Model=\"\" BgtPrice=\"0\" BgtPriceHs=\"0\" MktPrice=\"0\" "
        L"MktPriceHs=\"0\" Ullage=\"0\" Weight=\"0\" ProviderType=\"乙供\" CostType=\"\" "
        L"TranType=\"\" CharacterID=\"3\" clYieldly=\"本地\" Delete=\"TRUE\" IsSbCl=\"False\" "
        L"IsJzWl=\"False\" PriceOrigin=\"\"/>"
        L"</WRN>"
        L"<WRN ResType=\"5\" id=\"300\" dm=\"E01\" mc=\"主变压器\" dw=\"台\" bds=\"\" bj=\"\" "
        L"bz=\"\" zymc=\"\" Postile=\"\" Model=\"SZ11\" MktPrice=\"1000000\" MktPriceHs=\"0\" "
        L"TranRate=\"0.7\" ProviderType=\"甲定乙供\" CostType=\"不需安装设备\" CharacterID=\"7\" "
        L"IsJzWl=\"True\" PriceOrigin=\"询价\"/>"
        L"<_/>"
        L"</GsWastage>";
    const CString text =
        Document({m_ration->Node(), m_material->Node(), m_equipment->Node(), m_labour->Node()});
    EXPECT_EQ(text, expected);

    TempDir dir;
    TempDir::Write(dir.Path("entry.xml"), text.ToUtf8());
    EXPECT_TRUE(xmlcheck::WellFormed(dir.Path("entry.xml")));
}

} // namespace
} // namespace quantitytest
