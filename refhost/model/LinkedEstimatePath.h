// Where a bill project's linked estimate is, found as the plug-in finds it.
#pragma once

#include "orvane/CString.h"

namespace ZjQdProjectLib {
class IBillProject;
}

namespace refhost::model {

// The last linked file marked "概算工程": its "DataFileRelativePath" taken from the bill
// project's folder; empty when the project links no estimate.
CString LinkedEstimatePath(ZjQdProjectLib::IBillProject& project);

class CBillProject;
// Points that link at `relative` (taken from the project's folder); the value it held before.
CString RelinkEstimate(CBillProject& project, const CString& relative);

} // namespace refhost::model
