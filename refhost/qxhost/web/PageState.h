// What the page draws, read from the toolkit on the session's thread: the main window and the
// open dialogs as their SVG pictures, the message box or open-file dialog asking, the menu, the
// undo and redo steps and whether the project has unsaved changes.
#pragma once

#include <nlohmann/json.hpp>

namespace refhost::qxhost {
class CHostSession;
}

namespace refhost::qxhost::web {

class CWebDriver;

nlohmann::json PageState(CHostSession& session, const CWebDriver& driver);

} // namespace refhost::qxhost::web
