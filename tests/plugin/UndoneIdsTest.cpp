// The undone ids of "资源录入撤销": split in one pass into the words CountWord and ReadWord give.
#include "UndoneIds.h"

#include "orvane/CStringToolkit.h"

#include <gtest/gtest.h>
#include <random>

namespace {

using orvane::commkit::CStringToolkit;

// The words 0 through CountWord that ReadWord reads, empty ones dropped: the plain way.
std::vector<CString> ByReadWord(const CString& text) {
    std::vector<CString> words;
    for (int i = 0; i <= CStringToolkit::CountWord(text, L';'); ++i) {
        CString word = CStringToolkit::ReadWord(text, i, L';');
        if (!word.IsEmpty()) {
            words.push_back(word);
        }
    }
    return words;
}

TEST(UndoneIdsTest, GivesTheWordsOfCountWordAndReadWord) {
    // Separators alone, leading, trailing and doubled must yield no empty ids. The twenty-digit id
    // exceeds a signed 64-bit integer, so it can only pass as text, and blanks around a word must
    // come out just as ReadWord gives them.
    const wchar_t* const texts[] = {
        L"",
        L";",
        L";;",
        L"1001",
        L"1001;",
        L";1001",
        L"1001;1002",
        L"1001;;1002",
        L";1001;;1002;",
        L";;a;;;b;;",
        L"12345678901234567890;7",
        L" 1 ; 2 ",
        L"编码;名称;",
    };
    for (const wchar_t* text : texts) {
        SCOPED_TRACE(CString(text).ToUtf8());
        EXPECT_EQ(SplitUndoneIds(text), ByReadWord(text));
    }
}

TEST(UndoneIdsTest, GeneratedTextsOfEmptyAndFilledWordsSplitAlike) {
    // The fixed seed repeats the same 500 texts on each run, so a failure can be reproduced.
    std::mt19937 random(19);
    // The separator fills two of the six places, so about a third of the characters split and
    // empty words are frequent.
    const wchar_t alphabet[] = {L';', L';', L'1', L'2', L'x', L' '};
    for (int round = 0; round < 500; ++round) {
        std::wstring text;
        const int length = static_cast<int>(random() % 40);
        for (int i = 0; i < length; ++i) {
            text += alphabet[random() % std::size(alphabet)];
        }
        SCOPED_TRACE(CString(text).ToUtf8());
        ASSERT_EQ(SplitUndoneIds(text), ByReadWord(text));
    }
}

} // namespace
