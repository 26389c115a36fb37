/*
 * Checks a link, then hands it either to a replacement opener or to a spawned system program. Open
 * calls IsOpenable first, so neither opener sees a refused link. The replacement is shared state
 * behind g_mutex, and a static reset removes it.
 */
#include "platform/android/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <thread>

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/StaticReset.h"

extern char** environ;

namespace android {
namespace {

std::mutex g_mutex;
std::function<bool(const std::string&)> g_opener;

[[maybe_unused]] const bool registered = engine::StaticReset::Register([] { UrlOpener::SetOpener(nullptr); });

bool SpawnSystemOpener(const std::string& url) {
    if (engine::Application::isHeadless()) {
        engine::Log::Info("OpenURL (headless, not opened): " + url);
        // Counts as opened, so headless callers go on as if the link had been handed over.
        return true;
    }
    // argv needs writable char pointers, hence the two local strings; they must outlive the spawn
    // call.
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // Tells only whether the program started; its exit status is not looked at.
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
    // The opener returns once it has handed the link on; reap it without holding up the frame.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

}  // namespace

bool UrlOpener::IsOpenable(std::string_view url) {
    const auto colon = url.find(':');
    if (colon == std::string_view::npos) return false;
    std::string scheme(url.substr(0, colon));
    // "HTTPS" passes as "https"; the unsigned char matters because tolower is undefined for
    // negative values other than EOF.
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    if (scheme != "http" && scheme != "https" && scheme != "market") return false;
    // Control characters have no place in a link and could confuse the opener.
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; });
}

bool UrlOpener::Open(const std::string& url) {
    if (!IsOpenable(url)) {
        engine::Log::Warning("OpenURL: refused a link that is not http, https or market");
        return false;
    }
    std::function<bool(const std::string&)> opener;
    {
        std::lock_guard lock(g_mutex);
        opener = g_opener;
    }
    // Called without the lock held, so an opener may itself call SetOpener.
    const bool opened = opener ? opener(url) : SpawnSystemOpener(url);
    if (!opened) engine::Log::Warning("OpenURL: the system opener could not be started for " + url);
    return opened;
}

void UrlOpener::SetOpener(std::function<bool(const std::string&)> opener) {
    std::lock_guard lock(g_mutex);
    g_opener = std::move(opener);
}

}  // namespace android
