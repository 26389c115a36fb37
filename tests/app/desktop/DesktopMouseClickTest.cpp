// Built only with the desktop player; DesktopPlayerBuiltTest.cpp reports it missing otherwise.
// The whole game started as the executable starts it, in an offscreen window whose mouse drives it:
// SDL's own button events, queued where the title's settings button is drawn, open the settings,
// and where the settings page's music toggle is drawn, flip the stored music setting.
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
#include "framework/Runtime/Main.h"
#include "modules/Audio/cAudioManager.h"
#include "modules/Save/cSaveDataComponent_Player.h"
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

// The whole game in an offscreen window, its input from the window's mouse.
class OffscreenGame {
public:
    OffscreenGame() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        app::Options options;
        options.clock = "2026-12-26T10:00:00Z";
        options.offline = true;
        options.dataDir = m_data.path().string();
        options.logLevel = "error";
        m_world = std::make_unique<engine::World>();
        try {
#ifdef __SANITIZE_ADDRESS__
            // Mesa's software rasteriser keeps one buffer of its context until the process ends.
            __lsan::ScopedDisabler mesaKeepsItsBuffer;
#endif
            m_window = std::make_unique<app::desktop::DesktopWindow>("mouse test");
        } catch (const app::desktop::WindowError& e) {
            ADD_FAILURE() << "no offscreen OpenGL 3.3 window (" << e.what()
                          << "): install libegl-mesa0 and libgl1-mesa-dri";
            return;
        }
        app::ConfigurePlatform(options, *m_world, std::string(RB_BINARY_DIR) + "/runningback");
        auto owned = std::make_unique<app::desktop::DesktopInput>();
        m_input = owned.get();
        m_world->SetInputSource(std::move(owned));
        app::Launch();
    }
    ~OffscreenGame() {
        if (m_window) m_world->Quit();
        // The world's last objects go before the window they were drawn in.
        m_world.reset();
        m_window.reset();
    }
    bool Started() const { return m_window != nullptr; }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(m_window->PumpEvents(*m_input));
            m_world->Step(1.f / 60.f);
        }
    }
    // The window point at the middle of the named object's box on the page, from the same dump the
    // executable prints; the box is in fractions from the bottom-left, SDL counts pixels from the top-left.
    void Centre(const std::string& page, const std::string& name, int& x, int& y) {
        const ordered_json summary = app::BuildSummary({}, true);
        const ordered_json* object = FindInPages(summary, page, name);
        ASSERT_NE(object, nullptr) << page << "/" << name;
        const std::vector<double> box = (*object)["box"].get<std::vector<double>>();
        SDL_Window* sdl = SDL_GL_GetCurrentWindow();
        ASSERT_NE(sdl, nullptr);
        int width = 0, height = 0;
        SDL_GetWindowSize(sdl, &width, &height);
        x = static_cast<int>((box[0] + box[2]) / 2 * width);
        y = static_cast<int>((1 - (box[1] + box[3]) / 2) * height);
    }
    void Click(int x, int y, int heldFrames) {
        PushButton(SDL_GL_GetCurrentWindow(), SDL_MOUSEBUTTONDOWN, x, y);
        Frames(heldFrames);
        PushButton(SDL_GL_GetCurrentWindow(), SDL_MOUSEBUTTONUP, x, y);
    }
    static ordered_json Pages() { return app::BuildSummary({}, false)["pages"]; }

private:
    testing_support::TempDir m_data;
    std::unique_ptr<engine::World> m_world;
    std::unique_ptr<app::desktop::DesktopWindow> m_window;
    app::desktop::DesktopInput* m_input = nullptr;
};

}  // namespace

TEST(DesktopMouseClickTest, AClickOnTheTitlesSettingsButtonOpensTheSettings) {
    OffscreenGame game;
    ASSERT_TRUE(game.Started());
    game.Frames(300);
    const ordered_json title = OffscreenGame::Pages();
    ASSERT_EQ(title, ordered_json({"TITLE_SCREEN", "GEM_SCREEN", "STARBAR_SCREEN"})) << title;
    int x = 0, y = 0;
    game.Centre("TITLE_SCREEN", "Settings", x, y);
    PushButton(SDL_GL_GetCurrentWindow(), SDL_MOUSEBUTTONDOWN, x, y);
    game.Frames(2);
    // Held, the button has not fired yet.
    EXPECT_EQ(OffscreenGame::Pages(), title);
    PushButton(SDL_GL_GetCurrentWindow(), SDL_MOUSEBUTTONUP, x, y);
    game.Frames(30);
    EXPECT_EQ(OffscreenGame::Pages(), ordered_json({"SETTINGS_SCREEN_ANDROID"}));
}

TEST(DesktopMouseClickTest, ClicksOnTheMusicToggleFlipTheStoredSetting) {
    OffscreenGame game;
    ASSERT_TRUE(game.Started());
    game.Frames(300);
    int x = 0, y = 0;
    game.Centre("TITLE_SCREEN", "Settings", x, y);
    game.Click(x, y, 2);
    game.Frames(30);
    ASSERT_EQ(OffscreenGame::Pages(), ordered_json({"SETTINGS_SCREEN_ANDROID"}));
    const auto musicDisabled = [] {
        return Main::SaveDataComponentPlayer->GetSaveData().GetPlayerSetting(
            cSaveDataComponent_Player::PLAYER_HAS_DISBLED_AUDIO);
    };
    ASSERT_FALSE(musicDisabled());
    game.Centre("SETTINGS_SCREEN_ANDROID", "Music", x, y);
    for (const bool expected : {true, false}) {
        game.Click(x, y, 2);
        game.Frames(10);
        EXPECT_EQ(musicDisabled(), expected);
        EXPECT_EQ(Main::AudioManager->IsMusicEnabled(), !expected);
    }
}
#endif
