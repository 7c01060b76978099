// The completion step of feature extraction.
#include "CompleteFeatureExtraction.h"

#include "ActiveEditor.h"
#include "model/IBillProject.h"
#include "vendrel/workbench/IBillEditorPart.h"
#include "vendrel/workbench/IEditorPart.h"

// Tells the project first, then redraws, so the views refresh after the project knows of the
// change. A null project or another kind of active editor skips just its half.
void CompleteFeatureExtraction(ZjQdProjectLib::IBillProject* currentProject) {
    if (currentProject != nullptr) {
        currentProject->NotifyDataChanged();
    }
    const auto editor = GetHostActiveEditor();
    if (auto* billEditor = dynamic_cast<rcp::Interface::IBillEditorPart*>(editor.get())) {
        billEditor->RefreshViews();
        billEditor->UpdateState(true);
    }
}
