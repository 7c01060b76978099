// What a click, double click, drag or typed text on the page means as qxhost command lines: the
// page names the control it hit by its window handle (as the pictures carry it) and the list
// cell by row and column; the lines are the ones a person would type for the same act, rows
// named by what they show, so the session runs them through its own commands and the recorded
// script replays them onto the same rows.
#pragma once

#include "CRowNames.h"
#include "refhost/qxhost/CommandTable.h"

#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace plinthar::listctrl {
class AtlStandardTreeListCtrl;
}

namespace refhost::qxhost {
class CHostSession;
}

namespace refhost::qxhost::web {

class CWebDriver;

// What the next line answers.
enum class Asking { Shell, Dialog, Box, File, Question };

class CGestureLines {
public:
    CGestureLines(CHostSession& session, const CWebDriver& driver);

    // The lines of a gesture; throws a CCommandError when it means nothing here (a click beside
    // every control, on the main window while a dialog is open, a box's missing button).
    Words Lines(const nlohmann::json& gesture, Asking asking);

private:
    Words ShellClick(const nlohmann::json& gesture);
    Words TreeKey(const nlohmann::json& gesture);
    Words DialogClick(const nlohmann::json& gesture);
    Words ListClick(const nlohmann::json& gesture, bool cells);
    std::string RowsClicked(const nlohmann::json& gesture,
                            plinthar::listctrl::AtlStandardTreeListCtrl& list);
    std::string RangeLine(plinthar::listctrl::AtlStandardTreeListCtrl& list, int row);
    Words ListView(const nlohmann::json& gesture, plinthar::listctrl::AtlStandardTreeListCtrl& list,
                   bool enters);
    Words BoxAnswer(const nlohmann::json& gesture);

    CHostSession& m_session;
    const CWebDriver& m_driver;
    std::map<long, int> m_anchors; // the row a Shift-click extends from, per list
    std::map<long, int> m_cursors; // the row the keyboard moves from, per list
    CRowNames m_names;
};

} // namespace refhost::qxhost::web
