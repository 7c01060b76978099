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
inline constexpr char kTab[] = "Tab";
// These titles are also the keys of the JSON rows. Renaming one changes what programs reading that
// document must look up, and two columns of one table must not share a title.
inline constexpr char kDivision[] = "Division";
inline constexpr char kCode[] = "Code";
inline constexpr char kName[] = "Name";
inline constexpr char kUnit[] = "Unit";
inline constexpr char kQuantity[] = "Quantity";
inline constexpr char kUnitPrice[] = "Unit price";
inline constexpr char kAmount[] = "Amount";
inline constexpr char kMark[] = "是否已转换";
// Quoted again in kCountDiffers and in the heading of kTwiceTable, which should keep the same
// wording.
inline constexpr char kCount[] = "录入次数";
inline constexpr char kHeldBy[] = "Held by";
inline constexpr char kProblem[] = "Problem";
inline constexpr char kRowsListed[] = "Rows";
inline constexpr char kLumpSums[] = "Lump sums";
inline constexpr char kByHand[] = "By hand";
inline constexpr char kAutomatically[] = "Automatically";
inline constexpr char kNotEnteredRows[] = "Not entered";
inline constexpr char kShareRows[] = "Entered (rows)";
inline constexpr char kAmountEntered[] = "Amount entered";
inline constexpr char kAmountNotEntered[] = "Amount not entered";
inline constexpr char kShareAmount[] = "Entered (amount)";
inline constexpr char kTwice[] = "Entered twice?";
inline constexpr char kInconsistencies[] = "Inconsistencies";
// Worded differently from the shorter kTwice above; the two are separate strings and changing one
// leaves the other as it is.
inline constexpr char kTwiceFigure[] = "Possibly entered twice";
inline constexpr char kWithoutFeaturesFigure[] = "Bill items without feature values";
inline constexpr char kLeftToApportion[] = "Left to apportion";
// Close in wording to kWithoutFeaturesFigure and kWithoutFeatureValues, yet a different string
// from both, so they cannot stand in for each other as keys.
inline constexpr char kWithoutFeatures[] = "Items without features";
inline constexpr char kComponent[] = "Component";
inline constexpr char kSubItem[] = "Sub-item";
inline constexpr char kType[] = "Type";
inline constexpr char kCountedIn[] = "Counted in";
inline constexpr char kRequired[] = "Required";
inline constexpr char kApportioned[] = "Apportioned";
inline constexpr char kRemaining[] = "Remaining";
inline constexpr char kFinished[] = "Finished";
inline constexpr char kDetail[] = "分摊明细";
inline constexpr char kBillItems[] = "Bill items";
inline constexpr char kWithFeatureValues[] = "With feature values";
inline constexpr char kWithoutFeatureValues[] = "Without feature values";
inline constexpr char kExtractionMarked[] = "项目特征值套取标记";
inline constexpr char kNumber[] = "Number";
inline constexpr char kFeatures[] = "Features";
inline constexpr char kFilled[] = "With values";

// The page's words.
inline constexpr char kReportTitle[] = "Carry-over report";
inline constexpr char kBillFile[] = "Bill project";
inline constexpr char kEstimateFile[] = "Estimate";
// Takes the place of path and saving time in the text and on the page when the estimate path is
// empty; the JSON document has null there.
inline constexpr char kNoEstimate[] = "none linked";
// Placed in brackets after a file's path, directly before the time, as in "(saved ...)".
inline constexpr char kSavedAt[] = "saved";
inline constexpr char kReportTime[] = "Report made";
// Stands for a table without rows in the text and on the page. The CSV file then has its header
// row alone, and the JSON document an empty list.
inline constexpr char kNoRows[] = "none";
// Put before the amounts under each bar and in the bar's label for screen readers, hence the lower
// case.
inline constexpr char kChartEntered[] = "entered";
inline constexpr char kChartNotEntered[] = "not entered";

// Cell words.
inline constexpr char kPits[] = "pits";
inline constexpr char kBases[] = "bases";
inline constexpr char kYes[] = "yes";
inline constexpr char kNoTab[] = "(no tab)";
inline constexpr char kNotMarked[] = "held by a bill item, but not marked entered";
// Contains the value of kEnteredByHand, so the reader sees the mark as it stands in the record.
inline constexpr char kNotHeld[] = "marked 手动录入, but held by no bill item";
inline constexpr char kNotInEstimate[] = "held by a bill item, but not in the estimate";
inline constexpr char kCountDiffers[] = "录入次数 differs from the bill entries holding it";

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
// The page's style sheet selects this table as #summary, so a new id needs the same change there.
inline constexpr CTableName kSummaryTable{"summary", "Summary per discipline tab"};
inline constexpr CTableName kQuantityTable{"quantities", "Estimate quantities"};
inline constexpr CTableName kLumpSumTable{"lump-sums", "Lump-sum fees (一笔性费用, never entered)"};
inline constexpr CTableName kTwiceTable{"entered-twice",
                                        "Possibly entered twice (录入次数 above 1)"};
inline constexpr CTableName kInconsistencyTable{
    "inconsistencies", "Inconsistencies between the bill and its estimate"};
inline constexpr CTableName kApportioningTable{"apportioning",
                                               "Apportioning of the unconverted components"};
// Both feature tables share the start of their ids, which keeps their CSV files next to each other
// in a sorted folder.
inline constexpr CTableName kDivisionTable{"feature-divisions", "Feature values per division"};
inline constexpr CTableName kFeatureItemTable{"feature-items", "Feature values per bill item"};

} // namespace refhost::qxhost::report
