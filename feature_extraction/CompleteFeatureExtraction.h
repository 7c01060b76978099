// What follows a run that changed bill items: the project is told, the bill editor redrawn.
#pragma once

namespace ZjQdProjectLib {
class IBillProject;
} // namespace ZjQdProjectLib

// Notifies the project of the change, then refreshes the host's active editor when it is a
// bill editor. Run only after a run whose count was greater than 0.
void CompleteFeatureExtraction(ZjQdProjectLib::IBillProject* currentProject);
