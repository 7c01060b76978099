// Configuration paths through the installed plug-ins: Ostrelquant, then Kelvanquant, then our own.
#include "ResolveConfigPath.h"

#include "model/CPluginToolkit.h"

namespace {
constexpr wchar_t kOwnPluginName[] = L"Calvorin";
constexpr wchar_t kOstrelPluginName[] = L"Ostrelquant";
constexpr wchar_t kKelvanPluginName[] = L"Kelvanquant";
} // namespace

CString ResolveConfigPath(const CString& defaultPath) {
    using bill::toolkit::CCommonToolkit;
    using bill::toolkit::CPluginToolkit;
    // The path under our own name is the fallback: it survives only when neither sibling plug-in
    // is installed.
    CString path = CPluginToolkit::GetPluginPath(defaultPath, kOwnPluginName);
    // The order of the tests is the precedence: with both siblings installed the first one wins
    // and the second is not even queried.
    if (CCommonToolkit::CheckExistPlugin(kOstrelPluginName)) {
        path = CPluginToolkit::GetPluginPath(defaultPath, kOstrelPluginName);
    } else if (CCommonToolkit::CheckExistPlugin(kKelvanPluginName)) {
        path = CPluginToolkit::GetPluginPath(defaultPath, kKelvanPluginName);
    }
    return path;
}
