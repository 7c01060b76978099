// The resource-input area of the active bill editor and the target its panels enter into.
#pragma once

class CString;

namespace ResControler {

class IResourceInputTarget {
public:
    virtual ~IResourceInputTarget();

    // Mode 1 enters a "GsWastage" document into the current bill item: every `WRN` child of
    // the root becomes one entry, all as one undoable step. False, with nothing changed, for a
    // document that does not parse, one without a `WRN` child, or no current bill item.
    virtual bool InputResources(int mode, const CString& text) = 0;
};

class IResourceInputArea {
public:
    virtual ~IResourceInputArea();

    // The bill editor's target; null while no bill editor is active.
    virtual IResourceInputTarget* GetInputTarget() = 0;
};

} // namespace ResControler
