/*
 * Holds the download roots given at launch and checks the written form of a root. IsDownloadRoot
 * lets TakeHost and then TakePort each cut their part from the front of one view, so what remains
 * must be empty or a path. ParseRootList keeps the comma-separated pieces that pass this check,
 * while SetDownloadRoots stores its list unchecked. The stored list is one static shared by the
 * whole process.
 */
#include "framework/RemoteData/RemoteDataLaunchOptions.h"

#include "framework/RemoteData/InvariantParse.h"
#include "platform/engine/StaticReset.h"

namespace Kelvane::RemoteData {

namespace {

[[maybe_unused]] const bool registered = engine::StaticReset::Register([] { RemoteDataLaunchOptions::ResetStatics(); });

bool IsAlnum(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsPathChar(char c) {
    static constexpr std::string_view kPunctuation = "._~!$&'()*+,;=:@/-";
    return IsAlnum(c) || kPunctuation.find(c) != std::string_view::npos;
}

// Host labels separated by dots; a label is letters, digits and inner hyphens. Consumes the host
// from the front of `text`; false when it does not start with one.
bool TakeHost(std::string_view& text) {
    std::size_t at = 0;
    for (;;) {
        const std::size_t start = at;
        while (at < text.size() && (IsAlnum(text[at]) || text[at] == '-')) ++at;
        // The empty-label test comes first, so text[at - 1] lies within the label. It also refuses
        // "a..b" and a trailing dot, as both leave an empty label.
        if (at == start || text[start] == '-' || text[at - 1] == '-') return false;
        if (at < text.size() && text[at] == '.') {
            ++at;
            continue;
        }
        text.remove_prefix(at);
        return true;
    }
}

// ":" and 1 to 5 digits up to 65535.
bool TakePort(std::string_view& text) {
    if (text.empty() || text.front() != ':') return true;
    // At most five digits are taken: ":123456" yields 12345 and leaves "6", which IsDownloadRoot
    // then refuses because it does not start a path.
    std::size_t at = 1;
    long value = 0;
    while (at < text.size() && IsDigit(text[at]) && at <= 5) value = value * 10 + (text[at++] - '0');
    if (at == 1 || value > 65535) return false;
    text.remove_prefix(at);
    return true;
}

}  // namespace

void RemoteDataLaunchOptions::ResetStatics() { s_DownloadRoots.reset(); }

void RemoteDataLaunchOptions::SetDownloadRoots(std::vector<std::string> roots) { s_DownloadRoots = std::move(roots); }

const std::optional<std::vector<std::string>>& RemoteDataLaunchOptions::DownloadRoots() { return s_DownloadRoots; }

bool RemoteDataLaunchOptions::IsDownloadRoot(std::string_view text) {
    if (text.find("..") != std::string_view::npos || text.find("//") != std::string_view::npos) return false;
    std::string_view rest = text;
    if (!TakeHost(rest) || !TakePort(rest)) return false;
    if (rest.empty()) return true;
    if (rest.front() != '/') return false;
    for (const char c : rest)
        if (!IsPathChar(c)) return false;
    return true;
}

std::vector<std::string> RemoteDataLaunchOptions::ParseRootList(std::string_view text) {
    std::vector<std::string> roots;
    while (!text.empty()) {
        // "a.com, ,b.com/x" gives a.com and b.com/x: the blank piece has no host and is dropped.
        const std::size_t comma = text.find(',');
        const std::string_view root = InvariantParse::Trim(text.substr(0, comma));
        if (IsDownloadRoot(root)) roots.emplace_back(root);
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return roots;
}

}  // namespace Kelvane::RemoteData
