// Running the headless browser on a report page.
#include "PageRendering.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Takes a screenshot of a report page by running chromium as a child process and waiting for it.
// RenderPage makes a temporary profile folder, builds the argument list, starts the browser with
// its output discarded, and removes the folder before it judges the result.
extern char** environ;

namespace refhost::qxhost {

namespace {

constexpr char kBrowser[] = "chromium";
constexpr char kPageSize[] = "--window-size=794,1123";

} // namespace

bool RenderPage(const std::filesystem::path& page, const std::filesystem::path& png,
                std::string& error) {
    namespace fs = std::filesystem;
    std::string profile = (fs::temp_directory_path() / "qxhost-browser-XXXXXX").string();
    // mkdtemp replaces the X characters in the string itself, so from here on profile holds the
    // real folder name.
    if (!::mkdtemp(profile.data())) {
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
                                      "--user-data-dir=" + profile,
                                      kPageSize,
                                      "--screenshot=" + fs::absolute(png).string()};
    if (::geteuid() == 0) {
        words.push_back("--no-sandbox");
    }
    words.push_back("file://" + fs::absolute(page).string());
    std::vector<char*> argv;
    for (std::string& word : words) {
        // The pointers lead into the strings of words, so words must be complete before this loop
        // and stay unchanged until the browser has started.
        argv.push_back(word.data());
    }
    // posix_spawnp finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    // The browser's own chatter goes nowhere.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, kBrowser, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    // The wait also keeps the profile folder in place until the browser has ended.
    const bool ran = spawned == 0 && ::waitpid(child, &status, 0) == child;
    std::error_code ignored;
    // A failed cleanup does not change the result.
    fs::remove_all(profile, ignored);
    if (!ran) {
        error = std::string(kBrowser) + " is not installed (scripts/bootstrap installs it)";
        return false;
    }
    // A normal end with exit code 0 is not enough; the picture must exist too.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !fs::exists(png)) {
        error = std::string(kBrowser) + " did not render " + page.string();
        return false;
    }
    return true;
}

} // namespace refhost::qxhost
