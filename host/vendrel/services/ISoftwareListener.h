// A listener of the host's software events and capability queries.
#pragma once

class CString;

namespace Bill_Rcp::Service_Rcp {

// The service never deletes a listener; its owner deletes it through its own type. So the
// three operations are the first slots and the destructor is not virtual.
class ISoftwareListener {
public:
    // Does nothing.
    virtual void OnSoftwareNotify(int code, void* data);
    // Every software event by name; the data depends on the event. Does nothing.
    virtual void OnSoftwareEvent(const CString& name, void* data);
    // Whether the listener knows the query. False.
    virtual bool IsSupported(const CString& query, void* data);

protected:
    ~ISoftwareListener() = default;
};

} // namespace Bill_Rcp::Service_Rcp
