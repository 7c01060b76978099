// The judging rules and the projects of one feature extraction run.
#pragma once

namespace ZjQdProjectLib {
class IBillProject;
class IItemLayerNode;
} // namespace ZjQdProjectLib

// Filled by the import dialog from its controls.
struct ExtractionSettings {
    // The price band in percent, as the percent field's text reads; no range limits.
    double thresholdPercent = 0;
    // When false, bill items that already carry a feature value are left alone.
    bool overwriteExisting = false;
    // The price check box is both enabled and selected.
    bool priceRuleEnabled = false;
    // The reference is a bill of quantities without prices: the first candidate wins.
    bool referenceIsQuantityOnly = false;
};

// Nothing here is owned: the dialog owns the reference project, the host the rest.
struct ExtractionContext {
    ZjQdProjectLib::IBillProject* currentProject = nullptr;
    ZjQdProjectLib::IBillProject* referenceProject = nullptr;
    ZjQdProjectLib::IItemLayerNode* locatedNode = nullptr;
    ExtractionSettings settings;
};
