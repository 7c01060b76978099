// The UTF-16 text step: byte-order mark, CRLF, surrogates, and refusal of invalid UTF-8.
#include "refhost/tools/rc/Utf16Text.h"

#include "refhost/platform/Processes.h"
#include "refhost/tools/rc/CScriptError.h"
#include "refhost/vendrel/resources/CResourceModule.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using refhost::tools::Utf8ToUtf16LeCrlf;

// Checks the encoder that turns UTF-8 text into UTF-16LE bytes and the decoder that reads such
// bytes back. The encoder takes a file name next to the text and reports bad input by throwing an
// error that starts with that name and the line. The decoder does not throw here: it returns an
// empty result and fills the error string it was given.
TEST(Utf16TextTest, WritesBomAndTurnsEveryLineEndIntoOneCrlf) {
    const auto bytes = Utf8ToUtf16LeCrlf("a\nb\r\n", "x.xml");
    // The lone \n gains a \r while the existing \r\n stays one pair, so five characters become 14
    // bytes with the mark and the line ends.
    const std::vector<unsigned char> expected = {0xFF, 0xFE, 'a', 0,    '\r', 0,    '\n',
                                                 0,    'b',  0,   '\r', 0,    '\n', 0};
    EXPECT_EQ(bytes, expected);
}

TEST(Utf16TextTest, DropsAUtf8BomAndRoundTripsThroughTheReader) {
    const std::string text =
        "\xEF\xBB\xBF<vendrol>项目特征值套取(&amp;Q) \xF0\x9F\x98\x80</vendrol>";
    const auto bytes = Utf8ToUtf16LeCrlf(text, "x.xml");
    const auto decoded = refhost::resources::DecodeUtf16LeWithBom(bytes);
    ASSERT_TRUE(decoded);
    // The first three bytes are the UTF-8 mark, which must not survive as a character.
    EXPECT_EQ(*decoded, CString::FromUtf8(text.substr(3)));
}

TEST(Utf16TextTest, RefusesInvalidUtf8WithItsLine) {
    try {
        Utf8ToUtf16LeCrlf("ok\nok\nbad \xFF here\n", "m.xml");
        FAIL() << "accepted";
    } catch (const refhost::tools::CScriptError& error) {
        EXPECT_STREQ(error.what(), "m.xml:3: invalid UTF-8");
    }
}

TEST(Utf16TextTest, ReaderRefusesTextWithoutMarkOrWithBrokenPairs) {
    std::string error;
    const std::vector<unsigned char> noMark = {'a', 0};
    EXPECT_FALSE(refhost::resources::DecodeUtf16LeWithBom(noMark, &error));
    EXPECT_EQ(error, "text is not UTF-16LE with a byte-order mark");
    const std::vector<unsigned char> lonelyHigh = {0xFF, 0xFE, 0x3D, 0xD8, 'a', 0};
    EXPECT_FALSE(refhost::resources::DecodeUtf16LeWithBom(lonelyHigh, &error));
    EXPECT_EQ(error, "UTF-16 text has an unpaired high surrogate");
    const std::vector<unsigned char> odd = {0xFF, 0xFE, 'a'};
    EXPECT_FALSE(refhost::resources::DecodeUtf16LeWithBom(odd, &error));
    EXPECT_EQ(error, "UTF-16 text has an odd number of bytes");
    const std::vector<unsigned char> lonelyLow = {0xFF, 0xFE, 'a', 0, 0x00, 0xDC};
    EXPECT_FALSE(refhost::resources::DecodeUtf16LeWithBom(lonelyLow, &error));
    EXPECT_EQ(error, "UTF-16 text has an unpaired low surrogate");
    const std::vector<unsigned char> cutPair = {0xFF, 0xFE, 'a', 0, 0x40, 0xD8};
    EXPECT_FALSE(refhost::resources::DecodeUtf16LeWithBom(cutPair, &error));
    EXPECT_EQ(error, "UTF-16 text ends inside a surrogate pair");
}

} // namespace

// Through the program, as the build runs it: the text converted, or the file and line of what
// stops it on standard error and a failing status.
TEST(Utf16TextTest, ProgramConvertsOrSaysWhyNot) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("qxutf16_cli_" + std::to_string(::getpid()));
    fs::create_directories(dir / "folder.xml");
    std::ofstream(dir / "good.xml", std::ios::binary) << "a\nb";
    std::ofstream(dir / "bad.xml", std::ios::binary) << "ok\n\xFF\n";
    const std::string in = dir.string() + "/";
    const struct {
        std::string arguments;
        int status;
        std::string error;
    } cases[] = {
        {in + "good.xml " + in + "out.xml", 0, ""},
        {in + "bad.xml " + in + "out.xml", 1, in + "bad.xml:2: invalid UTF-8\n"},
        {in + "none.xml " + in + "out.xml", 1, in + "none.xml:0: the file does not exist\n"},
        {in + "folder.xml " + in + "out.xml", 1,
         in + "folder.xml:0: the file is not a regular file\n"},
        {in + "good.xml " + in + "folder.xml", 1, "qxutf16: cannot write " + in + "folder.xml\n"},
        {in + "good.xml", 2, "usage: qxutf16 INPUT OUTPUT\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        fs::remove(dir / "out.xml");
        const std::string command =
            std::string(QX_TEST_BIN_DIR) + "/qxutf16 " + c.arguments + " 2>" + in + "err.txt";
        const int status = refhost::platform::ExitStatusOfSystem(std::system(command.c_str()));
        ASSERT_NE(status, -1);
        EXPECT_EQ(status, c.status);
        std::ifstream err(dir / "err.txt");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(err), {}), c.error);
        EXPECT_EQ(fs::exists(dir / "out.xml"), c.status == 0);
    }
    const std::vector<unsigned char> expected = {0xFF, 0xFE, 'a', 0, '\r', 0, '\n', 0, 'b', 0};
    ASSERT_EQ(
        std::system((std::string(QX_TEST_BIN_DIR) + "/qxutf16 " + in + "good.xml " + in + "out.xml")
                        .c_str()),
        0);
    std::ifstream converted(dir / "out.xml", std::ios::binary);
    EXPECT_EQ(std::vector<unsigned char>(std::istreambuf_iterator<char>(converted), {}), expected);
    fs::remove_all(dir);
}
