// The registry of control drawings for the SVG pictures.
#include "refhost/vendrel/svg/ISvgControlRenderer.h"

#include "refhost/vendrel/svg/SvgRendererRegistry.h"

#include <algorithm>
#include <mutex>

namespace refhost::svg {

namespace {
// Keeps the list of registered renderers under one mutex. Both are function-local statics, created
// on first use, so registration objects in other files can run during static initialisation in
// whatever order. Registry() itself does not lock, so its callers must.
std::mutex& RegistryMutex() {
    static std::mutex mutex;
    return mutex;
}
std::vector<const ISvgControlRenderer*>& Registry() {
    // Never destroyed: libraries may unregister from their own static destructors at exit.
    static auto* renderers = new std::vector<const ISvgControlRenderer*>();
    return *renderers;
}
} // namespace

ISvgControlRenderer::~ISvgControlRenderer() = default;

void RegisterSvgRenderer(const ISvgControlRenderer* renderer) {
    if (!renderer)
        return;
    std::lock_guard lock(RegistryMutex());
    auto& renderers = Registry();
    // Removing first keeps a single entry and moves a renderer registered again to the front.
    std::erase(renderers, renderer);
    renderers.insert(renderers.begin(), renderer);
}

void UnregisterSvgRenderer(const ISvgControlRenderer* renderer) {
    std::lock_guard lock(RegistryMutex());
    std::erase(Registry(), renderer);
}

// Returns a copy made under the lock, so the caller can go through it without holding the mutex.
std::vector<const ISvgControlRenderer*> RegisteredSvgRenderers() {
    std::lock_guard lock(RegistryMutex());
    return Registry();
}

CSvgRendererRegistration::CSvgRendererRegistration(const ISvgControlRenderer& renderer)
    : m_renderer(renderer) {
    RegisterSvgRenderer(&m_renderer);
}

CSvgRendererRegistration::~CSvgRendererRegistration() {
    UnregisterSvgRenderer(&m_renderer);
}

} // namespace refhost::svg
