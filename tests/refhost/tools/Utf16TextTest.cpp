// The UTF-16 text step: byte-order mark, CRLF, surrogates, and refusal of invalid UTF-8.
#include "refhost/tools/rc/Utf16Text.h"

#include "refhost/tools/rc/CScriptError.h"
#include "refhost/vendrel/resources/CResourceModule.h"

#include <gtest/gtest.h>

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
    // Bytes 3D D8 are the unit D83D, a high surrogate, and 'a' cannot complete the pair.
    const std::vector<unsigned char> lonelyHigh = {0xFF, 0xFE, 0x3D, 0xD8, 'a', 0};
    EXPECT_FALSE(refhost::resources::DecodeUtf16LeWithBom(lonelyHigh, &error));
    EXPECT_EQ(error, "UTF-16 text has an unpaired high surrogate");
    const std::vector<unsigned char> odd = {0xFF, 0xFE, 'a'};
    EXPECT_FALSE(refhost::resources::DecodeUtf16LeWithBom(odd, &error));
    EXPECT_EQ(error, "UTF-16 text has an odd number of bytes");
}

} // namespace
