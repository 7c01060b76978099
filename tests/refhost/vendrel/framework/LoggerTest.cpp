// The host's loggers keep their recent lines with the logger's name and the level.
#include "vendrel/framework/Logger.h"

#include "refhost/vendrel/framework/LogRecords.h"

#include <gtest/gtest.h>

namespace {

using sof::framework::LoggerFactory;

// Checks that loggers handed out by name write to one common record list. GetLogRecords without a
// name returns the lines of all loggers in the order they were written, and with a name only those
// of that logger. The list outlives a single test, so the tests that read it clear it first.
TEST(LoggerTest, KeepsEveryLineWithNameAndLevelInOrder) {
    refhost::ClearLogRecords();
    LoggerFactory::getLogger(L"A").log(3, L"first");
    LoggerFactory::getLogger(L"B").log(1, L"second");
    LoggerFactory::getLogger(L"A").log(2, L"third");
    const auto records = refhost::GetLogRecords();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].logger, L"A");
    EXPECT_EQ(records[0].level, 3);
    EXPECT_EQ(records[1].logger, L"B");
    EXPECT_EQ(records[1].message, L"second");
    ASSERT_EQ(refhost::GetLogRecords(L"A").size(), 2u);
    EXPECT_EQ(refhost::GetLogRecords(L"A")[1].message, L"third");
}

// Editors opened and closed all day log on every open: only the recent lines stay.
TEST(LoggerTest, KeepsTheLastLinesOnly) {
    refhost::ClearLogRecords();
    auto& logger = LoggerFactory::getLogger(L"Long");
    for (std::size_t i = 0; i < refhost::kKeptLogRecords + 5; ++i) {
        logger.log(1, CString::FromUtf8(std::to_string(i)));
    }
    const auto records = refhost::GetLogRecords();
    ASSERT_EQ(records.size(), refhost::kKeptLogRecords);
    EXPECT_EQ(records.front().message, L"5");
    EXPECT_EQ(records.back().message,
              CString::FromUtf8(std::to_string(refhost::kKeptLogRecords + 4)));
}

TEST(LoggerTest, SameNameGivesTheSameLogger) {
    EXPECT_EQ(&LoggerFactory::getLogger(L"Same"), &LoggerFactory::getLogger(L"Same"));
    // Names differ by case, so "Same" and "same" are two loggers.
    EXPECT_NE(&LoggerFactory::getLogger(L"Same"), &LoggerFactory::getLogger(L"same"));
    EXPECT_EQ(LoggerFactory::getLogger(L"Same").getName(), L"Same");
}

TEST(LoggerTest, FillsPlaceholdersOnceAndKeepsOthers) {
    refhost::ClearLogRecords();
    auto& logger = LoggerFactory::getLogger(L"Fill");
    // The value put in for %2 itself contains "%2" and must stay as it is, so inserted text is not
    // searched for placeholders again.
    logger.log(1, L"path='%1', key='%2'", L"", L"k%2");
    // %3 has no argument and the last % has no digit; both stay in the line.
    logger.log(1, L"key: %1 %3 100%", L"x");
    const auto records = refhost::GetLogRecords(L"Fill");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].message, L"path='', key='k%2'");
    EXPECT_EQ(records[1].message, L"key: x %3 100%");
}

} // namespace
