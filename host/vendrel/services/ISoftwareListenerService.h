// The host's software-listener service ("QD_软件监听服务"): events, queries and the undo history.
#pragma once

#include <memory>

class CString;

namespace orvane::commkit {
class CommandBase;
}

namespace Bill_Rcp::Service_Rcp {

class ISoftwareListener;

class ISoftwareListenerService {
public:
    virtual ~ISoftwareListenerService();

    // Listeners hear events in the order they were added; they stay their owner's.
    virtual bool AddListener(ISoftwareListener* listener) = 0;
    // False when the listener is not registered.
    virtual bool RemoveListener(ISoftwareListener* listener) = 0;

    // Runs the command's execute once and keeps it in the undo history under the title; false,
    // with the command destroyed, when execute failed.
    virtual bool RunUndoableCommand(std::unique_ptr<orvane::commkit::CommandBase> command,
                                    const CString& title) = 0;
};

} // namespace Bill_Rcp::Service_Rcp
