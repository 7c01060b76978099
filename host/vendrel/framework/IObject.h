// Root of every object the bundle framework creates and hands across a library boundary.
#pragma once

namespace sof::framework {

class IObject {
public:
    virtual ~IObject();
};

} // namespace sof::framework
