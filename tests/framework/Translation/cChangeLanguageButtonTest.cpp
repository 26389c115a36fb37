// Language buttons: hidden when the table does not enable their language; a press switches the
// language and tells analytics, except on the current language, which changes and logs nothing.
#include <gtest/gtest.h>

#include "framework/Analytics/AbstractAnalyticsManager.h"
#include "framework/Translation/cChangeLanguageButton.h"
#include "platform/engine/Button.h"
#include "platform/engine/Files.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/localization/LocalizationManager.h"
#include "tests/support/TempDir.h"

namespace {

using platform::LocalizationManager;

struct CountingAnalytics : Kelvane::Analytics::AbstractAnalyticsManager {
    int changes = 0;
    void LogSetLanguageChange() override { ++changes; }
};

struct ChangeLanguageButtonTest : ::testing::Test {
    engine::World world;
    testing_support::TempDir data;
    CountingAnalytics analytics;

    void SetUp() override {
        engine::Files::SetPackagePath(std::string(RB_SOURCE_DIR) + "/content");
        engine::Files::SetPersistentDataPath(data.path());
        LocalizationManager::SetCurrentLanguageCode("en");
    }
    // The button sits on a child, as on the settings page.
    engine::Button& LanguageButton(const std::string& code) {
        world.BeginCreationGroup();
        auto& o = engine::GameObject::Create("Language_" + code);
        auto& button = engine::GameObject::Create("Button", &o.transform()).AddComponent<engine::Button>();
        o.AddComponent<cChangeLanguageButton>().m_LanguageCode = code;
        world.EndCreationGroup();
        return button;
    }
};

TEST_F(ChangeLanguageButtonTest, OnlyEnabledLanguagesKeepTheirButton) {
    for (auto [code, shown] : {std::pair{"en", true}, {"es", true}, {"fr", false}, {"", false}})
        EXPECT_EQ(LanguageButton(code).gameObject().activeSelf(), shown) << code;
}

TEST_F(ChangeLanguageButtonTest, PressingSwitchesTheLanguageUnlessItIsCurrent) {
    LanguageButton("en").Press();
    EXPECT_EQ(analytics.changes, 0) << "the current language";
    EXPECT_EQ(LocalizationManager::CurrentLanguageCode(), "en");
    LanguageButton("es").Press();
    EXPECT_EQ(LocalizationManager::CurrentLanguageCode(), "es");
    EXPECT_EQ(analytics.changes, 1);
}

}  // namespace
