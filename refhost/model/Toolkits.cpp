// The model toolkits: project facts, plug-in paths and the assistant-data directory.
#include "model/CPluginToolkit.h"
#include "model/CPrjInfoToolkit.h"
#include "model/IBillProject.h"
#include "model/IWastNode.h"
#include "orvane/CFileToolkit.h"
#include "refhost/model/CBillProject.h"
#include "refhost/model/CModelSettings.h"
#include "refhost/model/ModelTexts.h"

#include <cwchar>

namespace bill::toolkit {

using namespace ZjQdProjectLib;
using orvane::commkit::CFileToolkit;
using refhost::model::CModelSettings;

namespace {

// A null project answers false. An absent attribute is compared as empty text, and any value other
// than exactly `kYes` counts as no.
bool HeaderSays(IBillProject* project, const wchar_t* name) {
    return project && project->GetProjectHeader()->GetAttribute(name, L"") == refhost::model::kYes;
}

} // namespace

bool CPrjInfoToolkit::CheckIsGsToBillProject(IBillProject* project) {
    return HeaderSays(project, refhost::model::kHeaderGsToBill);
}

bool CPrjInfoToolkit::BillProjectIsOsGSTOBILL(IBillProject* project) {
    return HeaderSays(project, refhost::model::kHeaderOsGsToBill);
}

// The owner's type picks the source: a wastage entry or a bill item gives its quantity, a layer
// its quantity attribute. An entry not of this model, or any other owner, gives 0.0.
double CPrjInfoToolkit::GetParentAmount(IWastNode* node) {
    refhost::model::CWastCore* core = refhost::model::CoreOf(node);
    if (!core) {
        return 0.0;
    }
    IBillNode* parent = core->Parent();
    if (auto* wastage = dynamic_cast<IWastNode*>(parent)) {
        return wastage->GetQuantity();
    }
    if (auto* item = dynamic_cast<refhost::model::CItemBillNode*>(parent)) {
        return item->GetQuantity();
    }
    if (auto* layer = dynamic_cast<IItemLayerNode*>(parent)) {
        // The layer holds its quantity as text; "12.5" gives 12.5 and an empty text 0.
        return std::wcstod(layer->GetAttribute(refhost::model::kLayerQuantity, L"").GetString(),
                           nullptr);
    }
    return 0.0;
}

namespace {

CString Normalized(const CString& path) {
    return CFileToolkit::NormalizePath(path);
}

} // namespace

// Moves a path from the assist directory into the folder of plug-in `name`; with no such plug-in,
// or a path elsewhere, it comes back unchanged. The cut uses the length of the normalized prefix
// on the raw path, so normalizing must not change that length.
CString CPluginToolkit::GetPluginPath(const CString& path, const CString& name) {
    CString pluginDir;
    if (!CCommonToolkit::CheckExistPlugin(name, &pluginDir)) {
        return path;
    }
    const CString assist = Normalized(CConfigToolkit::GetSysAssistDir());
    const CString normalized = Normalized(path);
    // An empty directory would be a prefix of every path, so it is ruled out first.
    if (assist.IsEmpty() || normalized.Left(assist.GetLength()) != assist) {
        return path;
    }
    // The rest keeps the separators it was written with.
    return pluginDir + path.Mid(assist.GetLength());
}

bool CCommonToolkit::CheckExistPlugin(const CString& name, CString* pluginPath) {
    if (pluginPath) {
        // Emptied before any check, so a false return leaves no stale path behind.
        pluginPath->Empty();
    }
    const CString pluginsDir = CModelSettings::GetPluginsDir();
    // The name must be one plain folder name; "a/b" or ".." would lead out of the plug-ins
    // directory.
    if (pluginsDir.IsEmpty() || name.IsEmpty() || name.Find(L'/') >= 0 || name.Find(L'\\') >= 0 ||
        name == L"." || name == L"..") {
        return false;
    }
    const CString folder = pluginsDir + name;
    if (!CFileToolkit::DirectoryExist(folder)) {
        return false;
    }
    if (pluginPath) {
        *pluginPath = folder + L"/";
    }
    return true;
}

CString CConfigToolkit::GetSysAssistDir() {
    return CModelSettings::GetAssistDir();
}

} // namespace bill::toolkit
