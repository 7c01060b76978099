// Matching bill items against a reference project and copying their features.
#include "FeatureExtraction.h"

#include "BillItemWalk.h"
#include "CReferenceIndex.h"
#include "model/IBillProject.h"
#include "orvane/DataConvert.h"

#include <cmath>

using orvane::commkit::DataConvert;
using ZjQdProjectLib::IBillProject;
using ZjQdProjectLib::IItemBillNode;
using ZjQdProjectLib::IItemFeature;
using ZjQdProjectLib::IItemLayerNode;
using ZjQdProjectLib::IItemLayerNodeList;

namespace {

// The kinds whose discipline list bounds the search in the reference project.
constexpr int kDisciplineSearchKinds[] = {1, 64, 256, 512};

// Picks, for each bill item below the located node, an item of a reference project with the same
// code key and unit, and copies its features over. FindSearchRoot bounds the reference side.
// RunFeatureExtraction normally looks candidates up in a CReferenceIndex, while
// RunFeatureExtractionPlain walks the reference subtree again for each item; both go through the
// same ExtractWith and ConsiderCandidate, so the choice follows the same rules. The context's
// projects must stay alive throughout, and the count returned is of items, not features.
bool IsDisciplineSearchKind(int kind) {
    for (int searchKind : kDisciplineSearchKinds) {
        if (searchKind == kind) {
            return true;
        }
    }
    return false;
}

// One candidate of the walk, already known to share the code key and unit and to carry a
// feature value. The best difference drops even when the band then rejects the candidate, and
// a quantity-only reference keeps its first accepted candidate.
void ConsiderCandidate(const ExtractionSettings& settings, double targetPrice,
                       IItemBillNode* candidate, double candidatePrice, IItemBillNode*& best,
                       double& bestDifference) {
    const double difference = std::fabs(candidatePrice - targetPrice);
    // Until something is accepted every candidate gets through; afterwards only a strictly closer
    // one does, so on a tie the earlier stays. For a price of 100 with the rule off, candidates at
    // 120, 90 and 110 end with 90.
    if (best != nullptr && !(bestDifference > difference)) {
        return;
    }
    bestDifference = difference;
    // A price of 0 passes before the division. The band is strict: at 15 percent and a price of
    // 200, 225 is off by 12.5 percent and passes, while 230 is off by exactly 15 and fails.
    const bool accepted = !settings.priceRuleEnabled ||
                          DataConvert::FloatEqual(targetPrice, 0.0, -1) ||
                          settings.thresholdPercent > std::fabs(difference / targetPrice * 100);
    if (accepted && (!settings.referenceIsQuantityOnly || best == nullptr)) {
        best = candidate;
    }
}

// Walks the current project below `node`; `findBest` picks the source of each bill item.
template <class FindBest>
void ExtractWith(const ExtractionContext& context, IItemLayerNode* node, FindBest& findBest,
                 int& count) {
    auto visit = [&](IItemBillNode* target) {
        // Items whose features are all empty still count as unfilled and are processed.
        if (!context.settings.overwriteExisting && target->GetFeatureCount() > 0 &&
            HasFeatureValue(target)) {
            return;
        }
        const CString code = target->GetCode();
        if (code.GetLength() < kCodeKeyLength) {
            return;
        }
        // Only this leading part is compared, so items whose codes differ after it can still
        // match.
        const CString codeKey = code.Left(kCodeKeyLength);
        const CString unit = target->GetUnit();
        const double price = target->GetCompositeUnitPrice();
        IItemBillNode* best = nullptr;
        double bestDifference = 0.0;
        findBest(codeKey, unit, price, best, bestDifference);
        if (best != nullptr && CopyFeatures(target, best)) {
            ++count;
        }
    };
    ForEachBillItem(node, visit);
}

bool CanRun(const ExtractionContext& context) {
    return context.currentProject != nullptr && context.referenceProject != nullptr &&
           context.locatedNode != nullptr;
}

} // namespace

int RunFeatureExtraction(const ExtractionContext& context) {
    if (!CanRun(context)) {
        return 0;
    }
    // Copying into the reference itself would change the candidates while the run goes on,
    // which a prebuilt index cannot follow.
    if (context.currentProject == context.referenceProject) {
        return RunFeatureExtractionPlain(context);
    }
    IItemLayerNode* searchRoot = FindSearchRoot(context.referenceProject, context.locatedNode);
    if (searchRoot == nullptr) {
        return 0;
    }
    const CReferenceIndex index(searchRoot);
    auto findBest = [&](const CString& codeKey, const CString& unit, double price,
                        IItemBillNode*& best, double& bestDifference) {
        const auto* candidates = index.Find(codeKey, unit);
        if (candidates == nullptr) {
            return;
        }
        // Order matters: the first accepted candidate wins for a quantity-only reference, and the
        // earlier one wins a tie.
        for (const CReferenceIndex::Entry& candidate : *candidates) {
            ConsiderCandidate(context.settings, price, candidate.item, candidate.price, best,
                              bestDifference);
        }
    };
    int count = 0;
    ExtractWith(context, context.locatedNode, findBest, count);
    return count;
}

// Costs a walk of the search subtree per bill item, but sees the features as they stand at that
// moment, including those copied earlier in the run.
int RunFeatureExtractionPlain(const ExtractionContext& context) {
    if (!CanRun(context)) {
        return 0;
    }
    IItemLayerNode* searchRoot = FindSearchRoot(context.referenceProject, context.locatedNode);
    if (searchRoot == nullptr) {
        return 0;
    }
    int count = 0;
    ExtractUnder(context, context.locatedNode, searchRoot, count);
    return count;
}

IItemLayerNode* FindSearchRoot(IBillProject* referenceProject, IItemLayerNode* locatedNode) {
    if (referenceProject == nullptr || locatedNode == nullptr) {
        return nullptr;
    }
    const int kind = locatedNode->GetNodeKind();
    // Located at kind 64, the search takes the first reference node of kind 64, or nothing if
    // there is none; it does not fall back to the top node. A kind outside the list, such as 2,
    // searches from the first top node.
    if (!IsDisciplineSearchKind(kind)) {
        return referenceProject->GetTopNodeCount() > 0 ? referenceProject->GetTopNodeAt(0)
                                                       : nullptr;
    }
    IItemLayerNodeList* list = referenceProject->GetNodeRegistry()->GetKindNodeList(kind);
    if (list == nullptr || list->GetCount() < 1) {
        return nullptr;
    }
    return list->GetNodeAt(0);
}

void ExtractUnder(const ExtractionContext& context, IItemLayerNode* node,
                  IItemLayerNode* searchRoot, int& count) {
    auto findBest = [&](const CString& codeKey, const CString& unit, double price,
                        IItemBillNode*& best, double& bestDifference) {
        FindBestMatch(context, codeKey, unit, price, searchRoot, best, bestDifference);
    };
    ExtractWith(context, node, findBest, count);
}

// Applies the same filter as the CReferenceIndex constructor, so a change to one belongs in the
// other. best and bestDifference carry over between candidates; ExtractWith starts them at null
// and 0.
void FindBestMatch(const ExtractionContext& context, const CString& codeKey, const CString& unit,
                   double price, IItemLayerNode* node, IItemBillNode*& best,
                   double& bestDifference) {
    auto visit = [&](IItemBillNode* candidate) {
        const CString code = candidate->GetCode();
        if (code.GetLength() < kCodeKeyLength || code.Left(kCodeKeyLength) != codeKey ||
            candidate->GetUnit() != unit || !HasFeatureValue(candidate)) {
            return;
        }
        ConsiderCandidate(context.settings, price, candidate, candidate->GetCompositeUnitPrice(),
                          best, bestDifference);
    };
    ForEachBillItem(node, visit);
}

bool CopyFeatures(IItemBillNode* target, IItemBillNode* source) {
    if (target == nullptr || source == nullptr || source->GetFeatureCount() == 0) {
        return false;
    }
    // An item matched with itself already holds the list; clearing it first would lose it.
    if (target != source) {
        // Backwards, so that removing one feature does not shift those still to go: with three,
        // the order is 2, 1, 0.
        for (int i = target->GetFeatureCount() - 1; i >= 0; --i) {
            target->RemoveFeature(i);
        }
        for (int i = 0; i < source->GetFeatureCount(); ++i) {
            const IItemFeature* from = source->GetFeature(i);
            IItemFeature* to = target->InsertFeature(i);
            if (from == nullptr || to == nullptr) {
                continue;
            }
            to->SetFeatureName(from->GetFeatureName());
            to->SetFeatureValue(from->GetFeatureValue());
        }
    }
    // A self-match is marked and counted too.
    target->SetExtendAttribute(kExtractionMarkKey, kExtractionMarkValue);
    return true;
}

// One non-empty value is enough; a null item has none.
bool HasFeatureValue(IItemBillNode* item) {
    if (item == nullptr) {
        return false;
    }
    for (int i = 0; i < item->GetFeatureCount(); ++i) {
        const IItemFeature* feature = item->GetFeature(i);
        if (feature != nullptr && !feature->GetFeatureValue().IsEmpty()) {
            return true;
        }
    }
    return false;
}
