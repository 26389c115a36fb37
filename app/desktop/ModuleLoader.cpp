/*
 * Finds the desktop module next to the executable, loads it with dlopen and calls its entry
 * function to get a session. Failure to load and failure to open a window surface as different
 * exceptions, so a caller can tell them apart.
 */
#include "app/desktop/ModuleLoader.h"

#include <dlfcn.h>

namespace app::desktop {

namespace {

OpenDesktopFunction LoadEntry(const std::filesystem::path& executable) {
    const std::filesystem::path module = DesktopModulePath(executable);
    // Never unloaded: the drivers it brings in stay mapped until exit either way.
    void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!handle) {
        // Reading dlerror also clears it, so the message is fetched once and kept.
        const char* why = dlerror();
        throw ModuleError("cannot load the desktop module " + module.string() + ": " + (why ? why : "unknown error"));
    }
    auto* open = reinterpret_cast<OpenDesktopFunction>(dlsym(handle, kOpenDesktopSymbol));
    if (!open) throw ModuleError("the desktop module " + module.string() + " has no " + kOpenDesktopSymbol);
    return open;
}

}  // namespace

std::filesystem::path DesktopModulePath(const std::filesystem::path& executable) {
    // A relative path is completed from the current directory: "bin/game" started in /opt looks in
    // /opt/bin.
    return std::filesystem::absolute(executable).parent_path() / kDesktopModuleFile;
}

std::unique_ptr<DesktopSession> OpenDesktop(const std::filesystem::path& executable) {
    const OpenDesktopFunction open = LoadEntry(executable);
    std::string error;
    // The session is owned from here on; a null one means failure, with the reason in the string.
    std::unique_ptr<DesktopSession> session(open(error));
    if (!session) throw NoWindowError(error.empty() ? "no window" : error);
    return session;
}

bool DesktopModuleLoads(const std::filesystem::path& executable, std::string& error) {
    try {
        LoadEntry(executable);
        return true;
    } catch (const ModuleError& e) {
        error = e.what();
        return false;
    }
}

}  // namespace app::desktop
