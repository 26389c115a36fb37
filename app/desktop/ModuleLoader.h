// Loads the desktop module from beside the executable (by absolute path, never by a search) and
// opens its window. Part of the executable, not of the module.
#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>

#include "app/desktop/DesktopSession.h"

namespace app::desktop {

// The module is missing or unloadable; the message names the file.
class ModuleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
// The module loaded but no window could be had; the message says why.
class NoWindowError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::filesystem::path DesktopModulePath(const std::filesystem::path& executable);
// Throws ModuleError or NoWindowError. The module stays loaded until the process ends.
std::unique_ptr<DesktopSession> OpenDesktop(const std::filesystem::path& executable);
// Loads the module without opening a window; false (with the reason) when it cannot be loaded.
bool DesktopModuleLoads(const std::filesystem::path& executable, std::string& error);

}  // namespace app::desktop
