// The undoable-command base: default redo, flags, titles and identities.
#include "orvane/CommandBase.h"

#include <gtest/gtest.h>
#include <memory>

using orvane::commkit::CommandBase;

namespace {

// Drives the command base through a counter that rises on Execute and falls on Undo, so the final
// count shows which override ran.
class CountingCommand : public CommandBase {
public:
    using CommandBase::CommandBase;
    void Execute() override { ++value; }
    void Undo() override { --value; }
    int value = 0;
};

} // namespace

TEST(CommandBaseTest, RedoRunsExecuteAgainByDefault) {
    CountingCommand command(L"录入未转换组件");
    command.Execute();
    command.Undo();
    // CountingCommand has no redo of its own, so the count goes 1, 0, 1 if the base routes redo to
    // Execute.
    command.ExecuteRedo();
    EXPECT_EQ(command.value, 1);
    EXPECT_TRUE(command.AllowUndo());
    EXPECT_EQ(command.CommandTitle(), CString(L"录入未转换组件"));
    command.SetCommandTitle(L"其他");
    EXPECT_EQ(command.CommandTitle(), CString(L"其他"));
}

TEST(CommandBaseTest, FlagStartsClearAndIdsAreDistinct) {
    const auto first = std::make_unique<CountingCommand>();
    // Both commands are alive together, which lets the flag and id checks show that neither is
    // shared.
    CountingCommand second;
    EXPECT_FALSE(first->GetUnManualFlag());
    first->SetUnManualFlag(true);
    EXPECT_TRUE(first->GetUnManualFlag());
    EXPECT_FALSE(second.GetUnManualFlag());
    EXPECT_NE(first->GetCommandId(), second.GetCommandId());
    EXPECT_EQ(first->CommandTitle(), CString());
}
