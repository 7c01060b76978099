// The program's directories and the settings the model's toolkits read.
#include "HostPaths.h"

#include "CommandError.h"
#include "orvane/CBLog.h"
#include "orvane/CString.h"
#include "refhost/model/CModelSettings.h"
#include "refhost/orvane/HostLog.h"
#include "refhost/platform/Files.h"
#include "refhost/platform/Paths.h"
#include "refhost/platform/Processes.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace refhost::qxhost {

namespace {

#ifdef _WIN32
constexpr char kPluginLibraryName[] = "QxBillGsQuantityInput.dll";
#else
constexpr char kPluginLibraryName[] = "libQxBillGsQuantityInput.so";
#endif
// Where an installed tree keeps the plug-in and the samples, relative to the program's folder.
constexpr char kInstalledLibraries[] = "../lib/qxhost";
constexpr char kBundledExamples[] = "../share/qxhost/examples";

// An empty name stays empty, since adding the separator would turn it into the root folder "/".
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
    const std::optional<std::string> value = platform::EnvironmentValue(variable);
    return value && !value->empty() ? *value : fallback;
}

// The assistant-data files read after open, and what goes without them.
struct CAssistantFile {
    // The file's name inside kConfigFolder; `without` completes the log line after "does not
    // exist: ".
    const char* name;
    const char* without;
};
const CAssistantFile kLaterAssistantFiles[] = {
    {"录入未转换组件配置.xml", "the apportioning dialogs show no lists"},
    {"录入未转换组件排序配置.xml", "设置分摊量 orders the bill sub-items by base count only"},
    {"通用配置.xml", "the import dialog starts with its default price band"},
};
constexpr char kConfigFolder[] = "概算转清单配置";
constexpr int kAssistLogType = 0;

// Empty means no folder was chosen. CLogFolder reads this in its constructor, so
// ChooseLogDirectory has to run before that object is made.
std::string g_logDirectory;
std::string g_assistDirectory;

} // namespace

std::filesystem::path ExamplesDirectory() {
    // The ".." is resolved on the text alone: a program in /opt/q/bin gives
    // /opt/q/share/qxhost/examples.
    return (ProgramDirectory() / kBundledExamples).lexically_normal();
}

void ChooseLogDirectory(const std::string& folder) {
    namespace fs = std::filesystem;
    g_logDirectory.clear();
    if (folder.empty()) {
        return;
    }
    std::error_code error;
    const fs::path path = fs::absolute(platform::PathFromUtf8(folder), error);
    const auto status = fs::status(path, error);
    if (fs::exists(status) && !fs::is_directory(status)) {
        throw UsageError("--log-dir " + folder + " is not a folder");
    }
    if (!fs::exists(status) && !fs::create_directories(path, error)) {
        throw CCommandError("cannot make the log folder " + folder + ": " + error.message());
    }
    g_logDirectory = platform::Utf8FromPath(path);
}

const std::string& ChosenAssistDirectory() {
    return g_assistDirectory;
}

const std::string& ChosenLogDirectory() {
    return g_logDirectory;
}

CLogFolder::CLogFolder() {
    if (!g_logDirectory.empty()) {
        orvane::commkit::SetLogFolder(CString::FromUtf8(g_logDirectory));
        return;
    }
    const std::filesystem::path folder = platform::MakeTemporaryFolder("qxhost-log-");
    if (!folder.empty()) {
        m_temporary = folder;
        orvane::commkit::SetLogFolder(CString::FromUtf8(platform::Utf8FromPath(folder)));
    }
}

CLogFolder::~CLogFolder() {
    // The log is turned away from the folder before the folder is removed.
    orvane::commkit::SetLogFolder(CString());
    if (!m_temporary.empty()) {
        std::error_code ignored;
        // The overload with an error code is used because a destructor must not throw over a file
        // that cannot be removed.
        std::filesystem::remove_all(m_temporary, ignored);
    }
}

std::filesystem::path ProgramDirectory() {
    const std::filesystem::path self = platform::ProgramPath();
    return self.empty() ? std::filesystem::current_path() : self.parent_path();
}

std::filesystem::path DefaultPluginLibrary() {
    const std::filesystem::path beside = ProgramDirectory() / kPluginLibraryName;
    std::error_code error;
    if (std::filesystem::exists(beside, error)) {
        return beside;
    }
    // The installed path is returned without a check that it exists, so the caller has to deal
    // with a missing library.
    return (ProgramDirectory() / kInstalledLibraries / kPluginLibraryName).lexically_normal();
}

void ApplyHostDirectories(const std::string& assistDir, const std::string& pluginsDir) {
    using refhost::model::CModelSettings;
    g_assistDirectory = Chosen(assistDir, "QXHOST_ASSIST_DIR", "");
    const std::string assist = g_assistDirectory.empty()
                                   ? platform::Utf8FromPath(ExamplesDirectory() / "assist")
                                   : g_assistDirectory;
    const std::string plugins = Chosen(pluginsDir, "QXHOST_PLUGINS_DIR",
                                       platform::Utf8FromPath(ProgramDirectory() / "plugins"));
    CModelSettings::SetAssistDir(CString::FromUtf8(WithSeparator(assist)));
    CModelSettings::SetPluginsDir(CString::FromUtf8(WithSeparator(plugins)));
}

void UseWritableAssistCopy() {
    namespace fs = std::filesystem;
    const fs::path bundled = ExamplesDirectory() / "assist";
    // A folder chosen by option, environment or the demo's work folder is used as it is.
    if (!g_assistDirectory.empty() || refhost::model::CModelSettings::GetAssistDir().ToUtf8() !=
                                          WithSeparator(platform::Utf8FromPath(bundled))) {
        return;
    }
    const fs::path base = platform::UserConfigFolder();
    if (base.empty()) {
        return;
    }
    const fs::path copy = base / "qxhost" / "assist";
    std::error_code error;
    if (!fs::is_directory(copy, error)) {
        // Made beside and renamed into place, so a copy is whole or absent.
        const fs::path seed =
            copy.parent_path() / ("assist.~seed" + std::to_string(platform::ProcessId()));
        fs::create_directories(copy.parent_path(), error);
        if (!error) {
            fs::copy(bundled, seed, fs::copy_options::recursive, error);
        }
        if (!error) {
            fs::rename(seed, copy, error);
        }
        std::error_code ignored;
        fs::remove_all(seed, ignored);
        if (!fs::is_directory(copy, ignored)) {
            orvane::commkit::CBLog::WriteLog(
                kAssistLogType,
                CString::FromUtf8("cannot make the assistant-data folder " +
                                  platform::Utf8FromPath(copy) + " (" + error.message() +
                                  "): the bundled one is used, and written"));
            return;
        }
        orvane::commkit::CBLog::WriteLog(
            kAssistLogType,
            CString::FromUtf8("the assistant-data folder " + platform::Utf8FromPath(copy) +
                              " was made from " + platform::Utf8FromPath(bundled) +
                              "; settings are written there"));
    }
    refhost::model::CModelSettings::SetAssistDir(
        CString::FromUtf8(WithSeparator(platform::Utf8FromPath(copy))));
}

void LogMissingAssistantData() {
    namespace fs = std::filesystem;
    const std::string folder = refhost::model::CModelSettings::GetAssistDir().ToUtf8();
    std::error_code error;
    if (!fs::is_directory(platform::PathFromUtf8(folder), error)) {
        orvane::commkit::CBLog::WriteLog(
            kAssistLogType,
            CString::FromUtf8("the assistant-data folder " + folder + " does not exist"));
        return;
    }
    for (const CAssistantFile& file : kLaterAssistantFiles) {
        const fs::path path = platform::PathFromUtf8(folder) /
                              platform::PathFromUtf8(kConfigFolder) /
                              platform::PathFromUtf8(file.name);
        if (!fs::exists(path, error)) {
            orvane::commkit::CBLog::WriteLog(kAssistLogType,
                                             CString::FromUtf8(platform::Utf8FromPath(path) +
                                                               " does not exist: " + file.without));
        }
    }
}

std::string WithPlatformSeparators(std::string text) {
    if (std::filesystem::path::preferred_separator == '/') {
        std::replace(text.begin(), text.end(), '\\', '/');
    }
    return text;
}

} // namespace refhost::qxhost
