// The installed tree as a user gets it from `cmake --install --strip`: moved elsewhere, it still
// runs; the program is stripped, with its manual page and bash completion beside it.
#include "QxhostRun.h"

using namespace qxhosttest;

namespace {

TEST(QxhostInstallTest, AnInstalledTreeMovedElsewhereRunsTheDemo) {
    TempDir place;
    const std::filesystem::path installed = place.Path("installed");
    const std::filesystem::path moved = place.Path("moved");
    ASSERT_EQ(std::system(("'" + std::string(QX_CMAKE_COMMAND) +
                           "' --install '" QX_BINARY_DIR "' --strip --prefix '" +
                           installed.string() + "' >/dev/null")
                              .c_str()),
              0);
    std::filesystem::rename(installed, moved);
    for (const char* file :
         {"bin/qxhost", "lib/qxhost/libQxBillGsQuantityInput.so", "lib/qxhost/libvendrel.so",
          "share/qxhost/examples/substation-bill.tqd9", "share/qxhost/examples/scripts/demo.qxs",
          "share/doc/qxhost/user-guide.md", "share/doc/qxhost/README.md",
          "share/bash-completion/completions/qxhost"}) {
        SCOPED_TRACE(file);
        EXPECT_TRUE(std::filesystem::is_regular_file(moved / file));
    }
    if (std::filesystem::exists(QX_BINARY_DIR "/man/qxhost.1")) {
        const std::string manual = TempDir::Read(moved / "share/man/man1/qxhost.1");
        EXPECT_TRUE(Has(manual, "\\-\\-take\\-lock")) << manual;
        EXPECT_TRUE(Has(manual, "\\-\\-assist\\-dir\\fR DIR")) << manual;
    }
    const std::string sections =
        CommandOutput("readelf -S '" + (moved / "bin/qxhost").string() + "'");
    EXPECT_FALSE(Has(sections, ".symtab")) << sections;
    EXPECT_FALSE(Has(sections, ".debug_info")) << sections;
    // Nothing points back into the build folder.
    for (const char* binary : {"bin/qxhost", "lib/qxhost/libQxBillGsQuantityInput.so"}) {
        SCOPED_TRACE(binary);
        const std::string dynamic = CommandOutput("readelf -d '" + (moved / binary).string() + "'");
        EXPECT_TRUE(Has(dynamic, "$ORIGIN")) << dynamic;
        EXPECT_FALSE(Has(dynamic, QX_BINARY_DIR)) << dynamic;
    }
    // Nor into the sources: the samples are found relative to the program.
    const std::string constants =
        CommandOutput("readelf -p .rodata '" + (moved / "bin/qxhost").string() + "' 2>/dev/null");
    EXPECT_FALSE(Has(constants, QX_SOURCE_DIR "/examples"));
    const std::string run = "cd '" + place.Path("").string() + "' && LANG=C '" +
                            (moved / "bin/qxhost").string() + "' demo --keep work 2>&1";
    const std::string demo = CommandOutput(run + "; echo \"status $?\"");
    EXPECT_TRUE(Has(demo, "== 11. Reopened")) << demo;
    EXPECT_TRUE(demo.ends_with("status 0\n")) << demo;
    EXPECT_TRUE(std::filesystem::exists(place.Path("work/substation-bill.tqd9")));
}

// What bash offers after TAB, from the installed completion: commands, a command's options,
// folders where an option takes a folder.
TEST(QxhostInstallTest, BashCompletesCommandsOptionsAndFolders) {
    TempDir place;
    std::filesystem::create_directory(place.Path("assist-here"));
    TempDir::Write(place.Path("a-file"), "");
    const struct {
        const char* words;
        const char* offered;
    } cases[] = {
        {"qxhost o", "open"},
        {"qxhost --js", "--json"},
        {"qxhost open --scr", "--script"},
        {"qxhost serve --gone", "--gone-after"},
        {"qxhost --assist-dir a", "assist-here"},
        {"qxhost report --csv a", "assist-here"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words);
        const std::string script = "cd '" + place.Path("").string() + "' && bash -c 'source \"" +
                                   std::string(QX_SOURCE_DIR) +
                                   "/refhost/qxhost/install/qxhost.bash\"; COMP_WORDS=(" + c.words +
                                   "); COMP_CWORD=$((${#COMP_WORDS[@]}-1)); _qxhost; "
                                   "printf \"%s\\n\" \"${COMPREPLY[@]}\"'";
        const std::string offered = CommandOutput(script);
        EXPECT_EQ(offered, std::string(c.offered) + "\n");
    }
}

} // namespace
