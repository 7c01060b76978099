// A library with a manifest but without createObject.
extern "C" __attribute__((visibility("default"))) int testBundleWithoutEntry() {
    return 0;
}
