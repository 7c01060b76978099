// Observers told when the availability of a part's commands may have changed.
#pragma once

namespace rcp::Interface {

class IActionObserver {
public:
    virtual ~IActionObserver();
    virtual void update() = 0;
};

class IActionObserverManager {
public:
    virtual ~IActionObserverManager();

    // Observers are not owned; adding one twice registers it once.
    virtual void AddActionObserver(IActionObserver* observer) = 0;
    virtual void RemoveActionObserver(IActionObserver* observer) = 0;
};

} // namespace rcp::Interface
