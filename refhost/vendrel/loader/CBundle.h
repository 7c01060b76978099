// A plug-in library loaded as a bundle: its entry, resources, manifest, activator and context.
#pragma once

#include "refhost/vendrel/framework/CBundleContext.h"
#include "refhost/vendrel/loader/CBundleManifest.h"
#include "refhost/vendrel/resources/CResourceModule.h"

#include <filesystem>
#include <memory>
#include <string>

namespace sof::framework {
class IBundleActivator;
class IObject;
} // namespace sof::framework

namespace refhost {

class CBundle {
public:
    // The library's entry: class key in, new object (the caller's) or null out.
    using CreateObjectFunction = sof::framework::IObject* (*)(const wchar_t* key);

    // Opens the library, finds createObject and the resource lookup, reads the manifest
    // (VENDREL 102, language 2052) and creates the activator by its Bundle-Activator key. A
    // library that lacks any of these is refused: null, `error` naming the library and the
    // reason, and the library is closed again.
    static std::unique_ptr<CBundle> Load(const std::filesystem::path& library, std::string* error);

    // Stops the bundle if it runs, destroys the activator, then unloads the library. Objects made
    // through CreateObject must be gone by then.
    ~CBundle();
    CBundle(const CBundle&) = delete;
    CBundle& operator=(const CBundle&) = delete;

    const std::string& GetLibraryPath() const { return m_path; }
    const CBundleManifest& GetManifest() const { return m_manifest; }
    const resources::CResourceModule& GetResources() const { return m_resources; }
    sof::framework::IBundleActivator* GetActivator() const { return m_activator.get(); }

    // The activator's context: register the services it looks up here, before Start.
    CBundleContext& GetContext() { return m_context; }

    // createObject of the library.
    std::unique_ptr<sof::framework::IObject> CreateObject(const CString& key) const;

    void Start();
    void Stop();
    bool IsStarted() const { return m_started; }

private:
    CBundle() = default;

    std::string m_path;
    void* m_handle = nullptr;
    CreateObjectFunction m_createObject = nullptr;
    resources::CResourceModule m_resources;
    CBundleManifest m_manifest;
    CBundleContext m_context;
    std::unique_ptr<sof::framework::IBundleActivator> m_activator;
    bool m_started = false;
};

} // namespace refhost
