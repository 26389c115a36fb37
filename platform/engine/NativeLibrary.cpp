/*
 * Wraps the dynamic loader and supplies the C functions behind the table that libraries call back
 * through. These functions turn null arguments into a null result, a default or no action before
 * handing over to the engine's own classes. Opening a library loads it first and then offers it
 * the table; closing happens in the destructor.
 */
#include "platform/engine/NativeLibrary.h"

#include <dlfcn.h>

#include <nlohmann/json.hpp>

#include "platform/device/CallRecord.h"
#include "platform/device/NativeStandIns.h"
#include "platform/engine/Log.h"
#include "platform/engine/Messages.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Time.h"

namespace engine {

namespace {

void ApiSendMessage(const char* objectName, const char* method, const char* text) {
    if (!objectName || !method) return;
    // A std::string must not be built from a null pointer, so null text becomes empty here.
    Messages::SendMessage(objectName, method, text ? text : "");
}

const char* ApiGetPreferenceString(const char* key) {
    static std::string value;
    if (!key || !PlayerPrefs::HasKey(key)) return nullptr;
    // One static buffer keeps the text alive after the return. The next successful call overwrites
    // it, while a null result leaves it as it was.
    value = PlayerPrefs::GetString(key);
    return value.c_str();
}

double ApiGetUnscaledTime() { return Time::unscaledTimeAsDouble(); }

int64_t ApiGetFrameCount() { return Time::frameCount(); }

const char* ApiGetDeviceSettings(const char* standIn) {
    static std::string value;
    const auto settings = standIn ? device::NativeStandIns::Settings(standIn) : std::nullopt;
    if (!settings) return nullptr;
    value = *settings;
    return value.c_str();
}

void ApiRecordDeviceCall(const char* standIn, const char* call, const char* argumentsJson) {
    if (!standIn || !call) return;
    // Parsing without exceptions keeps an error from unwinding through the library's C frames. Bad
    // text yields a discarded value, which is not an array and so takes the fallback below, as
    // does valid JSON of another kind such as an object.
    auto arguments = nlohmann::ordered_json::parse(argumentsJson ? argumentsJson : "[]", nullptr, false);
    // A record the library could not put together still shows that the call was made.
    if (!arguments.is_array()) arguments = nlohmann::ordered_json::array({"<unreadable arguments>"});
    device::CallRecord::Append(standIn, call, std::move(arguments));
}

void ApiLog(int32_t level, const char* text) {
    const std::string_view line = text ? text : "";
    if (level >= 2) Log::Error(line);
    else if (level == 1) Log::Warning(line);
    else Log::Info(line);
}

// The entries follow the field order of EngineNativeApi. Static storage lets a library keep the
// pointer.
const EngineNativeApi g_api = {ENGINE_NATIVE_API_VERSION, ApiSendMessage,       ApiGetPreferenceString,
                               ApiGetUnscaledTime,        ApiGetFrameCount,     ApiGetDeviceSettings,
                               ApiRecordDeviceCall,       ApiLog};

}  // namespace

// RTLD_NOW resolves the library's functions while loading, so an unresolved one fails here and not
// at its first call. RTLD_LOCAL keeps its symbols from satisfying libraries loaded later.
NativeLibrary::NativeLibrary(const std::filesystem::path& path) : m_path(path) {
    if (!path.is_absolute())
        throw NativeLibraryError("the native library " + path.string() + " is not named by an absolute path");
    // A path with a slash is opened as it stands: the loader's search path is never consulted.
    m_handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) {
        const char* why = dlerror();
        throw NativeLibraryError("cannot load the native library " + path.string() + ": " +
                                 (why ? why : "unknown error"));
    }
    // The export is optional: without it the library simply gets no table.
    if (void* attach = dlsym(m_handle, ENGINE_NATIVE_LIBRARY_ATTACH))
        reinterpret_cast<EngineNativeLibraryAttachFunction>(attach)(&g_api);
}

NativeLibrary::~NativeLibrary() {
    // Addresses obtained from Find must not be used after this.
    if (m_handle) dlclose(m_handle);
}

void* NativeLibrary::Find(const std::string& symbol) const {
    dlerror();
    void* address = dlsym(m_handle, symbol.c_str());
    if (!address) throw NativeLibraryError("the native library " + m_path.string() + " has no function " + symbol);
    return address;
}

std::filesystem::path NativeLibrary::BesideExecutable(const std::string& fileName) {
    std::error_code ec;
    // Reading the link gives the executable's real folder, whatever the working directory is.
    // Whether the file exists there is not checked.
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) throw NativeLibraryError("cannot find the running executable for " + fileName + ": " + ec.message());
    return self.parent_path() / fileName;
}

const EngineNativeApi& NativeLibrary::Api() { return g_api; }

}  // namespace engine
