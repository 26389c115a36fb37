// Opens a link with the operating system. On the desktop the link goes to the system opener
// ("xdg-open") as one argument, never through a shell, and only links of the schemes http, https
// and the store's "market" are opened at all. Headless runs only log the link.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace android {

class UrlOpener {
public:
    // True when the link was handed on; false (with a warning in the log) when it was refused or
    // the opener could not be started.
    static bool Open(const std::string& url);

    // Whether the link's scheme is one that may be opened.
    static bool IsOpenable(std::string_view url);

    // Replaces the system opener (tests); null restores it.
    static void SetOpener(std::function<bool(const std::string&)> opener);
};

}  // namespace android
