// A library carrying the plug-in's resource script, so the pictures of its templates can be tested.
extern "C" const void* SvgPluginTemplatesAnchor() {
    return reinterpret_cast<const void*>(&SvgPluginTemplatesAnchor);
}
