// The real main scene, every part built in the game's order, on a prepared data folder: what a
// launch finds when its managers start in their stated order.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "game/ExecutionOrder.h"
#include "game/Gameplay/Misc/cDefender.h"
#include "framework/Runtime/Main.h"
#include "game/Managers/cCharacterManager.h"
#include "game/Managers/cGameManager.h"
#include "game/Managers/cObjectGenerationManager.h"
#include "game/Managers/cObjectPooling.h"
#include "game/Managers/cStadiumManager.h"
#include "game/Scenes/GameScenes.h"
#include "game/UI/cButtonToggle.h"
#include "modules/Audio/cAudioManager.h"
#include "modules/Save/cSaveDataComponent_Player.h"
#include "modules/Save/cSaveDataManager.h"
#include "modules/Store/cBoundedCurrencyDealer.h"
#include "modules/Store/cCurrencyDealer.h"
#include "game/Managers/cTweakablesManager.h"
#include "localisation/ScriptLocalization.h"
#include "modules/UI/cButton.h"
#include "modules/UI/cTextUpdater.h"
#include "modules/UI/cUIManager.h"
#include "platform/engine/Button.h"
#include "platform/engine/Label.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Files.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Scene.h"
#include "platform/engine/World.h"
#include "tests/support/TempDir.h"

namespace {


// Runs right after the game manager's start in the first frame and notes what the first title of
// the launch saw in the player payload.
class TitleProbe : public engine::Component {
public:
    int ExecutionOrder() const override { return ExecutionOrder::GameManager; }
    void Start() override {
        if (Main::GameManager && Main::GameManager->m_State == cGameManager::eState::TITLE_SCREEN && Main::SaveDataComponentPlayer)
            runsCompleteAtTitle = Main::SaveDataComponentPlayer->GetSaveData().GetFTUERunsComplete();
    }
    static inline std::optional<bool> runsCompleteAtTitle;
};

// One launch: the main scene as the game loads it, with the package built beside the executable.
class Launch {
public:
    // beforeStart runs once the scene is built and awake, before its first frame.
    explicit Launch(const std::filesystem::path& data, const std::function<void()>& beforeStart = {}) {
        engine::Files::SetPersistentDataPath(data);
        engine::Files::SetPackagePath(std::filesystem::path(RB_BINARY_DIR) / "content");
        engine::PlayerPrefs::Close();
        TitleProbe::runsCompleteAtTitle.reset();
        m_world.emplace();
        RegisterGameScenes();
        engine::SceneManager::LoadScene(kMainSceneName);
        engine::GameObject::Create("TitleProbe").AddComponent<TitleProbe>();
        if (beforeStart) beforeStart();
    }
    ~Launch() {
        m_world.reset();
        engine::PlayerPrefs::Close();
    }
    void Step(int frames = 1) { m_world->Run(frames); }

private:
    std::optional<engine::World> m_world;
};

cSaveDataComponent_Player::cSaveDataPlayer& Player() { return Main::SaveDataComponentPlayer->GetSaveData(); }

// The charge sound of a charger taken from its pool: whether it plays.
bool ChargerSoundPlays() {
    engine::Transform* charger = Main::ObjectPooling->Pop(eObjectTypes::CHARGER);
    if (!charger) return false;
    const auto* source = charger->gameObject().GetComponentInChildren<engine::AudioSource>();
    EXPECT_TRUE(source && source->clip) << "the charger carries its sound";
    return source && source->isPlaying();
}

TEST(MainScene, FirstLaunchOwnsOnlyTheStarterAndLeavesTheEquipTutorialDue) {
    testing_support::TempDir data;
    Launch launch(data.path());
    launch.Step(3);
    ASSERT_TRUE(Main::CharacterManager);
    EXPECT_EQ(Main::CharacterManager->GetNumUnlockedCharacters(true), 1);
    EXPECT_FALSE(Player().GetEquipCharacterFTUEComplete());
    EXPECT_FALSE(Player().GetFTUERunsComplete());
    EXPECT_EQ(TitleProbe::runsCompleteAtTitle, false);
    EXPECT_TRUE(ChargerSoundPlays());
}

TEST(MainScene, SavedSoundSettingsAndTutorialAreInForceFromTheFirstTitle) {
    testing_support::TempDir data;
    {
        Launch first(data.path());
        first.Step(2);
        Player().SetPlayerSetting(cSaveDataComponent_Player::PLAYER_HAS_DISBLED_AUDIO, true);
        Player().SetPlayerSetting(cSaveDataComponent_Player::PLAYER_HAS_DISBLED_SFX, true);
        Player().SetFTUERunsComplete(true);
        Main::SaveDataManager->SaveGame();
    }
    Launch second(data.path());
    second.Step(2);
    ASSERT_TRUE(Main::AudioManager);
    EXPECT_FALSE(Main::AudioManager->IsMusicEnabled());
    EXPECT_FALSE(Main::AudioManager->IsAudioEnabled());
    EXPECT_EQ(TitleProbe::runsCompleteAtTitle, true) << "the first title saw the default payload";
    ASSERT_TRUE(Main::ObjectGenerationManager);
    EXPECT_TRUE(Main::ObjectGenerationManager->FTUEComplete());
    EXPECT_FALSE(ChargerSoundPlays()) << "sound is off";
}

TEST(MainScene, PooledDefendersAndChargersRegisterWithGenerationWithoutAStadiumRebuild) {
    testing_support::TempDir data;
    // Stadiums without template sets: the stadium manager's rebuild leaves the pools as they were made.
    Launch launch(data.path(), [] {
        for (const auto& stadium : Main::StadiumManager->m_Stadiums) stadium->m_StadiumPrefabs.clear();
    });
    launch.Step(2);
    ASSERT_TRUE(Main::ObjectGenerationManager && Main::ObjectPooling);
    const auto pooled = Main::ObjectPooling->gameObject().GetComponentsInChildren<cDefender>(true);
    ASSERT_GE(pooled.size(), 56u) << "48 defenders and 8 chargers are made with the pools";
    std::size_t registered = 0;
    for (const auto& defender : Main::ObjectGenerationManager->m_Defenders)
        if (defender) ++registered;
    EXPECT_EQ(registered, pooled.size());
}

TEST(MainScene, BankedGemsAndStarsAreSavedAndTheNextLaunchStartsWithThem) {
    testing_support::TempDir data;
    std::int32_t gems = 0, stars = 0;
    {
        Launch first(data.path());
        first.Step(2);
        ASSERT_TRUE(Main::Gems && Main::Stars && Main::TweakablesManager);
        EXPECT_EQ(Main::Gems->PersistedBalance(), Main::TweakablesManager->m_nInitialGems) << "the starting gems";
        EXPECT_EQ(Main::Stars->Limit, Main::TweakablesManager->m_nMaxStarCount);
        Main::Gems->Collect(3);
        Main::Stars->Collect(2);
        Main::Gems->DepositCollected("In-game gems collected");
        Main::Stars->DepositCollected("In-game stars collected");
        gems = Main::Gems->PersistedBalance();
        stars = Main::Stars->PersistedBalance();
        EXPECT_EQ(gems, Main::TweakablesManager->m_nInitialGems + 3);
        EXPECT_EQ(stars, 2);
        EXPECT_EQ(Main::Gems->collectedAmount, 0);
    }
    Launch second(data.path());
    second.Step(2);
    EXPECT_EQ(Main::Gems->PersistedBalance(), gems) << "banked gems were saved, and the starting grant is not given twice";
    EXPECT_EQ(Main::Stars->PersistedBalance(), stars);
}

TEST(MainScene, TheSettingsTogglesFlipTheSoundSettingsAndTheirLabels) {
    using ePage = cPage::ePage;
    using eButton = cButton::eButton;
    using Settings = cSaveDataComponent_Player;
    testing_support::TempDir data;
    Launch launch(data.path());
    launch.Step(60);
    cUIManager& ui = *Main::UIManager;
    const auto press = [&](ePage page, eButton id) {
        cButton* button = ui.TryGetPage(page)->TryGetButton(static_cast<int>(id));
        ASSERT_NE(button, nullptr) << cButton::ButtonName(id);
        button->m_ButtonComponent->Press();
    };
    press(ePage::TITLE_SCREEN, eButton::SETTINGS_SCREEN_ENTER);
    launch.Step(60);
    ASSERT_EQ(ui.ActivePagesInDrawOrder(), std::vector<ePage>{ePage::SETTINGS_SCREEN_ANDROID});

    const std::string on = ScriptLocalization::UI_General::On(), off = ScriptLocalization::UI_General::Off();
    ASSERT_NE(on, off);
    const auto label = [&](cTextUpdater::eText text) {
        cTextUpdater* field = ui.TryGetText(text);
        return field ? field->gameObject().GetComponent<engine::Label>()->text() : std::string("(no field)");
    };
    struct Case {
        eButton pressed;
        bool musicDisabled, soundDisabled;
    };
    const Case cases[] = {
        {eButton::TOGGLE_MUSIC, true, false},
        {eButton::TOGGLE_SFX, true, true},
        {eButton::TOGGLE_MUSIC, false, true},
        {eButton::TOGGLE_SFX, false, false},
    };
    EXPECT_EQ(label(cTextUpdater::eText::SETTINGS_MUSIC), on);
    EXPECT_EQ(label(cTextUpdater::eText::SETTINGS_SFX), on);
    for (const Case& c : cases) {
        press(ePage::SETTINGS_SCREEN_ANDROID, c.pressed);
        launch.Step(1);
        const std::string step = cButton::ButtonName(c.pressed);
        EXPECT_EQ(Player().GetPlayerSetting(Settings::PLAYER_HAS_DISBLED_AUDIO), c.musicDisabled) << step;
        EXPECT_EQ(Player().GetPlayerSetting(Settings::PLAYER_HAS_DISBLED_SFX), c.soundDisabled) << step;
        EXPECT_EQ(Main::AudioManager->IsMusicEnabled(), !c.musicDisabled) << step;
        EXPECT_EQ(Main::AudioManager->IsAudioEnabled(), !c.soundDisabled) << step;
        EXPECT_EQ(label(cTextUpdater::eText::SETTINGS_MUSIC), c.musicDisabled ? off : on) << step;
        EXPECT_EQ(label(cTextUpdater::eText::SETTINGS_SFX), c.soundDisabled ? off : on) << step;
        const auto* toggle = ui.TryGetPage(ePage::SETTINGS_SCREEN_ANDROID)
                                 ->TryGetButton(static_cast<int>(eButton::TOGGLE_MUSIC))
                                 ->gameObject()
                                 .GetComponent<cButtonToggle>();
        ASSERT_NE(toggle, nullptr);
        EXPECT_EQ(toggle->m_ToggleOnSprite->activeSelf(), c.musicDisabled) << step << ": the music lamps";
        EXPECT_EQ(toggle->m_ToggleOffSprite->activeSelf(), !c.musicDisabled) << step;
    }
}

}  // namespace
