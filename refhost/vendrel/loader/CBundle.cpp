// Loading, starting, stopping and unloading a plug-in library.
#include "refhost/vendrel/loader/CBundle.h"

#include "refhost/platform/Libraries.h"
#include "refhost/platform/Paths.h"
#include "vendrel/framework/IBundleActivator.h"

namespace refhost {

namespace {
// Turns a plug-in library into a running bundle and back. Load opens the library, finds its entry
// function, reads the manifest from its resources and passes the activator key found there to that
// same entry function. A failure at any step drops the half-built bundle, and its destructor
// undoes what was done so far. Start and Stop then hand the bundle's own context to the activator,
// with one flag keeping the calls paired.
constexpr char kCreateObjectSymbol[] = "createObject";
constexpr wchar_t kManifestType[] = L"VENDREL";
constexpr unsigned kManifestId = 102;
} // namespace

std::unique_ptr<CBundle> CBundle::Load(const std::filesystem::path& library, std::string* error) {
    std::unique_ptr<CBundle> bundle(new CBundle);
    bundle->m_path = platform::Utf8FromPath(library);
    const auto refuse = [&](const std::string& reason) -> std::unique_ptr<CBundle> {
        if (error) {
            *error = "cannot load bundle " + bundle->m_path + ": " + reason;
        }
        return nullptr; // the destructor closes what was opened
    };

    // Only a regular file is opened: a FIFO would block and a device read without end.
    std::error_code status;
    const auto kind = std::filesystem::status(library, status);
    if (std::filesystem::exists(kind) && !std::filesystem::is_regular_file(kind)) {
        return refuse("it is not a regular file");
    }
    bundle->m_handle = platform::LoadLibraryFile(library);
    if (!bundle->m_handle) {
        return refuse(platform::LibraryError());
    }
    bundle->m_createObject = reinterpret_cast<CreateObjectFunction>(
        platform::FindSymbol(bundle->m_handle, kCreateObjectSymbol));
    if (!bundle->m_createObject) {
        return refuse("it exports no createObject");
    }
    bundle->m_resources = resources::CResourceModule::FromHandle(bundle->m_handle, bundle->m_path);
    if (!bundle->m_resources.IsValid()) {
        return refuse(std::string("it exports no resource lookup (") + resources::kLookupSymbol +
                      ")");
    }
    const auto bytes =
        bundle->m_resources.Find(kManifestType, kManifestId, resources::kLanguageChineseSimplified);
    if (!bytes) {
        return refuse("it carries no manifest (resource VENDREL 102)");
    }
    std::string reason;
    const auto text = resources::DecodeUtf16LeWithBom(*bytes, &reason);
    if (!text) {
        return refuse("its manifest is not readable: " + reason);
    }
    auto manifest = CBundleManifest::Parse(*text, &reason);
    if (!manifest) {
        return refuse(reason);
    }
    bundle->m_manifest = std::move(*manifest);
    std::unique_ptr<sof::framework::IObject> object =
        bundle->CreateObject(bundle->m_manifest.activator);
    if (!object) {
        return refuse("createObject gives nothing for the activator key '" +
                      bundle->m_manifest.activator.ToUtf8() + "'");
    }
    auto* activator = dynamic_cast<sof::framework::IBundleActivator*>(object.get());
    if (!activator) {
        return refuse("the object for '" + bundle->m_manifest.activator.ToUtf8() +
                      "' is not a bundle activator");
    }
    object.release();
    bundle->m_activator.reset(activator);
    return bundle;
}

CBundle::~CBundle() {
    if (m_started) {
        Stop();
    }
    m_activator.reset();
    platform::CloseLibrary(m_handle);
}

std::unique_ptr<sof::framework::IObject> CBundle::CreateObject(const CString& key) const {
    return std::unique_ptr<sof::framework::IObject>(m_createObject(key.GetString()));
}

void CBundle::Start() {
    if (m_started || !m_activator) {
        return;
    }
    // Set before the call, so a nested Start returns at once, and the destructor still calls Stop
    // if start throws.
    m_started = true;
    m_activator->start(&m_context);
}

void CBundle::Stop() {
    if (!m_started) {
        return;
    }
    m_started = false;
    m_activator->stop(&m_context);
}

} // namespace refhost
