// What the application's launch asks of the remote data: download roots that replace the build's
// initial roots (the command line's --cdn), and the form a download root must have.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Kelvane::RemoteData {

class RemoteDataLaunchOptions {
public:
    static void SetDownloadRoots(std::vector<std::string> roots);
    static const std::optional<std::vector<std::string>>& DownloadRoots();

    // A host name or address, an optional ":port" and an optional "/path", without a scheme, query
    // or fragment: "cdn.example.com", "127.0.0.1:8443", "cdn.example.com/games".
    static bool IsDownloadRoot(std::string_view text);
    // The roots of a build setting: roots separated by ",", blanks around them ignored; a root that
    // is not of the form above is left out.
    static std::vector<std::string> ParseRootList(std::string_view text);

    // Back to the state of a fresh process (tests).
    static void ResetStatics();

private:
    static inline std::optional<std::vector<std::string>> s_DownloadRoots;
};

}  // namespace Kelvane::RemoteData
