// The texts a self-filling label shows for each type it fills, in English, and the error for a
// label whose type was never set.
#include <gtest/gtest.h>

#include "framework/Runtime/Main.h"
#include "modules/Save/cSaveDataComponent_Player.h"
#include "modules/UI/UIGameValues.h"
#include "modules/UI/cTextUpdater.h"
#include "platform/engine/Files.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Label.h"
#include "platform/engine/World.h"
#include "platform/localization/LocalizationManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

using T = cTextUpdater::eText;
using Player = cSaveDataComponent_Player;

// The world is a member, so it already exists when SetUp creates the save data object in it. The
// labels read their settings from that object's player data.
struct TextUpdaterTest : ::testing::Test {
    engine::World world;
    testing_support::TempDir data;
    Player* player = nullptr;

    void SetUp() override {
        engine::Files::SetPackagePath(std::string(RB_SOURCE_DIR) + "/content");
        engine::Files::SetPersistentDataPath(data.path());
        platform::LocalizationManager::SetCurrentLanguageCode("en");
        player = &engine::GameObject::Create("SaveData").AddComponent<Player>();
    }
    // The type is set inside the creation group because the updater has to know it when it wakes.
    // One frame then runs, so the returned label is already filled. The `initial` text survives
    // where the updater writes nothing, which tells an untouched label from an emptied one.
    engine::Label& Field(T type, std::string initial = "unchanged") {
        world.BeginCreationGroup();
        auto& o = engine::GameObject::Create("Field");
        auto& label = o.AddComponent<engine::Label>();
        label.SetText(std::move(initial));
        o.AddComponent<cTextUpdater>().m_TextType = type;
        world.EndCreationGroup();
        world.Step(1.f / 60);
        return label;
    }
};

TEST_F(TextUpdaterTest, EachTypeFillsItsText) {
    // The figures come from these callbacks, so a label can be filled without the game modules
    // that would otherwise supply them. A time of 0 from `disableAdsVideoReward` still reads as 1
    // hours in the text.
    UIGameValues::SetSource({
        .lastHighscore = [] { return 1234; },
        .rateMeRewardAmount = [] { return 25; },
        .freeGemsVideoReward = [] { return 15; },
        .disableAdsVideoReward = [] { return 0; },
        .qualityLevel = {},
    });
    // The flag records that sound is disabled, so true reads "Off". The music flag is left unset
    // and reads "On".
    player->GetSaveData().m_PlayerSettings[Player::PLAYER_HAS_DISBLED_SFX] = true;
    const std::pair<T, const char*> cases[] = {
        {T::SETTINGS_MUSIC, "On"},
        {T::SETTINGS_SFX, "Off"},
        {T::CURRENT_SCORE, "CURRENT_SCORE - NO LONGER USED"},
        {T::CURRENT_DISTANCE, "0"},
        {T::RATE_ME_REWARD_AMOUNT, "25"},
        {T::FREE_GEMS_AMOUNT, "Watch a video to earn 15 free gems!"},
        {T::DISABLE_ADS_TIME, "Watch a video and play without adverts for 1 hours."},
        {T::RESULTS_HIGHSCORE, "Best: 1234"},
        {T::SETTINGS_REPLAYKIT, "unchanged"},
        {T::CURRENT_MULTIPLIER, "unchanged"},
    };
    for (auto [type, text] : cases) EXPECT_EQ(Field(type).text(), text) << static_cast<int>(type);
}

// The setting changes after the label was filled and nothing tells the label, so the next frame
// alone has to bring the new text.
TEST_F(TextUpdaterTest, AnEnabledFieldFollowsTheSettingEveryFrame) {
    engine::Label& music = Field(T::SETTINGS_MUSIC);
    EXPECT_EQ(music.text(), "On");
    player->GetSaveData().m_PlayerSettings[Player::PLAYER_HAS_DISBLED_AUDIO] = true;
    world.Step(1.f / 60);
    EXPECT_EQ(music.text(), "Off");
}

// The capture starts before the label exists, so messages from its creation count too. The
// object's name follows the message without a space, and one creation plus one frame must log it
// exactly once.
TEST_F(TextUpdaterTest, AnUnsetTypeIsLoggedWithItsObjectsName) {
    testing_support::LogCapture log;
    EXPECT_EQ(Field(T::NOT_SET).text(), "unchanged");
    EXPECT_EQ(log.Count("Text type not set!Field"), 1);
}

}  // namespace
