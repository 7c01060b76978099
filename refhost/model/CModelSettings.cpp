// The assistant-data and plug-ins directories.
#include "refhost/model/CModelSettings.h"

#include "refhost/platform/Processes.h"

#include <cstdlib>
#include <optional>

namespace refhost::model {
namespace {

// Keeps two directories in function-local statics and falls back to the environment at the time of
// each read. A setter's value wins even when it is empty, because an engaged optional is what
// counts, until Reset disengages both.
std::optional<CString>& AssistDir() {
    static std::optional<CString> directory;
    return directory;
}

std::optional<CString>& PluginsDir() {
    static std::optional<CString> directory;
    return directory;
}

CString WithSeparator(CString directory) {
    // An empty path stays empty, since adding a separator would turn it into the root. "data"
    // becomes "data/", and a path ending in either separator is kept.
    if (!directory.IsEmpty() && directory[directory.GetLength() - 1] != L'/' &&
        directory[directory.GetLength() - 1] != L'\\') {
        directory += L'/';
    }
    return directory;
}

CString FromEnvironment(const char* name) {
    const std::optional<std::string> value = refhost::platform::EnvironmentValue(name);
    return value ? CString::FromUtf8(*value) : CString();
}

} // namespace

void CModelSettings::SetAssistDir(const CString& directory) {
    AssistDir() = WithSeparator(directory);
}

CString CModelSettings::GetAssistDir() {
    return AssistDir() ? *AssistDir() : WithSeparator(FromEnvironment("QXHOST_ASSIST_DIR"));
}

void CModelSettings::SetPluginsDir(const CString& directory) {
    PluginsDir() = WithSeparator(directory);
}

CString CModelSettings::GetPluginsDir() {
    return PluginsDir() ? *PluginsDir() : WithSeparator(FromEnvironment("QXHOST_PLUGINS_DIR"));
}

void CModelSettings::Reset() {
    AssistDir().reset();
    PluginsDir().reset();
}

} // namespace refhost::model
