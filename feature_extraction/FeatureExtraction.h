// Fills the project features of bill items from a reference bill project by code key and unit.
#pragma once

#include "ExtractionContext.h"

class CString;
namespace ZjQdProjectLib {
class IItemBillNode;
} // namespace ZjQdProjectLib

// Written as "TRUE" on every bill item whose features were replaced; the host highlights them.
inline constexpr wchar_t kExtractionMarkKey[] = L"项目特征值套取标记";
inline constexpr wchar_t kExtractionMarkValue[] = L"TRUE";
// Bill codes shorter than this have no code key and take no part in matching.
inline constexpr int kCodeKeyLength = 9;

// One run: the number of bill items below the located node whose features were replaced.
// 0 when a project, the located node or the search root is missing. Looks candidates up in an
// index of the reference subtree built once per run; the results are those of the plain walk.
int RunFeatureExtraction(const ExtractionContext& context);
// The same run by the plain walk: the whole reference subtree once per bill item. Kept for the
// differential test and the benchmark.
int RunFeatureExtractionPlain(const ExtractionContext& context);

// Entry 0 of the reference project's discipline list of the located node's kind (1, 64, 256,
// 512), or of its top-level list for any other kind; null when that list is empty.
ZjQdProjectLib::IItemLayerNode* FindSearchRoot(ZjQdProjectLib::IBillProject* referenceProject,
                                               ZjQdProjectLib::IItemLayerNode* locatedNode);
// Walks the current project below `node`, matching each bill item by the plain walk from
// `searchRoot` and adding 1 to `count` for every item whose features were replaced.
void ExtractUnder(const ExtractionContext& context, ZjQdProjectLib::IItemLayerNode* node,
                  ZjQdProjectLib::IItemLayerNode* searchRoot, int& count);
// Walks the reference project below `node` and applies the selection rule to every candidate:
// same code key and unit (exact, case-sensitive) and a feature value. `best` and
// `bestDifference` are shared by the whole walk; callers start with null and 0.0.
void FindBestMatch(const ExtractionContext& context, const CString& codeKey, const CString& unit,
                   double price, ZjQdProjectLib::IItemLayerNode* node,
                   ZjQdProjectLib::IItemBillNode*& best, double& bestDifference);
// Replaces the target's whole feature list by an ordered copy of the source's and marks the
// target; false, with the target unchanged, when the source has no features.
bool CopyFeatures(ZjQdProjectLib::IItemBillNode* target, ZjQdProjectLib::IItemBillNode* source);
// True as soon as one feature has a non-empty value; false for a null item.
bool HasFeatureValue(ZjQdProjectLib::IItemBillNode* item);
