// Forward declarations of the workbench's parts and windows for the action bases.
#pragma once

namespace rcp::Interface {
class IWorkbenchPart;
class IWorkbenchWindow;
} // namespace rcp::Interface
