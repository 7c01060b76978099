// Where a model object reports that it changed: its project, which then becomes modified.
#pragma once

namespace refhost::model {

class CChangeSink {
public:
    virtual ~CChangeSink();
    virtual void MarkModified() = 0;
};

inline void NotifyChanged(CChangeSink* sink) {
    if (sink) {
        sink->MarkModified();
    }
}

} // namespace refhost::model
