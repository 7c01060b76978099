// The host's active editor: workbench, its active window, that window's active page, its editor.
#pragma once

#include <memory>

namespace rcp::Interface {
class IEditorPart;
} // namespace rcp::Interface

// Empty when any link is missing.
std::shared_ptr<rcp::Interface::IEditorPart> GetHostActiveEditor();
