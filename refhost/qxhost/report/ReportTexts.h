// Titles and words of the carry-over report; the system's own record names where it has them.
#pragma once

namespace refhost::qxhost::report {

// Records the report reads.
inline constexpr wchar_t kProjectName[] = L"工程名称";
// The same words are written out again inside kNotHeld, so a change here has to be repeated there.
inline constexpr wchar_t kEnteredByHand[] = L"手动录入";
inline constexpr wchar_t kEnteredAutomatically[] = L"自动录入";
inline constexpr wchar_t kAllocationFinished[] = L"已分摊完成";
// Text, not a number, unlike kLumpSumType below.
inline constexpr wchar_t kFinishedValue[] = L"1";
inline constexpr int kLumpSumType = 16;

// Column titles, shared by the page, the CSV files and the JSON document.
inline constexpr char kTab[] = "页签";
inline constexpr char kDivision[] = "项目划分";
inline constexpr char kCode[] = "编码";
inline constexpr char kName[] = "名称";
inline constexpr char kUnit[] = "单位";
inline constexpr char kQuantity[] = "数量";
inline constexpr char kUnitPrice[] = "单价";
inline constexpr char kAmount[] = "合价";
inline constexpr char kMark[] = "是否已转换";
inline constexpr char kCount[] = "录入次数";
inline constexpr char kHeldBy[] = "录入清单";
inline constexpr char kProblem[] = "问题";
inline constexpr char kRowsListed[] = "条数";
inline constexpr char kLumpSums[] = "一笔性费用";
inline constexpr char kByHand[] = "手动录入";
inline constexpr char kAutomatically[] = "自动录入";
inline constexpr char kNotEnteredRows[] = "未录入";
inline constexpr char kShareRows[] = "已录入（条数）";
inline constexpr char kAmountEntered[] = "已录入合价";
inline constexpr char kAmountNotEntered[] = "未录入合价";
inline constexpr char kShareAmount[] = "已录入（合价）";
inline constexpr char kTwice[] = "疑似重复录入";
inline constexpr char kInconsistencies[] = "不一致";
inline constexpr char kTwiceFigure[] = "疑似重复录入";
inline constexpr char kWithoutFeaturesFigure[] = "未填项目特征值的清单";
inline constexpr char kLeftToApportion[] = "待分摊";
inline constexpr char kWithoutFeatures[] = "未填特征值清单";
inline constexpr char kComponent[] = "组件";
inline constexpr char kSubItem[] = "子项";
inline constexpr char kType[] = "类型";
inline constexpr char kCountedIn[] = "计量";
inline constexpr char kRequired[] = "应分摊";
inline constexpr char kApportioned[] = "已分摊";
inline constexpr char kRemaining[] = "剩余";
inline constexpr char kFinished[] = "分摊完成";
inline constexpr char kDetail[] = "分摊明细";
inline constexpr char kBillItems[] = "清单数";
inline constexpr char kWithFeatureValues[] = "已填特征值";
inline constexpr char kWithoutFeatureValues[] = "未填特征值";
inline constexpr char kExtractionMarked[] = "项目特征值套取标记";
inline constexpr char kNumber[] = "序号";
inline constexpr char kFeatures[] = "特征数";
inline constexpr char kFilled[] = "已填值";

// The page's words.
inline constexpr char kReportTitle[] = "概算转清单报告";
inline constexpr char kBillFile[] = "清单工程";
inline constexpr char kEstimateFile[] = "概算工程";
inline constexpr char kNoEstimate[] = "未关联";
inline constexpr char kSavedAt[] = "保存于";
inline constexpr char kReportTime[] = "报告生成于";
inline constexpr char kNoRows[] = "无";
inline constexpr char kChartEntered[] = "已录入";
inline constexpr char kChartNotEntered[] = "未录入";

// Cell words.
inline constexpr char kPits[] = "坑数";
inline constexpr char kBases[] = "基数";
inline constexpr char kStrings[] = "串数";
inline constexpr char kTotal[] = "合计";
inline constexpr char kYes[] = "是";
inline constexpr char kNoTab[] = "（无页签）";
inline constexpr char kNotMarked[] = "清单已录入，概算未标记录入";
inline constexpr char kNotHeld[] = "概算标记手动录入，但无清单录入";
inline constexpr char kNotInEstimate[] = "清单已录入，概算中无此条";
inline constexpr char kCountDiffers[] = "录入次数与清单录入次数不符";

// Tables: the CSV file's name and the heading.
struct CTableName {
    // Used as the CSV file name without its extension, as the section's id on the page and as the
    // table's id in JSON. It therefore has to be unique, or one CSV file would replace another,
    // and must be valid in a file name.
    const char* id;
    // Heading for people, shown in the text and on the page and given as the title in JSON; the
    // CSV file does not contain it.
    const char* title;
};
inline constexpr CTableName kSummaryTable{"summary", "各专业页签汇总"};
inline constexpr CTableName kQuantityTable{"quantities", "概算工程量"};
inline constexpr CTableName kLumpSumTable{"lump-sums", "一笔性费用（不可录入）"};
inline constexpr CTableName kTwiceTable{"entered-twice", "疑似重复录入（录入次数大于1）"};
inline constexpr CTableName kInconsistencyTable{"inconsistencies", "清单与概算不一致"};
inline constexpr CTableName kApportioningTable{"apportioning", "未转换组件分摊"};
inline constexpr CTableName kDivisionTable{"feature-divisions", "各项目划分项目特征值"};
inline constexpr CTableName kFeatureItemTable{"feature-items", "各清单项目特征值"};

} // namespace refhost::qxhost::report
