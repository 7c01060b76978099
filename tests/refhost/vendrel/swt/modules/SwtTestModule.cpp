// A library with a dialog template of its own, for the template-to-widgets tests.
extern "C" const void* SwtTestModuleAnchor() {
    return reinterpret_cast<const void*>(&SwtTestModuleAnchor);
}
