// Built only with the desktop player; DesktopPlayerBuiltTest.cpp reports it missing otherwise.
// The whole game started as the executable starts it, in an offscreen window whose mouse drives it:
// SDL's own button events, queued where the title's settings button is drawn, open the settings.
#ifdef RB_HAS_WINDOW
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif
#include <memory>
#include <string>
#include <vector>

#include "app/Bootstrap.h"
#include "app/CommandLine.h"
#include "app/Summary.h"
#include "app/desktop/DesktopInput.h"
#include "app/desktop/DesktopWindow.h"
#include "platform/engine/World.h"
#include "tests/support/TempDir.h"

namespace {

using nlohmann::ordered_json;

const ordered_json* Find(const ordered_json& node, const std::string& name) {
    if (node.value("name", "") == name) return &node;
    for (const ordered_json& child : node["children"])
        if (const ordered_json* found = Find(child, name)) return found;
    return nullptr;
}

// The named object under the main scene's page holder, from the same dump the executable prints.
const ordered_json* FindInPages(const ordered_json& summary, const std::string& page, const std::string& name) {
    for (const ordered_json& scene : summary["scene"]) {
        if (scene["scene"] != "Main") continue;
        for (const ordered_json& root : scene["objects"]) {
            if (root["name"] != "UI") continue;
            if (const ordered_json* holder = Find(root, page)) return Find(*holder, name);
        }
    }
    return nullptr;
}

void PushButton(SDL_Window* window, Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = SDL_GetWindowID(window);
    e.button.which = 0;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

}  // namespace

TEST(DesktopMouseClickTest, AClickOnTheTitlesSettingsButtonOpensTheSettings) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    testing_support::TempDir data;
    app::Options options;
    options.clock = "2026-12-26T10:00:00Z";
    options.offline = true;
    options.dataDir = data.path().string();
    options.logLevel = "error";

    auto world = std::make_unique<engine::World>();
    std::unique_ptr<app::desktop::DesktopWindow> window;
    try {
#ifdef __SANITIZE_ADDRESS__
        // Mesa's software rasteriser keeps one buffer of its context until the process ends.
        __lsan::ScopedDisabler mesaKeepsItsBuffer;
#endif
        window = std::make_unique<app::desktop::DesktopWindow>("mouse test");
    } catch (const app::desktop::WindowError& e) {
        FAIL() << "no offscreen OpenGL 3.3 window (" << e.what() << "): install libegl-mesa0 and libgl1-mesa-dri";
    }
    app::ConfigurePlatform(options, *world, std::string(RB_BINARY_DIR) + "/runningback");
    auto owned = std::make_unique<app::desktop::DesktopInput>();
    app::desktop::DesktopInput& input = *owned;
    world->SetInputSource(std::move(owned));
    app::Launch();

    const auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(window->PumpEvents(input));
            world->Step(1.f / 60.f);
        }
    };
    frames(300);
    const ordered_json title = app::BuildSummary({}, true);
    ASSERT_EQ(title["pages"], ordered_json({"TITLE_SCREEN", "GEM_SCREEN", "STARBAR_SCREEN"})) << title["pages"];
    const ordered_json* button = FindInPages(title, "TITLE_SCREEN", "Settings");
    ASSERT_NE(button, nullptr);
    const std::vector<double> box = (*button)["box"].get<std::vector<double>>();

    // The box is in fractions from the bottom-left; SDL's mouse counts window pixels from the top-left.
    SDL_Window* sdl = SDL_GL_GetCurrentWindow();
    ASSERT_NE(sdl, nullptr);
    int width = 0, height = 0;
    SDL_GetWindowSize(sdl, &width, &height);
    const int x = static_cast<int>((box[0] + box[2]) / 2 * width);
    const int y = static_cast<int>((1 - (box[1] + box[3]) / 2) * height);
    PushButton(sdl, SDL_MOUSEBUTTONDOWN, x, y);
    frames(2);
    // Held, the button has not fired yet.
    EXPECT_EQ(app::BuildSummary({}, false)["pages"], title["pages"]);
    PushButton(sdl, SDL_MOUSEBUTTONUP, x, y);
    frames(30);
    EXPECT_EQ(app::BuildSummary({}, false)["pages"], ordered_json({"SETTINGS_SCREEN_ANDROID"}));
    world->Quit();
    // The world's last objects go before the window they were drawn in.
    world.reset();
    window.reset();
}
#endif
