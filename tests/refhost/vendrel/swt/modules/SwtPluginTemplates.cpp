// A library carrying the plug-in's resource script, so its templates can be read in tests.
extern "C" const void* SwtPluginTemplatesAnchor() {
    return reinterpret_cast<const void*>(&SwtPluginTemplatesAnchor);
}
