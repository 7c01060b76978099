// What the plug-in's tests share: where the libraries are, the nine keys, the expected log lines.
#pragma once

#include "refhost/vendrel/framework/LogRecords.h"

#include <string>
#include <vector>

namespace plugintest {

inline std::string BinDir() {
    return QX_TEST_BIN_DIR;
}
inline std::string SourceDir() {
    return QX_TEST_SOURCE_DIR;
}
inline std::string ProductionLibrary() {
    return BinDir() + "/" QX_PLUGIN_FILE;
}
inline std::string TestingLibrary() {
    return BinDir() + "/" QX_LIBRARY_PREFIX "QxBillGsQuantityInputTesting" QX_LIBRARY_SUFFIX;
}

// The factory keys in registration order.
inline const std::vector<std::wstring>& RegisteredKeys() {
    // Order matters: LoadSequence walks this list to build the expected log, so a key moved here
    // without the same move in the library's registrations fails the load tests.
    static const std::vector<std::wstring> keys = {
        L"ResourceInputPanels.CAzGsQuantityInputPanel",
        L"ResourceInputPanels.CCcAzGsQuantityInputPanel",
        L"rcp::core::app::QxBillGsQuantityInput",
        L"vendrel.rcp.actions.qd.ExtractCharacterValue",
        L"ResourceInputPanels.CJxGsQuantityInputPanel",
        L"ResourceInputPanels.CCcJxGsQuantityInputPanel",
        L"ResourceInputPanels.CJzGsQuantityInputPanel",
        L"ResourceInputPanels.CCcJzGsQuantityInputPanel",
        L"ResourceInputPanels.CTxGsQuantityInputPanel",
    };
    return keys;
}

// The defaulted comparison covers level and text, so whole logs can be compared as vectors and a
// right message at the wrong level still counts as a difference.
struct CLine {
    int level;
    std::wstring message;
    friend bool operator==(const CLine&, const CLine&) = default;
};

// Copies level and text out of the ObjectCreation records, in the order the host returns them, so
// the result stays valid after the log is cleared.
inline std::vector<CLine> CreationLog() {
    std::vector<CLine> lines;
    for (const auto& record : refhost::GetLogRecords(L"ObjectCreation")) {
        lines.push_back({record.level, record.message.str()});
    }
    return lines;
}

// Two lines for one read of a map that already exists; the line about creating it belongs to the
// first registration alone.
inline void AppendMapAccess(std::vector<CLine>& lines) {
    lines.push_back({3, L"[ObjectCreator#getInstanceMap] Called."});
    lines.push_back({3, L"[ObjectCreator#getInstanceMap] Return instance ObjectFactoryMap."});
}

// The lines the library writes while it loads.
inline std::vector<CLine> LoadSequence() {
    // The first key adds five lines and the other eight add four, so the nine keys give 5 + 8 * 4
    // = 37 lines.
    std::vector<CLine> lines;
    bool first = true;
    for (const std::wstring& key : RegisteredKeys()) {
        lines.push_back({3, L"[ObjectCreator#addFactory] Called, key: '" + key + L"'"});
        lines.push_back({3, L"[ObjectCreator#getInstanceMap] Called."});
        if (first) {
            lines.push_back(
                {3,
                 L"[ObjectCreator#getInstanceMap] Instance ObjectFactoryMap is NULL, create it."});
            first = false;
        }
        lines.push_back({3, L"[ObjectCreator#getInstanceMap] Return instance ObjectFactoryMap."});
        lines.push_back({3, L"[ObjectCreator#addFactory] Factory for key '" + key + L"' added."});
    }
    return lines;
}

// The lines of one createObject call; a key with a factory reads the map a third time.
inline std::vector<CLine> CreateSequence(const std::wstring& key, bool found) {
    // The createLocalObject line is at level 1 while the other lines are at level 3; the level
    // takes part in the comparison.
    std::vector<CLine> lines = {
        {3, L"[ObjectCreator#ctor] Called"},
        {3, L"[ObjectCreator#createObject] Do local search, path='', key='" + key + L"'"},
        {3, L"[ObjectCreator#createObject] Do ONLY local search."},
        {1, L"[ObjectCreator#createLocalObject] Called, key: " + key},
    };
    for (int access = 0; access < (found ? 3 : 2); ++access) {
        AppendMapAccess(lines);
    }
    return lines;
}

} // namespace plugintest
