// The command line of `runningback`.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace app {

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// --shot FRAME:NAME: right after that frame, the summary with the scene dump goes to NAME.json and,
// in the window, the frame to NAME.png; a scripted run reads the pages it passes through.
struct Shot {
    int frame = 0;
    std::string name;
};

struct Options {
    bool headless = false;
    bool help = false;
    bool hasWindow = false;  // --has-window: only report whether a window can be opened
    int frames = -1;         // -1: headless runs kDefaultHeadlessFrames; the window runs until closed
    std::optional<std::string> clock;
    std::optional<std::string> dataDir;
    std::optional<std::string> contentDir;
    std::optional<std::string> inputFile;
    std::optional<std::string> deviceFile;  // --device FILE: how the platform's stand-ins behave
    bool offline = false;
    std::optional<std::string> caFile;
    std::optional<std::string> cdn;  // --cdn ROOT: the remote data's download root, replacing the build's
    std::optional<std::string> safeInsets;
    bool dumpScene = false;
    bool dumpRender = false;  // --dump-render: the last frame's render record in the headless summary
    std::optional<std::string> screenshot;  // PNG of the last frame drawn in the window
    std::vector<Shot> shots;                 // in frame order
    std::string logLevel = "warning";
};

inline constexpr int kDefaultHeadlessFrames = 3600;

// Throws UsageError with a message that names the bad flag.
Options ParseCommandLine(const std::vector<std::string>& args);

// A display to open a window on: X11, Wayland, or a video driver chosen by the user.
bool DisplayPresent(const char* x11Display, const char* waylandDisplay, const char* videoDriver);
// Settles what the flags leave open, and returns one line for stderr per change: without a display,
// and unless --headless or --frames chose, the headless run is taken instead of an invisible window
// that never ends; --screenshot in a headless run is ignored (nothing is drawn).
std::vector<std::string> SettleOptions(Options& options, bool displayPresent);
const char* UsageText();

}  // namespace app
