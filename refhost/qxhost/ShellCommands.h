// The shell's commands: one table entry each (name, usage, one-line help, arguments, handler).
// A command that opens a modal dialog leaves it to the terminal driver until it closes.
#pragma once

#include "CommandTable.h"

#include <string_view>

namespace refhost::qxhost {

class CHostSession;

using CShellCommand = CCommandEntry<CHostSession>;

// How `close` and `quit` end their question about unsaved changes at the terminal.
inline constexpr std::string_view kUnsavedChoices = "[yes/no/cancel] ";

std::span<const CShellCommand> ShellCommands();

// Words that complete `partial` after `before` (command names first, then tab captions for
// `tab`, command names for `help`, menu actions for `run`, and file names after `file` and `open`).
std::vector<std::string> CompleteWords(CHostSession& session, const Words& before,
                                       const std::string& partial);

// The handlers, grouped by what they work on.
void StatusCommand(CHostSession& session, const Words& args);
void WorkbenchCommand(CHostSession& session, const Words& args);
void OpenCommand(CHostSession& session, const Words& args);
void EditorsCommand(CHostSession& session, const Words& args);
void ActivateCommand(CHostSession& session, const Words& args);
void SaveCommand(CHostSession& session, const Words& args);
void CloseCommand(CHostSession& session, const Words& args);
void QuitCommand(CHostSession& session, const Words& args);
void TreeCommand(CHostSession& session, const Words& args);
void LocateCommand(CHostSession& session, const Words& args);
void BillCommand(CHostSession& session, const Words& args);
void EstimateCommand(CHostSession& session, const Words& args);
void UnconvertedCommand(CHostSession& session, const Words& args);
void MenuCommand(CHostSession& session, const Words& args);
void RunActionCommand(CHostSession& session, const Words& args);
void ComponentsCommand(CHostSession& session, const Words& args);
void FeaturesCommand(CHostSession& session, const Words& args);
void ReportCommand(CHostSession& session, const Words& args);

void TabsCommand(CHostSession& session, const Words& args);
void TabCommand(CHostSession& session, const Words& args);
void ListCommand(CHostSession& session, const Words& args);
void SelectCommand(CHostSession& session, const Words& args);
void ScrollCommand(CHostSession& session, const Words& args);
void ColumnCommand(CHostSession& session, const Words& args);
void InsertCommand(CHostSession& session, const Words& args);
void DoubleClickCommand(CHostSession& session, const Words& args);
void DragCommand(CHostSession& session, const Words& args);
void ToggleCommand(CHostSession& session, const Words& args);
void ShowCommand(CHostSession& session, const Words& args);

void UndoCommand(CHostSession& session, const Words& args);
void RedoCommand(CHostSession& session, const Words& args);
void StepsCommand(CHostSession& session, const Words& args);
void LogCommand(CHostSession& session, const Words& args);
void HostLogCommand(CHostSession& session, const Words& args);
void MessagesCommand(CHostSession& session, const Words& args);
void EchoCommand(CHostSession& session, const Words& args);
void ExpectCommand(CHostSession& session, const Words& args);
void HelpCommand(CHostSession& session, const Words& args);

// The ids and labels (without mnemonic markers) of the active editor's menu actions.
std::vector<std::string> MenuActionNames(CHostSession& session);

// The shown tab's captions, in tab order (for completion and `tab`).
std::vector<std::string> ShownTabCaptions(CHostSession& session);

} // namespace refhost::qxhost
