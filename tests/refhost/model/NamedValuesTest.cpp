// The value store of the model: setting, replacing and removing pairs keeps what a plain list of
// pairs keeps, however the texts are laid out in its one buffer.
#include "refhost/model/CNamedValues.h"

#include <gtest/gtest.h>
#include <random>
#include <utility>
#include <vector>

namespace {

using refhost::model::CNamedValues;
using refhost::model::CValueArena;
using Pairs = std::vector<std::pair<CString, CString>>;

Pairs Contents(const CNamedValues& values) {
    Pairs pairs;
    for (int i = 0; i < values.GetCount(); ++i) {
        pairs.emplace_back(values.NameAt(i), values.ValueAt(i));
    }
    return pairs;
}

// The plain way: insertion order, a set name changes in place.
void Set(Pairs& pairs, const CString& name, const CString& value) {
    for (auto& pair : pairs) {
        if (pair.first == name) {
            pair.second = value;
            return;
        }
    }
    pairs.emplace_back(name, value);
}

TEST(NamedValuesTest, SetsReplacesAndRemovesAsAListOfPairsDoes) {
    const CString names[] = {L"dm", L"mc", L"是否已转换", L"录入次数", L"l", L"x"};
    const CString texts[] = {L"",
                             L"1",
                             L"1.50",
                             L"手动录入",
                             L"未录入",
                             L"a\x00e9z",
                             L"一段很长很长的文字，比原来的值长得多"};
    std::mt19937 random(19);
    CNamedValues values;
    Pairs expected;
    for (int step = 0; step < 2000; ++step) {
        const CString& name = names[random() % std::size(names)];
        if (random() % 5 == 0) {
            const bool had =
                std::erase_if(expected, [&](const auto& p) { return p.first == name; });
            ASSERT_EQ(values.Remove(name), had);
        } else {
            const CString& text = texts[random() % std::size(texts)];
            values.Set(name, text);
            Set(expected, name, text);
        }
        ASSERT_EQ(Contents(values), expected) << "step " << step;
        ASSERT_EQ(values.Get(name, L"none"), values.Has(name) ? values.Get(name) : L"none");
        const CNamedValues copy = values;
        ASSERT_TRUE(copy == values);
    }
}

TEST(NamedValuesTest, ExtrasFollowTheirNameAndGoWithIt) {
    CNamedValues values;
    values.Set(L"录入次数", L"1");
    values.SetExtras("录入次数", {{"by", "hand"}});
    ASSERT_NE(values.Extras("录入次数"), nullptr);
    EXPECT_EQ(values.Extras("录入次数")->front().second, "hand");
    CNamedValues other = values;
    other.SetExtras("录入次数", {{"by", "tool"}});
    EXPECT_FALSE(other == values);
    values.Remove(L"录入次数");
    EXPECT_EQ(values.Extras("录入次数"), nullptr);
    EXPECT_EQ(values.GetCount(), 0);
}

// Stores read share their arena's memory: a moved store keeps it alive after the reader lets go,
// a copy has bytes of its own, and a store that changes takes its own copy, leaving the others
// as read.
TEST(NamedValuesTest, StoresFromAnArenaOutliveTheReadAndChangeAlone) {
    CValueArena* arena = CValueArena::Make();
    const std::vector<std::pair<std::string_view, std::string_view>> pairs{
        {"名称", "人工挖基坑土方"}, {"l", "186.40"}};
    CNamedValues read;
    read.AssignUtf8(pairs, arena);
    CNamedValues copy = read;
    CNamedValues moved = std::move(read);
    CNamedValues assigned;
    assigned = copy;
    arena->Release();

    copy.Set(L"l", L"1");
    assigned.Remove(L"名称");
    EXPECT_EQ(moved.Get(L"名称"), L"人工挖基坑土方");
    EXPECT_EQ(moved.Get(L"l"), L"186.40");
    EXPECT_EQ(copy.Get(L"l"), L"1");
    EXPECT_EQ(copy.Get(L"名称"), L"人工挖基坑土方");
    EXPECT_FALSE(assigned.Has(L"名称"));
    EXPECT_EQ(assigned.Get(L"l"), L"186.40");
    moved = copy;
    EXPECT_EQ(moved.Get(L"l"), L"1");
    EXPECT_EQ(read.GetCount(), 0);
}

// Stores of a scanned file point into its text, which their arena keeps; a change copies the
// store out, and the text's bytes after each value (a quote in the file) become its NUL.
TEST(NamedValuesTest, StoresSharingTheFileTextKeepItAndCopyOutOnAChange) {
    CValueArena* arena = CValueArena::Make();
    arena->Text() = "<e a=\"186.40\" b=\"\" c=\"人工\"/>";
    const std::string_view text = arena->Text();
    const std::vector<std::pair<std::string_view, std::string_view>> pairs{
        {text.substr(3, 1), text.substr(6, 6)},
        {text.substr(14, 1), text.substr(17, 0)},
        {text.substr(19, 1), text.substr(22, 6)}};
    CNamedValues shared;
    shared.ShareUtf8(pairs, arena);
    CNamedValues copy = shared;
    arena->Release();

    std::string_view value;
    ASSERT_TRUE(shared.FindUtf8("a", value));
    EXPECT_EQ(value, "186.40");
    EXPECT_EQ(value.data()[value.size()], '\0');
    ASSERT_TRUE(shared.FindUtf8("b", value));
    EXPECT_EQ(value, "");
    EXPECT_EQ(value.data()[0], '\0');
    EXPECT_EQ(shared.Get(L"c"), L"人工");
    copy.Set(L"b", L"1");
    copy.Set(L"d", L"new");
    EXPECT_EQ(Contents(copy),
              (Pairs{{L"a", L"186.40"}, {L"b", L"1"}, {L"c", L"人工"}, {L"d", L"new"}}));
    EXPECT_EQ(Contents(shared), (Pairs{{L"a", L"186.40"}, {L"b", L""}, {L"c", L"人工"}}));
}

} // namespace

// A wide name finds what its UTF-8 names, without the store converting it: short and long
// names, characters of every UTF-8 length, and the ones ToUtf8 replaces.
TEST(NamedValuesTest, WideNamesFindTheirUtf8) {
    const CString names[] = {L"code",
                             L"",
                             L"是否已转换",
                             L"a\x00e9z",
                             L"x\U0001F600y",
                             CString(L'长', 40),
                             CString(L'\xD800', 1) + L"z",
                             CString(L"n\0m", 3)};
    for (const CString& name : names) {
        CNamedValues values;
        values.SetUtf8("other", "0");
        values.SetUtf8(name.ToUtf8(), "1");
        EXPECT_TRUE(values.Has(name)) << name.ToUtf8();
        EXPECT_EQ(values.Get(name), L"1") << name.ToUtf8();
        CString found;
        EXPECT_TRUE(values.Find(name.GetString(), found) ||
                    name.view().find(L'\0') != std::wstring_view::npos);
        values.Set(name, L"2");
        EXPECT_EQ(values.GetCount(), 2);
        EXPECT_EQ(values.ValueUtf8At(1), "2");
        EXPECT_TRUE(values.Remove(name));
        EXPECT_FALSE(values.Has(name));
        EXPECT_EQ(values.Get(name, L"none"), L"none");
    }
}

// Taking a pair out of a store that points into a file's text leaves the text and every other
// store as they were.
TEST(NamedValuesTest, RemovingFromASharedStoreKeepsTheOthers) {
    CValueArena* arena = CValueArena::Make();
    arena->Text() = "<e a=\"1\" b=\"22\" c=\"333\"/>";
    const std::string_view text = arena->Text();
    const std::vector<std::pair<std::string_view, std::string_view>> pairs{
        {text.substr(3, 1), text.substr(6, 1)},
        {text.substr(9, 1), text.substr(12, 2)},
        {text.substr(16, 1), text.substr(19, 3)}};
    CNamedValues shared;
    shared.ShareUtf8(pairs, arena);
    CNamedValues other;
    other.ShareUtf8(pairs, arena);
    arena->Release();

    EXPECT_TRUE(shared.Remove(L"b"));
    EXPECT_FALSE(shared.Remove(L"b"));
    EXPECT_EQ(Contents(shared), (Pairs{{L"a", L"1"}, {L"c", L"333"}}));
    EXPECT_TRUE(shared.Remove(L"a"));
    EXPECT_TRUE(shared.Remove(L"c"));
    EXPECT_EQ(shared.GetCount(), 0);
    shared.Set(L"d", L"4");
    EXPECT_EQ(Contents(shared), (Pairs{{L"d", L"4"}}));
    EXPECT_EQ(Contents(other), (Pairs{{L"a", L"1"}, {L"b", L"22"}, {L"c", L"333"}}));
}
