// The address by which the toolkit finds the library holding the dialog templates.
#include "ExtractionModule.h"

namespace {
const char kModuleAnchor = 0;
} // namespace

const void* ExtractionModuleAddress() {
    return &kModuleAnchor;
}
