// The program's directories and the settings the model's toolkits read.
#include "HostPaths.h"

#include "orvane/CString.h"
#include "refhost/model/CModelSettings.h"

#include <cstdlib>
#include <system_error>

namespace refhost::qxhost {

namespace {

constexpr char kPluginLibraryName[] = "libQxBillGsQuantityInput.so";

std::string WithSeparator(std::string directory) {
    if (!directory.empty() && directory.back() != '/') {
        directory += '/';
    }
    return directory;
}

std::string Chosen(const std::string& option, const char* variable, const std::string& fallback) {
    if (!option.empty()) {
        return option;
    }
    const char* value = std::getenv(variable);
    return value && *value ? std::string(value) : fallback;
}

} // namespace

std::filesystem::path ProgramDirectory() {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path() : self.parent_path();
}

std::filesystem::path DefaultPluginLibrary() {
    return ProgramDirectory() / kPluginLibraryName;
}

void ApplyHostDirectories(const std::string& assistDir, const std::string& pluginsDir) {
    using refhost::model::CModelSettings;
    const std::string assist = Chosen(assistDir, "QXHOST_ASSIST_DIR", QX_BUNDLED_ASSIST_DIR);
    const std::string plugins =
        Chosen(pluginsDir, "QXHOST_PLUGINS_DIR", (ProgramDirectory() / "plugins").string());
    CModelSettings::SetAssistDir(CString::FromUtf8(WithSeparator(assist)));
    CModelSettings::SetPluginsDir(CString::FromUtf8(WithSeparator(plugins)));
}

} // namespace refhost::qxhost
