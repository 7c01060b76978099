// The program's directories and the settings the model's toolkits read.
#include "HostPaths.h"

#include "orvane/CString.h"
#include "refhost/model/CModelSettings.h"
#include "refhost/orvane/HostLog.h"

#include <cstdlib>
#include <system_error>
#include <unistd.h>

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

std::string g_logDirectory;

} // namespace

std::filesystem::path ExamplesDirectory() {
    return QX_EXAMPLES_DIR;
}

void ChooseLogDirectory(const std::string& folder) {
    g_logDirectory = folder;
}

const std::string& ChosenLogDirectory() {
    return g_logDirectory;
}

CLogFolder::CLogFolder() {
    if (!g_logDirectory.empty()) {
        orvane::commkit::SetLogFolder(CString::FromUtf8(g_logDirectory));
        return;
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "qxhost-log-XXXXXX").string();
    if (::mkdtemp(pattern.data())) {
        m_temporary = pattern;
        orvane::commkit::SetLogFolder(CString::FromUtf8(pattern));
    }
}

CLogFolder::~CLogFolder() {
    orvane::commkit::SetLogFolder(CString());
    if (!m_temporary.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(m_temporary, ignored);
    }
}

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
