// Library-wide helpers: identifier generation.
#pragma once

#include "orvane/CString.h"

namespace orvane::commkit {

class CLibToolkit {
public:
    // A random version-4 GUID in braces with upper-case hexadecimal digits,
    // "{XXXXXXXX-XXXX-4XXX-YXXX-XXXXXXXXXXXX}". The refhost can seed the generator
    // (refhost/orvane/TestSeams.h) so generated samples stay the same from run to run.
    static CString CreateGuid();
};

} // namespace orvane::commkit
