// The installed tree as a user gets it from `cmake --install`: moved elsewhere, it still runs.
#include "QxhostRun.h"

using namespace qxhosttest;

namespace {

std::string Output(const std::string& command) {
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::size_t read = std::fread(buffer, 1, sizeof buffer, pipe)) {
            output.append(buffer, read);
        }
        ::pclose(pipe);
    }
    return output;
}

TEST(QxhostInstallTest, AnInstalledTreeMovedElsewhereRunsTheDemo) {
    TempDir place;
    const std::filesystem::path installed = place.Path("installed");
    const std::filesystem::path moved = place.Path("moved");
    ASSERT_EQ(std::system(("'" + std::string(QX_CMAKE_COMMAND) +
                           "' --install '" QX_BINARY_DIR "' --prefix '" + installed.string() +
                           "' >/dev/null")
                              .c_str()),
              0);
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
        const std::string dynamic = Output("readelf -d '" + (moved / binary).string() + "'");
        EXPECT_TRUE(Has(dynamic, "$ORIGIN")) << dynamic;
        EXPECT_FALSE(Has(dynamic, QX_BINARY_DIR)) << dynamic;
    }
    // Nor into the sources: the samples are found relative to the program.
    const std::string constants =
        Output("readelf -p .rodata '" + (moved / "bin/qxhost").string() + "' 2>/dev/null");
    EXPECT_FALSE(Has(constants, QX_SOURCE_DIR "/examples"));
    const std::string run = "cd '" + place.Path("").string() + "' && LANG=C '" +
                            (moved / "bin/qxhost").string() + "' demo --keep work 2>&1";
    const std::string demo = Output(run + "; echo \"status $?\"");
    EXPECT_TRUE(Has(demo, "== 11. Reopened")) << demo;
    EXPECT_TRUE(demo.ends_with("status 0\n")) << demo;
    EXPECT_TRUE(std::filesystem::exists(place.Path("work/substation-bill.tqd9")));
}

} // namespace
