#include "framework/RemoteData/RemoteDataLaunchOptions.h"

#include <regex>

#include "framework/RemoteData/InvariantParse.h"
#include "platform/engine/StaticReset.h"

namespace Kelvane::RemoteData {

namespace {
[[maybe_unused]] const bool registered = engine::StaticReset::Register([] { RemoteDataLaunchOptions::ResetStatics(); });
}  // namespace

void RemoteDataLaunchOptions::ResetStatics() { s_DownloadRoots.reset(); }

void RemoteDataLaunchOptions::SetDownloadRoots(std::vector<std::string> roots) { s_DownloadRoots = std::move(roots); }

const std::optional<std::vector<std::string>>& RemoteDataLaunchOptions::DownloadRoots() { return s_DownloadRoots; }

bool RemoteDataLaunchOptions::IsDownloadRoot(std::string_view text) {
    static const std::regex root(R"(([A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?(?:\.[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?)*)(:[0-9]{1,5})?(/[A-Za-z0-9._~!$&'()*+,;=:@/-]*)?)");
    std::match_results<std::string_view::const_iterator> match;
    if (!std::regex_match(text.begin(), text.end(), match, root)) return false;
    if (match[2].matched && std::stoi(match[2].str().substr(1)) > 65535) return false;
    return text.find("..") == std::string_view::npos && text.find("//") == std::string_view::npos;
}

std::vector<std::string> RemoteDataLaunchOptions::ParseRootList(std::string_view text) {
    std::vector<std::string> roots;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view root = InvariantParse::Trim(text.substr(0, comma));
        if (IsDownloadRoot(root)) roots.emplace_back(root);
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return roots;
}

}  // namespace Kelvane::RemoteData
