/*
 * Keeps the application and screen settings in file-level variables that the static getters read
 * and the setters overwrite, with no locking. Reachability is the one answer worked out on demand:
 * each call walks the system's interface list again unless an override is set. A hook registered
 * with StaticReset puts some of these values back to their defaults.
 */
#include "platform/engine/Application.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include "platform/engine/StaticReset.h"

namespace engine {

namespace {
std::optional<NetworkReachability> g_override;
bool g_headless = true;
RuntimePlatform g_platform = RuntimePlatform::Android;
int g_targetFrameRate = -1;
int g_width = 1080, g_height = 1920;
float g_dpi = 420.f;
bool g_upsideDown = true;

// The headless flag, screen size and dpi are not touched here, so they survive a reset.
const bool g_reset = StaticReset::Register([] {
    g_override.reset();
    g_platform = RuntimePlatform::Android;
    g_targetFrameRate = -1;
    g_upsideDown = true;
});

NetworkReachability Probe() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    NetworkReachability found = NetworkReachability::NotReachable;
    for (ifaddrs* i = list; i; i = i->ifa_next) {
        // The null address test has to come before sa_family is read below, since getifaddrs may
        // list interfaces without an address.
        if (!i->ifa_addr || (i->ifa_flags & IFF_LOOPBACK) || !(i->ifa_flags & IFF_UP) || !(i->ifa_flags & IFF_RUNNING))
            continue;
        const int family = i->ifa_addr->sa_family;
        if (family == AF_INET || family == AF_INET6) {
            // Probe has no carrier result; that value can only come from an override. Leaving by
            // break, not return, lets the list be freed.
            found = NetworkReachability::ReachableViaLocalAreaNetwork;
            break;
        }
    }
    freeifaddrs(list);
    return found;
}
}  // namespace

NetworkReachability Application::internetReachability() { return g_override ? *g_override : Probe(); }
void Application::OverrideReachability(std::optional<NetworkReachability> value) { g_override = value; }
RuntimePlatform Application::platform() { return g_platform; }
void Application::SetPlatform(RuntimePlatform platform) { g_platform = platform; }
bool Application::isHeadless() { return g_headless; }
void Application::SetHeadless(bool headless) { g_headless = headless; }
int Application::targetFrameRate() { return g_targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { g_targetFrameRate = fps; }

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }
float Screen::dpi() { return g_dpi; }
void Screen::SetSize(int width, int height) {
    g_width = width;
    g_height = height;
}
void Screen::SetDpi(float dpi) { g_dpi = dpi; }
bool Screen::autorotateToPortraitUpsideDown() { return g_upsideDown; }
void Screen::SetAutorotateToPortraitUpsideDown(bool allowed) { g_upsideDown = allowed; }

}  // namespace engine
