// The debugging ids act only in a build whose setting "debug.tools" is "True" (tests run such a
// build); otherwise a press runs the shared steps and says in the log that the tools are off.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "framework/Runtime/KelvaneConfig.h"
#include "framework/Runtime/KelvaneManager.h"
#include "modules/UI/cButton.h"
#include "platform/engine/Button.h"
#include "platform/engine/Files.h"
#include "platform/engine/GameObject.h"
#include "tests/game/GameFlowWorld.h"
#include "tests/support/LogCapture.h"

namespace {

using ePage = cPage::ePage;
using eButton = cButton::eButton;

// The parameter is the setting itself, so each test body runs once with the tools on and once with
// them off, and takes its expectations from GetParam().
class DebugTools : public ::testing::TestWithParam<bool> {
protected:
    DebugTools() {
        m_config.settings = {cButton::kDebugToolsSetting, GetParam() ? "True" : "False"};
        auto& root = engine::GameObject::Create("KelvaneManager");
        // The manager is added while the object is inactive, so config is in place before
        // activation. The world starts only after that.
        root.SetActive(false);
        root.AddComponent<Kelvane::Base::Runtime::KelvaneManager>().config = &m_config;
        root.SetActive(true);
        m_world.Start();
    }
    // Each press builds a new button object, so whatever a second press undoes has to be
    // remembered outside the button. The step lets the press take effect before the caller checks.
    void Press(eButton id) {
        engine::GameObject& object = engine::GameObject::Create(cButton::ButtonName(id));
        object.AddComponent<engine::Button>();
        auto& button = object.AddComponent<cButton>();
        button.m_Button = id;
        button.ButtonPressed();
        m_world.Step();
    }

    // The manager keeps a pointer to this config. Declared before m_world, it is destroyed after
    // it.
    Kelvane::Base::Runtime::KelvaneConfig m_config;
    gameflow::GameFlowWorld m_world;
};

TEST_P(DebugTools, TheMenuAndOverlayFollowTheBuildSetting) {
    const bool on = GetParam();
    testing_support::LogCapture log;
    struct Case {
        eButton id;
        ePage page;
    };
    for (const Case& c : {Case{eButton::SHOW_DEBUG_MENU, ePage::DEBUG_MENU_SCREEN},
                          Case{eButton::SHOW_DEBUG_INFO, ePage::FRAMERATE_OVERLAY_SCREEN}}) {
        SCOPED_TRACE(cButton::ButtonName(c.id));
        Press(c.id);
        EXPECT_EQ(m_world.PageUp(c.page), on);
        Press(c.id);
        EXPECT_FALSE(m_world.PageUp(c.page)) << "a second press hides it again";
        // The message carries the button's name, so the count covers this id alone: two presses
        // log 2 lines with the tools off and 0 with them on.
        EXPECT_EQ(log.Count(std::string("Debug tools are off in this build: ") + cButton::ButtonName(c.id)), on ? 0 : 2);
    }
    for (const eButton id : {eButton::DEBUG_ADVERTS, eButton::GIVE_STARS}) {
        Press(id);
        EXPECT_EQ(log.Count(std::string("Debug tools are off in this build: ") + cButton::ButtonName(id)), on ? 0 : 1);
    }
    // The advert library writes down what it is told.
    std::ifstream record(engine::Files::PersistentDataPath() / "device" / "ads.jsonl");
    std::stringstream calls;
    calls << record.rdbuf();
    // If the record file does not exist, calls stays empty and find returns npos, which is what
    // the run with the tools off expects.
    EXPECT_EQ(calls.str().find("\"showNetworkStatus\"") != std::string::npos, on);
}

INSTANTIATE_TEST_SUITE_P(Build, DebugTools, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "DebugToolsOn" : "DebugToolsOff"; });

}  // namespace
