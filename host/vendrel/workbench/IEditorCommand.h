// Commands an editor part executes by number.
#pragma once

namespace rcp::Interface {

class IEditorCommand {
public:
    virtual ~IEditorCommand();

    // False when the part does not know the command or it is not available now.
    virtual bool ExecuteCommand(int group, int commandId) = 0;
    // Sets `state` non-zero when the command is available now, 0 when not; false (state left
    // alone) for a command the part does not know.
    virtual bool QueryCommandState(int group, int commandId, int& state) = 0;
};

} // namespace rcp::Interface
