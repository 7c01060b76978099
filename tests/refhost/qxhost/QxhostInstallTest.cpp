// The installed tree as a user gets it from `cmake --install`: moved elsewhere, it still runs.
#include "QxhostRun.h"

using namespace qxhosttest;

namespace {

TEST(QxhostInstallTest, AnInstalledTreeMovedElsewhereRunsTheDemo) {
    TempDir place;
    const std::filesystem::path installed = place.Path("installed");
    const std::filesystem::path moved = place.Path("moved");
    // The source and build paths are string literals joined by the preprocessor's macros, while
    // the prefix is known only at run time. Quotes around each path keep one with spaces together
    // in the shell.
    ASSERT_EQ(std::system(("'" + std::string(QX_CMAKE_COMMAND) +
                           "' --install '" QX_BINARY_DIR "' --prefix '" + installed.string() +
                           "' >/dev/null")
                              .c_str()),
              0);
    // After the rename the install prefix no longer exists, so anything that still relies on it by
    // absolute path fails in the steps below. Both names lie in one temporary folder, so a plain
    // rename is enough.
    std::filesystem::rename(installed, moved);
    for (const char* file :
         {"bin/qxhost", "lib/qxhost/libQxBillGsQuantityInput.so", "lib/qxhost/libvendrel.so",
          "share/qxhost/examples/substation-bill.tqd9", "share/qxhost/examples/scripts/demo.qxs",
          "share/doc/qxhost/user-guide.md", "share/doc/qxhost/README.md"}) {
        SCOPED_TRACE(file);
        EXPECT_TRUE(std::filesystem::is_regular_file(moved / file));
    }
    // Nothing points back into the build folder.
    for (const char* binary : {"bin/qxhost", "lib/qxhost/libQxBillGsQuantityInput.so"}) {
        SCOPED_TRACE(binary);
        // The dynamic section holds the library search path. The loader replaces $ORIGIN with the
        // folder of the binary itself, which lets the tree find its libraries wherever it stands.
        const std::string dynamic = CommandOutput("readelf -d '" + (moved / binary).string() + "'");
        EXPECT_TRUE(Has(dynamic, "$ORIGIN")) << dynamic;
        EXPECT_FALSE(Has(dynamic, QX_BINARY_DIR)) << dynamic;
    }
    // Nor into the sources: the samples are found relative to the program.
    const std::string constants =
        CommandOutput("readelf -p .rodata '" + (moved / "bin/qxhost").string() + "' 2>/dev/null");
    EXPECT_FALSE(Has(constants, QX_SOURCE_DIR "/examples"));
    // Running from the temporary folder makes the relative "work" land there, where the last check
    // looks for it.
    const std::string run = "cd '" + place.Path("").string() + "' && LANG=C '" +
                            (moved / "bin/qxhost").string() + "' demo --keep work 2>&1";
    // CommandOutput() hands back text, so the shell prints the exit status as a last line, and
    // ends_with() checks the status and that nothing follows it.
    const std::string demo = CommandOutput(run + "; echo \"status $?\"");
    EXPECT_TRUE(Has(demo, "== 11. Reopened")) << demo;
    EXPECT_TRUE(demo.ends_with("status 0\n")) << demo;
    EXPECT_TRUE(std::filesystem::exists(place.Path("work/substation-bill.tqd9")));
}

} // namespace
