// Running the headless browser on a report page.
#include "PageRendering.h"

#include "refhost/platform/Files.h"
#include "refhost/platform/Paths.h"
#include "refhost/platform/Processes.h"

#include <vector>

namespace refhost::qxhost {

namespace {

constexpr char kBrowser[] = "chromium";
constexpr char kPageSize[] = "--window-size=794,1123";

} // namespace

bool RenderPage(const std::filesystem::path& page, const std::filesystem::path& png,
                std::string& error) {
    namespace fs = std::filesystem;
    const fs::path profile = platform::MakeTemporaryFolder("qxhost-browser-");
    if (profile.empty()) {
        error = "cannot make a browser profile folder";
        return false;
    }
    std::vector<std::string> words = {kBrowser,
                                      "--headless",
                                      "--disable-gpu",
                                      "--no-first-run",
                                      "--disable-background-networking",
                                      "--disable-component-update",
                                      "--disable-sync",
                                      "--hide-scrollbars",
                                      "--user-data-dir=" + platform::Utf8FromPath(profile),
                                      kPageSize,
                                      "--screenshot=" + platform::Utf8FromPath(fs::absolute(png))};
    if (platform::RunsAsAdministrator()) {
        words.push_back("--no-sandbox");
    }
    const std::string where = platform::GenericUtf8(fs::absolute(page));
    words.push_back((where.starts_with('/') ? "file://" : "file:///") + where);
    // The browser's own chatter goes nowhere.
    const int status = platform::RunDiscardingOutput(words);
    std::error_code ignored;
    fs::remove_all(profile, ignored);
    if (status < 0) {
        error = std::string(kBrowser) + " is not installed (scripts/bootstrap installs it)";
        return false;
    }
    if (status != 0 || !fs::exists(png)) {
        error = std::string(kBrowser) + " did not render " + platform::Utf8FromPath(page);
        return false;
    }
    return true;
}

} // namespace refhost::qxhost
