// What the platform tells about the running application: network reachability, the screen, the
// target frame rate, headless or windowed.
#pragma once

#include <optional>
#include <string>

namespace engine {

enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2
};

// The platform the game believes it runs on. The stand-ins answer as an Android phone does, so that
// is the default; tests set another to see the other paths.
enum class RuntimePlatform { Android, LinuxPlayer, IPhonePlayer };

class Application {
public:
    // The platform's current view: a network interface other than loopback that is up and has an
    // address counts as a local area network. An override (offline runs, tests) wins.
    static NetworkReachability internetReachability();
    static void OverrideReachability(std::optional<NetworkReachability> value);

    static RuntimePlatform platform();
    static void SetPlatform(RuntimePlatform platform);
    static bool isHeadless();
    static void SetHeadless(bool headless);
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
};

class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    // Set by the window or the headless runner.
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
    // Whether the display may turn to upside-down portrait on its own (default yes).
    static bool autorotateToPortraitUpsideDown();
    static void SetAutorotateToPortraitUpsideDown(bool allowed);
};

}  // namespace engine
