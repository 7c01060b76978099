// Generated bill projects for the differential test and the benchmark of feature matching.
#pragma once

#include "orvane/DataConvert.h"
#include "refhost/model/CProjectBuilder.h"

#include <cstdint>
#include <memory>
#include <random>

namespace extraction_fixtures {

struct ProjectShape {
    int items = 100;
    // Distinct nine-character code keys; every key has `unitsPerKey` units.
    int codeKeys = 10;
    int unitsPerKey = 3;
    int itemsPerLeaf = 8;
    // Share of items with features; of those, the share whose values are all empty.
    double featureShare = 0.5;
    double emptyFeatureShare = 0.1;
    // Adds the rough edges: short and long codes, units differing by case or a blank, zero and
    // repeated prices, items beside child divisions, deeper nesting.
    bool roughEdges = true;
    std::uint32_t seed = 1;
};

// A kind-64 root "01" with divisions of leaf layers below; the items spread over them in order.
inline std::unique_ptr<refhost::model::CBillProject> GenerateProject(const ProjectShape& shape) {
    static const wchar_t* const kUnits[] = {L"m3", L"t", L"个", L"m", L"M3", L" m3", L"m3 "};
    static const wchar_t* const kFeatureNames[] = {L"土壤类别", L"挖土深度", L"弃土运距"};
    std::mt19937 random(shape.seed);
    auto chance = [&](double p) {
        return std::uniform_real_distribution<double>(0, 1)(random) < p;
    };
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };

    refhost::model::CProjectBuilder builder;
    builder.Identifier(L"generated");
    refhost::model::CItemLayerNode* root = builder.AddRoot(64, L"01", L"建筑工程");
    refhost::model::CItemLayerNode* division = nullptr;
    refhost::model::CItemLayerNode* leaf = nullptr;
    int inLeaf = shape.itemsPerLeaf;
    int leaves = 0;
    const int usableUnits = shape.roughEdges ? 7 : 4;
    for (int i = 0; i < shape.items; ++i) {
        if (inLeaf >= shape.itemsPerLeaf) {
            if (division == nullptr || leaves % 6 == 0) {
                division = builder.AddLayer(root, L"D", L"分部");
            }
            leaf = builder.AddLayer(division, L"L", L"分项");
            if (shape.roughEdges && chance(0.2)) {
                leaf = builder.AddLayer(leaf, L"S", L"子分项");
            }
            ++leaves;
            inLeaf = 0;
        }
        ++inLeaf;
        const int key = pick(shape.codeKeys);
        CString code = CString::Formatted(L"%09d", 10101001 + key * 7);
        if (shape.roughEdges) {
            const int form = pick(10);
            if (form == 0) {
                code = code.Left(8);
            } else if (form < 6) {
                code += CString::Formatted(L"%03d", pick(20));
            }
        } else {
            code += CString::Formatted(L"%03d", i % 1000);
        }
        const CString unit = kUnits[(key + pick(shape.unitsPerKey)) % usableUnits];
        double price = 50 + pick(400) * 0.5;
        if (shape.roughEdges && chance(0.1)) {
            price = 0;
        }
        refhost::model::CItemLayerNode* layer = leaf;
        if (shape.roughEdges && chance(0.05)) {
            layer = division;
        }
        refhost::model::CItemBillNode* item = builder.AddBillItem(
            layer, code, L"清单", unit, orvane::commkit::DataConvert::Float2Text(price));
        if (!chance(shape.featureShare)) {
            continue;
        }
        const bool empty = chance(shape.emptyFeatureShare);
        const int features = 1 + pick(3);
        for (int f = 0; f < features; ++f) {
            builder.AddFeature(item, kFeatureNames[f],
                               empty || (shape.roughEdges && chance(0.2))
                                   ? CString()
                                   : CString::Formatted(L"值%d", pick(1000)));
        }
    }
    return builder.Take();
}

} // namespace extraction_fixtures
