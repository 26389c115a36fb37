/*
 * Parses the command line in two stages. ParseCommandLine walks the arguments once, fills an
 * Options and throws UsageError for an unknown flag, a missing value or a malformed one.
 * SettleOptions then adjusts that result to the machine, given whether a display is present.
 * Clock, inset and log-level texts are checked here with the parsers that ConfigurePlatform calls
 * again later, while file and folder paths are stored as given and tested when they are used.
 */
#include "app/CommandLine.h"

#include <algorithm>

#include "framework/RemoteData/RemoteDataLaunchOptions.h"
#include "platform/android/DesktopActivity.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"

namespace app {

namespace {

// A whole number of at least 1, or nothing.
std::optional<int> PositiveNumber(const std::string& v) {
    std::size_t used = 0;
    int n = 0;
    try {
        n = std::stoi(v, &used);
    } catch (const std::exception&) {
        // stoi throws both for text without a number and for one too large for an int; either way
        // there is no value.
        return std::nullopt;
    }
    // stoi stops at the first character that does not fit, so 12x yields 12 with used at 2, and
    // the size of 3 rejects it.
    if (used != v.size() || n < 1) return std::nullopt;
    return n;
}

}  // namespace

const char* UsageText() {
    return "usage: runningback [--help] [--headless] [--frames N] [--clock ISO-8601] [--data-dir DIR] [--content DIR]\n"
           "                   [--input FILE] [--device FILE] [--offline] [--ca-file PEM] [--cdn ROOT] [--safe-insets T,B,L,R]\n"
           "                   [--dump-scene] [--dump-render] [--screenshot FILE] [--shot FRAME:NAME]...\n"
           "                   [--log-level info|warning|error|silent]\n";
}

Options ParseCommandLine(const std::vector<std::string>& args) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i on to the value, so the loop does not read it as a flag next. The value is taken
        // whatever it looks like: --input --offline stores --offline as the file name.
        auto value = [&]() -> std::string {
            if (i + 1 >= args.size()) throw UsageError(a + " needs a value");
            return args[++i];
        };
        if (a == "--headless") o.headless = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--has-window") o.hasWindow = true;
        else if (a == "--offline") o.offline = true;
        else if (a == "--dump-scene") o.dumpScene = true;
        else if (a == "--dump-render") o.dumpRender = true;
        else if (a == "--frames") {
            const std::string v = value();
            std::size_t used = 0;
            try {
                o.frames = std::stoi(v, &used);
            } catch (const std::exception&) {
                used = 0;
            }
            // Zero is accepted and steps the world not at all, unlike --shot, whose frames count
            // from 1.
            if (used != v.size() || o.frames < 0)
                throw UsageError("--frames needs a non-negative whole number, not \"" + v + "\"");
        } else if (a == "--clock") {
            o.clock = value();
            if (!engine::Clock::ParseIso8601(*o.clock))
                throw UsageError("--clock needs an ISO-8601 time such as 2026-12-26T10:00:00Z, not \"" + *o.clock +
                                 "\"");
        } else if (a == "--data-dir") o.dataDir = value();
        else if (a == "--content") o.contentDir = value();
        else if (a == "--input") o.inputFile = value();
        else if (a == "--device") o.deviceFile = value();
        else if (a == "--ca-file") o.caFile = value();
        else if (a == "--cdn") {
            o.cdn = value();
            if (!Kelvane::RemoteData::RemoteDataLaunchOptions::IsDownloadRoot(*o.cdn))
                throw UsageError("--cdn needs a host with an optional :port and /path, such as 127.0.0.1:8443, not \"" +
                                 *o.cdn + "\"");
        } else if (a == "--screenshot") o.screenshot = value();
        else if (a == "--shot") {
            const std::string v = value();
            // Splits at the first colon, so the name may hold more of them: 300:a:b is frame 300
            // with the name a:b. Without a colon, frame is empty and the test below stops before
            // it reaches colon + 1.
            const auto colon = v.find(':');
            const auto frame = colon == std::string::npos ? std::nullopt : PositiveNumber(v.substr(0, colon));
            if (!frame || colon + 1 == v.size())
                throw UsageError("--shot needs a frame from 1 and a file name, such as 300:capsule, not \"" + v + "\"");
            o.shots.push_back({*frame, v.substr(colon + 1)});
        } else if (a == "--safe-insets") {
            o.safeInsets = value();
            android::SafeInsets parsed;
            if (!android::DesktopActivity::ParseSafeInsets(*o.safeInsets, parsed))
                throw UsageError("--safe-insets needs four pixel counts T,B,L,R, not \"" + *o.safeInsets + "\"");
        } else if (a == "--log-level") {
            o.logLevel = value();
            engine::Log::Level level;
            if (!engine::Log::ParseLevel(o.logLevel, level))
                throw UsageError("--log-level needs info, warning, error or silent, not \"" + o.logLevel + "\"");
        } else {
            throw UsageError("unknown flag " + a);
        }
    }
    // Both runners walk the shots with one forward iterator and need ascending frames. The stable
    // sort keeps shots of the same frame in command-line order.
    std::stable_sort(o.shots.begin(), o.shots.end(), [](const Shot& a, const Shot& b) { return a.frame < b.frame; });
    return o;
}

bool DisplayPresent(const char* x11Display, const char* waylandDisplay, const char* videoDriver) {
    // Null and empty strings both count as absent, so results of getenv can be passed straight in.
    for (const char* value : {x11Display, waylandDisplay, videoDriver})
        if (value && *value) return true;
    return false;
}

std::vector<std::string> SettleOptions(Options& o, bool displayPresent) {
    std::vector<std::string> notes;
    if (!o.headless && o.frames < 0 && !displayPresent) {
        // frames stays at -1, which RunHeadless reads as kDefaultHeadlessFrames: 3600 steps, or 60
        // seconds of game time.
        o.headless = true;
        notes.push_back("no display (DISPLAY and WAYLAND_DISPLAY are unset): running headless for " +
                        std::to_string(kDefaultHeadlessFrames) + " frames; use --headless or --frames N to choose");
    }
    // Tested after the switch above, so a run that has just become headless drops its screenshot
    // too and returns both notes.
    if (o.headless && o.screenshot) {
        notes.push_back("--screenshot is ignored with --headless: a headless run draws nothing");
        o.screenshot.reset();
    }
    return notes;
}

}  // namespace app
