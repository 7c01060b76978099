// The commands an open modal dialog takes: click, type, check, select, tick, untick, tab,
// cell, show, close, echo, expect, help.
#pragma once

#include "CommandTable.h"

class CString;

namespace rcp::application {
class Window;
}
namespace rcp::swt::widgets {
class Shell;
}

namespace plinthar::listctrl {
class AtlStandardTreeListCtrl;
}

namespace refhost::qxhost {

class CHostSession;

struct CDialogContext {
    CHostSession& session;
    rcp::application::Window& window;
};

std::span<const CCommandEntry<CDialogContext>> DialogCommands();

// Runs one dialog command; when the dialog stays open, prints the lines of its picture that the
// command changed (a row's cells, a label, a notice), so a narrated session reads without `show`.
// Throws what the command throws.
void RunDialogCommand(CDialogContext& context, const Words& words);

// The list the dialog's commands work on: the visible one (under the shown tab); throws when
// the dialog shows none.
plinthar::listctrl::AtlStandardTreeListCtrl& DialogList(const rcp::application::Window& window);

// Whether a control's or menu entry's text answers to what a person typed: the mnemonic marker
// may be left out, and so may a trailing "..." and a "(&X)" mnemonic ("浏览(&B)..." answers to
// itself, "浏览(B)...", "浏览(B)" and "浏览").
bool AnswersTo(const CString& text, const CString& wanted);

// Writes the SVG picture of the window (its shell) to `path` (relative to the first project's
// folder) and says where; throws a CCommandError when it cannot be written.
void SavePicture(CHostSession& session, const rcp::swt::widgets::Shell& shell,
                 const std::string& path);

// The window as text: its title and its visible controls.
std::string DialogPicture(const rcp::application::Window& window);

} // namespace refhost::qxhost
