// Out-of-line destructors of the workbench's interfaces, so their type lives in libvendrel.
#include "vendrel/workbench/AtlMultiPageEditor.h"
#include "vendrel/workbench/IActionObserver.h"
#include "vendrel/workbench/IBillEditorPart.h"
#include "vendrel/workbench/IEditorCommand.h"
#include "vendrel/workbench/IEditorInput.h"
#include "vendrel/workbench/IEditorPart.h"
#include "vendrel/workbench/IEditorPartActive.h"
#include "vendrel/workbench/IMainModule.h"
#include "vendrel/workbench/IPartService.h"
#include "vendrel/workbench/IQxEditorPart.h"
#include "vendrel/workbench/IResourceInputArea.h"
#include "vendrel/workbench/IResourceInputSettings.h"
#include "vendrel/workbench/IViewCreatorEditorPart.h"
#include "vendrel/workbench/IWorkbench.h"
#include "vendrel/workbench/IWorkbenchPage.h"
#include "vendrel/workbench/IWorkbenchPart.h"
#include "vendrel/workbench/IWorkbenchWindow.h"
#include "vendrel/workbench/MultiPageEditorPart.h"

namespace rcp::Interface {

// Defines the destructors that the workbench's interface headers declare, each defaulted here
// rather than in its class. One definition in one source file gives the library a single home for
// them, which matters when other modules derive from these interfaces or cast between them. A
// class deriving from one of these needs the definition at link time, so an interface that newly
// declares its destructor without a body needs a line here too.
IWorkbenchPart::~IWorkbenchPart() = default;
IEditorInput::~IEditorInput() = default;
IEditorPart::~IEditorPart() = default;
IPartService::~IPartService() = default;
IWorkbenchPage::~IWorkbenchPage() = default;
IWorkbenchWindow::~IWorkbenchWindow() = default;
IWorkbench::~IWorkbench() = default;
IBillEditorPart::~IBillEditorPart() = default;
IQxEditorPart::~IQxEditorPart() = default;
IViewCreatorEditorPart::~IViewCreatorEditorPart() = default;
IEditorPartActive::~IEditorPartActive() = default;
IEditorCommand::~IEditorCommand() = default;
IActionObserver::~IActionObserver() = default;
IActionObserverManager::~IActionObserverManager() = default;

} // namespace rcp::Interface

namespace rcp::application {

// These two are editor base classes rather than interfaces, in another namespace, but follow the
// same rule. A destructor defaulted here destroys the members at this point, so the member types
// must be complete in this source file.
MultiPageEditorPart::~MultiPageEditorPart() = default;
AtlMultiPageEditor::~AtlMultiPageEditor() = default;

} // namespace rcp::application

namespace ResControler {

IResourceInputTarget::~IResourceInputTarget() = default;
IResourceInputArea::~IResourceInputArea() = default;
IResourceInputSettingsController::~IResourceInputSettingsController() = default;

} // namespace ResControler

namespace Bill_Rcp::Service_Rcp {

// Each definition must stand in the namespace that declares its class, hence the separate blocks.
IEditorModule::~IEditorModule() = default;
IMainModule::~IMainModule() = default;

} // namespace Bill_Rcp::Service_Rcp
