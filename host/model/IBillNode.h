// Base of every node of a project tree: layers, bill items and wastage entries.
#pragma once

#include "orvane/CString.h"

namespace ZjQdProjectLib {

// Nodes belong to their project; callers never delete them. Text attributes are free-form
// name/value pairs kept and saved with the project (the converted mark, the entry count, ...).
class IBillNode {
public:
    virtual ~IBillNode();

    // The attribute's text, or `defaultValue` when the node has no attribute of that name.
    virtual CString GetAttribute(const CString& name,
                                 const CString& defaultValue = CString()) const = 0;
    // Adds the attribute when absent; marks the project changed.
    virtual void SetAttribute(const CString& name, const CString& value) = 0;
};

} // namespace ZjQdProjectLib
