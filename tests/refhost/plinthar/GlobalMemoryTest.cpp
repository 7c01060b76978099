// Clipboard formats and global memory blocks, as drag payloads use them.
#include "plinthar/listctrl/OleDragDrop.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

// Formats are keyed by name: a second registration of the same text must return the first number,
// which is how both ends of a drag arrive at one format.
TEST(ClipboardFormatTest, SameNameGivesSameNumber) {
    const unsigned int first = RegisterClipboardFormatW(L"QX_DRAG_RESOURCEINPUT");
    const unsigned int other = RegisterClipboardFormatW(L"QX_TEST_OTHER_FORMAT");
    EXPECT_GE(first, 0xC000u);
    EXPECT_GE(other, 0xC000u);
    EXPECT_NE(first, other);
    EXPECT_EQ(RegisterClipboardFormatW(L"QX_DRAG_RESOURCEINPUT"), first);
    EXPECT_NE(RegisterClipboardFormatW(L"qx_drag_resourceinput"), first);
    // 0 means failure and cannot be mistaken for a format, as the numbers above start at 0xC000.
    EXPECT_EQ(RegisterClipboardFormatW(L""), 0u);
    EXPECT_EQ(RegisterClipboardFormatW(nullptr), 0u);
}

TEST(GlobalMemoryTest, BlockHoldsBytesUntilFreed) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 4);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GlobalSize(block), 4u);
    auto* bytes = static_cast<unsigned char*>(GlobalLock(block));
    ASSERT_NE(bytes, nullptr);
    // The OR is 0 only if all four bytes are 0, so a new block must come zero-filled even without
    // GMEM_ZEROINIT.
    EXPECT_EQ(bytes[0] | bytes[1] | bytes[2] | bytes[3], 0);
    const std::int32_t value = 4711;
    std::memcpy(bytes, &value, sizeof value);
    // False is the good result here: the only lock is gone, so the count fell to zero.
    EXPECT_FALSE(GlobalUnlock(block));
    std::int32_t read = 0;
    std::memcpy(&read, GlobalLock(block), sizeof read);
    GlobalUnlock(block);
    EXPECT_EQ(read, 4711);

    STGMEDIUM medium;
    medium.tymed = TYMED_HGLOBAL;
    medium.hGlobal = block;
    // This frees the block and nulls the member, but the local `block` keeps the old handle value
    // for the calls below.
    ReleaseStgMedium(&medium);
    EXPECT_EQ(medium.hGlobal, nullptr);
    // The freed handle is no block any more: every call fails without touching memory.
    EXPECT_EQ(GlobalLock(block), nullptr);
    EXPECT_EQ(GlobalSize(block), 0u);
    EXPECT_FALSE(GlobalUnlock(block));
    // GlobalFree returns null on success and the handle itself on failure, so getting `block` back
    // means the second free was refused.
    EXPECT_EQ(GlobalFree(block), block);
}

TEST(GlobalMemoryTest, EmptyBlocksAreRefused) {
    EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, 0), nullptr);
    EXPECT_EQ(GlobalLock(nullptr), nullptr);
}

} // namespace
