// The desktop module's entry, looked up by name when the executable loads the module.
#include "app/desktop/DesktopPlayer.h"
#include "app/desktop/DesktopSession.h"
#include "app/desktop/DesktopWindow.h"

extern "C" __attribute__((visibility("default"))) app::desktop::DesktopSession* rb_open_desktop(std::string& error) {
    try {
        return new app::desktop::DesktopPlayer();
    } catch (const app::desktop::WindowError& e) {
        error = e.what();
    } catch (const std::exception& e) {
        error = e.what();
    }
    return nullptr;
}
