// The real main scene, every part built in the game's order, on a prepared data folder: what a
// launch finds when its managers start in their stated order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/Runtime/Main.h"
#include "game/ExecutionOrder.h"
#include "game/Gameplay/Misc/cDefender.h"
#include "game/Gameplay/cCamera.h"
#include "game/Managers/cCharacterManager.h"
#include "game/Managers/cGameManager.h"
#include "game/Managers/cObjectGenerationManager.h"
#include "game/Managers/cObjectPooling.h"
#include "game/Managers/cQualityManager.h"
#include "game/Managers/cStadiumManager.h"
#include "game/Managers/cTweakablesManager.h"
#include "game/UI/cButtonToggle.h"
#include "localisation/ScriptLocalization.h"
#include "modules/Audio/cAudioManager.h"
#include "modules/Helpers/cGlobalData.h"
#include "modules/Helpers/cScreenShotHelper.h"
#include "modules/Save/cSaveDataComponent_Player.h"
#include "modules/Save/cSaveDataComponent_VurnStore.h"
#include "modules/Save/cSaveDataManager.h"
#include "modules/Store/cBoundedCurrencyDealer.h"
#include "modules/Store/cCurrencyDealer.h"
#include "modules/Store/cVurnStoreManager.h"
#include "modules/Store/cVurnStoreManager.h"
#include "modules/UI/cButton.h"
#include "modules/UI/cTextUpdater.h"
#include "modules/UI/cUIManager.h"
#include "platform/android/DesktopSystem.h"
#include "platform/engine/Application.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Button.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Collider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Label.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/QualitySettings.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Scene.h"
#include "platform/engine/World.h"
#include "tests/game/Scenes/MainSceneLaunch.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

// Runs right after the game manager's start in the first frame and notes what the first title of
// the launch saw: the player payload, the roster and whether it offered the equip tutorial.
class TitleProbe : public engine::Component {
public:
    // The same order as the game manager's. The probe is added after the scene is built, so its
    // start falls behind the manager's in the first frame.
    int ExecutionOrder() const override { return ExecutionOrder::GameManager; }
    void Start() override {
        // Anywhere but on the title the probe notes nothing, and the three values stay empty.
        if (!Main::GameManager || Main::GameManager->m_State != cGameManager::eState::TITLE_SCREEN) return;
        if (Main::SaveDataComponentPlayer)
            runsCompleteAtTitle = Main::SaveDataComponentPlayer->GetSaveData().GetFTUERunsComplete();
        if (Main::CharacterManager) unlockedAtTitle = Main::CharacterManager->GetNumUnlockedCharacters(true);
        if (Main::UIManager) equipPromptAtTitle = Main::UIManager->IsPageActive(cPage::ePage::TITLE_TUTORIAL_SCREEN);
    }
    // The values are static and outlive a launch, so they are cleared before each one; otherwise a
    // second launch could pass on what the first one saw.
    static void Reset() {
        runsCompleteAtTitle.reset();
        unlockedAtTitle.reset();
        equipPromptAtTitle.reset();
    }
    // Static, so tests read them without a pointer to the probe. An empty optional equals neither
    // true nor false nor a count, so a comparison fails if the probe saw no title.
    static inline std::optional<bool> runsCompleteAtTitle;
    static inline std::optional<std::int32_t> unlockedAtTitle;
    static inline std::optional<bool> equipPromptAtTitle;
};

// One launch of the main scene, with the probe of its first title.
class Launch {
public:
    // beforeStart runs once the scene is built and awake, before its first frame.
    explicit Launch(const std::filesystem::path& data, const std::function<void()>& beforeStart = {})
        : m_launch(data, [&] {
              // Runs inside the launch's constructor, which is why capturing beforeStart by
              // reference is enough. The probe is in place before the caller's own additions.
              TitleProbe::Reset();
              engine::GameObject::Create("TitleProbe").AddComponent<TitleProbe>();
              if (beforeStart) beforeStart();
          }) {}
    void Step(int frames = 1) { m_launch.Step(frames); }

private:
    testing_support::MainSceneLaunch m_launch;
};

// The first shape of the scene that holds the point, or "": every drawn primitive as its local box
// grown by the near clip distance, and every collider's bounds. The camera's own children (the far
// scenery it carries) are left out.
bool Below(const engine::Transform& t, const engine::Transform& ancestor) {
    // Starts at t itself, so the ancestor counts as below itself, and ends at the root, whose
    // parent is null.
    for (const engine::Transform* p = &t; p; p = p->parent())
        if (p == &ancestor) return true;
    return false;
}

// Looks through the roots of the current world, first the drawn shapes and then the colliders of
// each, and returns the name of the first that holds the point. The margin is in world units; the
// sweep test passes the near clip distance, so a shape counts as soon as it comes that close to
// the camera.
std::string ShapeHolding(engine::Vector3 point, float margin, const engine::GameObject& camera) {
    using engine::PrimitiveType;
    // Turns the world margin into the shape's local units by dividing by its scale. With half 0.5,
    // scale 4 and margin 0.1 the local limit is 0.525, which is 2.1 in the world: the half size of
    // 2 plus 0.1. A mirrored scale is negative, hence abs, and a scale of 0 skips the division.
    const auto grown = [margin](float half, float scale) {
        return scale == 0 ? half : half + margin / std::abs(scale);
    };
    for (engine::GameObject* root : engine::World::Current().AllRoots()) {
        for (const engine::MeshRenderer* shape : root->GetComponentsInChildren<engine::MeshRenderer>()) {
            // Scenery carried by the camera moves with it and could otherwise report a hit in each
            // frame.
            if (Below(shape->transform(), camera.transform())) continue;
            engine::Vector3 half{0.5f, 0.5f, 0.5f};
            // Capsule and cylinder primitives are two units high against one for a cube, so their
            // half height is 1. Testing them as boxes also counts the corners outside their round
            // sides.
            if (shape->mesh == PrimitiveType::Capsule || shape->mesh == PrimitiveType::Cylinder) half.y = 1;
            if (shape->mesh == PrimitiveType::Plane || shape->mesh == PrimitiveType::Quad) continue;  // flat, underfoot
            const engine::Vector3 scale = shape->transform().lossyScale();
            // In local space the shape's position, rotation and scale are undone, so one upright
            // box test serves a turned shape as well.
            const engine::Vector3 local = shape->transform().InverseTransformPoint(point);
            if (std::abs(local.x) < grown(half.x, scale.x) && std::abs(local.y) < grown(half.y, scale.y) &&
                std::abs(local.z) < grown(half.z, scale.z))
                return shape->gameObject().name();
        }
        // Colliders are tested by their world bounds, an upright box around the collider, which
        // can be larger than the collider itself when it is turned.
        for (const engine::Collider* collider : root->GetComponentsInChildren<engine::Collider>()) {
            const engine::Bounds b = collider->bounds();
            if (point.x > b.min.x - margin && point.x < b.max.x + margin && point.y > b.min.y - margin &&
                point.y < b.max.y + margin && point.z > b.min.z - margin && point.z < b.max.z + margin)
                return collider->gameObject().name();
        }
    }
    return "";
}

// The live save payload of the current launch: writes through it change the game's state, and the
// reference must be fetched again after a relaunch.
cSaveDataComponent_Player::cSaveDataPlayer& Player() { return Main::SaveDataComponentPlayer->GetSaveData(); }

// The charge sound of a charger taken from its pool: whether it plays.
bool ChargerSoundPlays() {
    // The charger is not given back, so each call takes another one from the pool.
    engine::Transform* charger = Main::ObjectPooling->Pop(eObjectTypes::CHARGER);
    if (!charger) return false;
    const auto* source = charger->gameObject().GetComponentInChildren<engine::AudioSource>();
    // Fails when the source or its clip is missing, so silence from a missing sound is not
    // mistaken for sound turned off.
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
    // Compared with false rather than negated, so that an empty value fails too.
    EXPECT_EQ(TitleProbe::runsCompleteAtTitle, false);
    EXPECT_TRUE(ChargerSoundPlays());
}

// The first title of a launch chooses its prompt from the roster as the saves left it: the equip
// tutorial waits for a second character and ends once done.
TEST(MainScene, TheFirstTitleCountsTheSavedRosterForTheEquipPrompt) {
    struct Case {
        const char* name;
        std::vector<std::string> won;  // characters given in the launch before
        bool equipTutorialDone;
        std::int32_t unlocked;
        bool prompt;
    };
    // The expected count is the starter plus the characters won, so two gifts make 3. The prompt
    // is due from a count of 2 on, unless the tutorial is done.
    const Case cases[] = {
        {"starter only", {}, false, 1, false},
        {"a second character", {"kvr_cincinnati"}, false, 2, true},
        {"three characters", {"kvr_cincinnati", "kvr_denver"}, false, 3, true},
        {"tutorial already done", {"kvr_cincinnati"}, true, 2, false},
    };
    // The page manager records which pages the title shows.
    const auto pages = [] { engine::GameObject::Create("Pages").AddComponent<cUIManager>(); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempDir data;
        {
            // This launch ends with its scope, so the second one starts on files that no running
            // world still holds.
            Launch first(data.path(), pages);
            first.Step(2);
            EXPECT_EQ(TitleProbe::unlockedAtTitle, 1) << "a first launch owns the starter";
            EXPECT_EQ(TitleProbe::equipPromptAtTitle, false);
            for (const std::string& id : c.won) Main::VurnStoreManager->GiveItemForFree(id, "test", true);
            Player().SetEquipCharacterFTUEComplete(c.equipTutorialDone);
            // The tutorial flag was set on the payload in memory, so the save is asked for by hand
            // before the launch ends.
            Main::SaveDataManager->SaveGame();
        }
        Launch second(data.path(), pages);
        second.Step(2);
        EXPECT_EQ(TitleProbe::unlockedAtTitle, c.unlocked);
        EXPECT_EQ(TitleProbe::equipPromptAtTitle, c.prompt);
        // After two frames the count is still the one the title saw, so the title did not work
        // from a half-loaded roster.
        EXPECT_EQ(Main::CharacterManager->GetNumUnlockedCharacters(true), c.unlocked);
    }
}

TEST(MainScene, SavedSoundSettingsAndTutorialAreInForceFromTheFirstTitle) {
    testing_support::TempDir data;
    {
        Launch first(data.path());
        first.Step(2);
        // The names cross over: PLAYER_HAS_DISBLED_AUDIO turns off what IsMusicEnabled reports,
        // and PLAYER_HAS_DISBLED_SFX what IsAudioEnabled reports.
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

// The footsteps are the equipped stadium's: they loop while the player runs and stop when the title
// resets him.
TEST(MainScene, TheEquippedStadiumsRunningSoundLoopsWhileThePlayerRuns) {
    using eSound = cAudioManager::eSound;
    struct Case {
        eStadiums stadium;
        eSound running, other;
    };
    const Case cases[] = {
        {eStadiums::DEFAULT, eSound::SFX_PLAYERRUNNING_GRASS, eSound::SFX_PLAYERRUNNING_HARD},
        {eStadiums::PRO, eSound::SFX_PLAYERRUNNING_HARD, eSound::SFX_PLAYERRUNNING_GRASS},
    };
    testing_support::TempDir data;
    Launch launch(data.path());
    launch.Step(2);
    ASSERT_TRUE(Main::AudioManager && Main::GameManager && Main::StadiumManager);
    EXPECT_FALSE(Main::AudioManager->IsSoundPlaying(eSound::SFX_PLAYERRUNNING_GRASS)) << "nobody runs on the title";
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.stadium));
        // Set directly, without a purchase or a rebuild: the sound is picked from this field when
        // the run starts.
        Main::StadiumManager->m_EquippedStadium = c.stadium;
        Main::GameManager->StartState(cGameManager::eState::LEVEL_STARTING);
        launch.Step(2);
        EXPECT_TRUE(Main::AudioManager->IsSoundPlaying(c.running));
        EXPECT_FALSE(Main::AudioManager->IsSoundPlaying(c.other));
        // Returning to the title stops the loop, so the next stadium starts from silence.
        Main::GameManager->StartState(cGameManager::eState::TITLE_SCREEN);
        launch.Step(1);
        EXPECT_FALSE(Main::AudioManager->IsSoundPlaying(c.running));
    }
}

// The sweep from the title pose round behind the player, sampled every frame in every stadium: the
// camera's near plane never reaches into a stand, a post or anything else on the field.
TEST(MainScene, TheRunIntroSweepKeepsTheCameraOutOfEveryShape) {
    testing_support::TempDir data;
    Launch launch(data.path());
    launch.Step(2);
    ASSERT_TRUE(Main::GameManager && Main::StadiumManager);
    for (const auto& stadium : Main::StadiumManager->m_Stadiums) {
        SCOPED_TRACE(stadium->m_SoomlaID);
        // The equipped type, the store's selection and the built scenery are brought in line, so
        // the sweep is measured against the stands of this stadium.
        Main::StadiumManager->m_EquippedStadium = stadium->m_StadiumType;
        Main::Stadiums->Select(stadium->m_SoomlaID);
        Main::StadiumManager->RecreateStadium();
        // One frame on the title gives the camera its starting pose before the sweep is set off.
        Main::GameManager->StartState(cGameManager::eState::TITLE_SCREEN);
        launch.Step(1);
        cCamera* camera = Main::GameManager->m_Camera.get();
        ASSERT_TRUE(camera);
        const auto* lens = camera->gameObject().GetComponent<engine::Camera>();
        ASSERT_TRUE(lens);
        camera->ResetCamera(cCamera::eCamState::RUN_INTRO);
        Main::GameManager->StartState(cGameManager::eState::LEVEL_STARTING);
        int frames = 0;
        // The limit of 600 frames turns a sweep that never ends into a failure of the last check
        // instead of a hang.
        for (; camera->m_CamState == cCamera::eCamState::RUN_INTRO && frames < 600; ++frames) {
            launch.Step(1);
            const engine::Vector3 at = camera->transform().position();
            const std::string inside = ShapeHolding(at, lens->nearClipPlane, camera->gameObject());
            // Stops at the first hit; the frame and position in the message tell where on the path
            // it happened.
            ASSERT_EQ(inside, "") << "frame " << frames << " at (" << at.x << ", " << at.y << ", " << at.z << ")";
        }
        // A sweep that ended at once would pass the loop without testing anything.
        EXPECT_GT(frames, 30) << "the sweep was sampled";
        EXPECT_EQ(camera->m_CamState, cCamera::eCamState::GAMEPLAY);
    }
}

TEST(MainScene, PooledDefendersAndChargersRegisterWithGenerationWithoutAStadiumRebuild) {
    testing_support::TempDir data;
    // Stadiums without template sets: the stadium manager's rebuild leaves the pools as they were made.
    Launch launch(data.path(), [] {
        for (const auto& stadium : Main::StadiumManager->m_Stadiums) stadium->m_StadiumPrefabs.clear();
    });
    launch.Step(2);
    ASSERT_TRUE(Main::ObjectGenerationManager && Main::ObjectPooling);
    // Chargers are found by the same search, as cDefender, so 48 and 8 make the 56 expected at
    // least.
    const auto pooled = Main::ObjectPooling->gameObject().GetComponentsInChildren<cDefender>(true);
    ASSERT_GE(pooled.size(), 56u) << "48 defenders and 8 chargers are made with the pools";
    // Empty entries in the list are passed over; equal counts mean that the pools' defenders
    // registered without a rebuild's help.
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
        // Collect raises the amount held during a run, and DepositCollected moves it to the
        // persisted balance and empties it: with a starting grant of 10, collecting 3 gives 13 and
        // leaves 0 collected.
        Main::Gems->Collect(3);
        Main::Stars->Collect(2);
        Main::Gems->DepositCollected("In-game gems collected");
        Main::Stars->DepositCollected("In-game stars collected");
        // Kept outside the scope, so the second launch can be compared with them. The test asks
        // for no save itself.
        gems = Main::Gems->PersistedBalance();
        stars = Main::Stars->PersistedBalance();
        EXPECT_EQ(gems, Main::TweakablesManager->m_nInitialGems + 3);
        EXPECT_EQ(stars, 2);
        EXPECT_EQ(Main::Gems->collectedAmount, 0);
    }
    Launch second(data.path());
    second.Step(2);
    EXPECT_EQ(Main::Gems->PersistedBalance(), gems)
        << "banked gems were saved, and the starting grant is not given twice";
    EXPECT_EQ(Main::Stars->PersistedBalance(), stars);
}

TEST(MainScene, ACharacterGivenForFreeIsOwnedAtTheNextLaunch) {
    testing_support::TempDir data;
    const std::string id = "kvr_steampunk";
    {
        Launch first(data.path());
        first.Step(2);
        ASSERT_TRUE(Main::VurnStoreManager && Main::SaveDataComponentVurnStore);
        // Not owned beforehand, or the check after the relaunch would prove nothing about the
        // gift.
        ASSERT_FALSE(Main::SaveDataComponentVurnStore->HavePurchase(id));
        Main::VurnStoreManager->GiveItemForFree(id, "Won in Premium Gatcha", false);
    }
    Launch second(data.path());
    second.Step(2);
    EXPECT_TRUE(Main::SaveDataComponentVurnStore->HavePurchase(id)) << "the gift was written when it was given";
}

TEST(MainScene, TheSettingsTogglesFlipTheSoundSettingsAndTheirLabels) {
    using ePage = cPage::ePage;
    using eButton = cButton::eButton;
    using Settings = cSaveDataComponent_Player;
    testing_support::TempDir data;
    Launch launch(data.path());
    // Gives the title page time to arrive before its button is pressed.
    launch.Step(60);
    cUIManager& ui = *Main::UIManager;
    // Presses through the button component, so the whole chain from the click on is exercised. The
    // assertion leaves the lambda and not the test.
    const auto press = [&](ePage page, eButton id) {
        cButton* button = ui.TryGetPage(page)->TryGetButton(static_cast<int>(id));
        ASSERT_NE(button, nullptr) << cButton::ButtonName(id);
        button->m_ButtonComponent->Press();
    };
    press(ePage::TITLE_SCREEN, eButton::SETTINGS_SCREEN_ENTER);
    launch.Step(60);
    ASSERT_EQ(ui.ActivePagesInDrawOrder(), std::vector<ePage>{ePage::SETTINGS_SCREEN_ANDROID});

    const std::string on = ScriptLocalization::UI_General::On(), off = ScriptLocalization::UI_General::Off();
    // Equal words would let the label checks pass without a change.
    ASSERT_NE(on, off);
    // A missing field gives a readable text that matches neither word, so the comparison fails
    // instead of following a null pointer.
    const auto label = [&](cTextUpdater::eText text) {
        cTextUpdater* field = ui.TryGetText(text);
        return field ? field->gameObject().GetComponent<engine::Label>()->text() : std::string("(no field)");
    };
    struct Case {
        eButton pressed;
        bool musicDisabled, soundDisabled;
    };
    // One sequence rather than separate cases: each press starts from the state the last one left.
    // Music goes off, sound goes off, then both come back in the same order, which shows that
    // neither toggle touches the other's setting.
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
        // m_ToggleOnSprite is active while the music is disabled: the lamps follow the stored
        // disabled flag, the opposite of the label's word.
        EXPECT_EQ(toggle->m_ToggleOnSprite->activeSelf(), c.musicDisabled) << step << ": the music lamps";
        EXPECT_EQ(toggle->m_ToggleOffSprite->activeSelf(), !c.musicDisabled) << step;
    }
}

// A level chosen on the settings page waits while the page is up and while it slides out; the game
// manager applies it when the page's out-transition ends.
TEST(MainScene, AQualityChosenOnTheSettingsPageIsAppliedWhenThePageHasSlidOut) {
    using ePage = cPage::ePage;
    using eButton = cButton::eButton;
    using eQuality = cQualityManager::eQuality;
    testing_support::TempDir data;
    Launch launch(data.path());
    launch.Step(60);
    cUIManager& ui = *Main::UIManager;
    cQualityManager& quality = *Main::QualityManager;
    // The test needs a level other than LOW to start from, or the later change could not be seen.
    ASSERT_EQ(quality.GetQualityLevel(false), eQuality::MEDIUM) << "a fresh data folder";
    const auto press = [&](ePage page, eButton id) {
        cButton* button = ui.TryGetPage(page)->TryGetButton(static_cast<int>(id));
        ASSERT_NE(button, nullptr) << cButton::ButtonName(id);
        button->m_ButtonComponent->Press();
    };
    press(ePage::TITLE_SCREEN, eButton::SETTINGS_SCREEN_ENTER);
    launch.Step(60);
    ASSERT_TRUE(ui.IsPageActive(ePage::SETTINGS_SCREEN_ANDROID));
    quality.SetQualityLevelDeferred(eQuality::LOW);
    launch.Step(30);
    EXPECT_EQ(quality.GetQualityLevel(false), eQuality::MEDIUM) << "nothing changes while the page is up";

    press(ePage::SETTINGS_SCREEN_ANDROID, eButton::SETTINGS_SCREEN_LEAVE);
    int slideFrames = 0;
    for (; ui.IsPageActive(ePage::SETTINGS_SCREEN_ANDROID) && slideFrames < 300; ++slideFrames) {
        // Checked before the step, so the frame in which the page goes inactive is the first that
        // may show LOW.
        EXPECT_EQ(quality.GetQualityLevel(false), eQuality::MEDIUM) << "frame " << slideFrames << " of the slide";
        launch.Step(1);
    }
    EXPECT_GT(slideFrames, 1) << "the page slides out over frames";
    EXPECT_EQ(quality.GetQualityLevel(false), eQuality::LOW);
    // The engine's level is an index of its own: LOW is 3 there, while the preference stores the
    // enum's 0.
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 3);
    EXPECT_EQ(engine::Application::targetFrameRate(), 30);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(cGlobalData::PREF_KEY_QUALITY_LEVEL, -1), 0);
}

// The PNG's width and height from its header; (0, 0) when the file is no PNG.
std::pair<int, int> PngSize(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // Eight signature bytes, four of chunk length and four of chunk type come first, so the width
    // is at 16 and the height at 20, and 24 bytes are enough.
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // A missing or shorter file leaves the stream failed, which also gives (0, 0).
    if (!in || !std::equal(signature, signature + 8, header)) return {0, 0};
    // PNG stores numbers with the high byte first: 0, 0, 4, 56 is 4 * 256 + 56 = 1080.
    const auto be = [&](int at) { return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3]; };
    return {be(16), be(20)};
}

// A share button tapped on the results page: at the end of the next rendered frame the share sheet
// opens with the score's text and the screen's picture, which the desktop keeps in the data folder.
// The results page has no share button of its own yet, so the test lays one on the page, pressed as
// the button's action does: through the screenshot helper on the interface's camera.
TEST(MainScene, TheResultsShareButtonSharesTheScoreTextAndTheScreensPicture) {
    using ePage = cPage::ePage;
    using eButton = cButton::eButton;
    testing_support::TempDir data;
    Launch launch(data.path(), [] {
        // Both are set up before the first frame: the desktop's share sheet, which logs its text,
        // and a renderer, whose frames the picture is taken from.
        android::DesktopSystem::Install();
        engine::World::Current().SetRenderer(std::make_unique<engine::HeadlessRenderer>());
    });
    launch.Step(60);
    cUIManager& ui = *Main::UIManager;
    auto* helper = ui.m_UICamera->gameObject().GetComponent<cScreenShotHelper>();
    ASSERT_NE(helper, nullptr) << "the interface's camera carries the screenshot helper";
    EXPECT_FALSE(helper->enabled()) << "idle, it rests";
    // COUNT means that no request is pending.
    EXPECT_EQ(helper->m_Type, eButton::COUNT);

    engine::GameObject& page = ui.TryGetPage(ePage::RESULTS_SCREEN)->gameObject();
    engine::GameObject& share = engine::GameObject::Create("ShareButton", &page.transform());
    share.AddComponent<engine::RectTransform>();
    auto& button = share.AddComponent<engine::Button>();
    share.AddComponent<cButton>().m_Button = eButton::GAME_RESULT_SHARE;
    engine::Subscription pressed = button.onClick.Connect([helper] { helper->TakeScreenshot(eButton::GAME_RESULT_SHARE); });
    Main::GameManager->m_RunData->m_nRunTotalDistance = 1234;

    testing_support::LogCapture log;
    button.Press();
    EXPECT_TRUE(helper->enabled());
    EXPECT_TRUE(helper->m_bTakeScreenshot);
    // The press only files the request; sheet and picture come with this frame.
    launch.Step(1);
    const std::string text = "I just ran 1234 yards in Running Back! Can you beat it?";
    EXPECT_EQ(log.Count("Share sheet: \"" + text + "\""), 1);
    const auto picture = data.path() / "shared_picture.png";
    EXPECT_EQ(PngSize(picture), std::make_pair(engine::Screen::width(), engine::Screen::height()));
    EXPECT_FALSE(helper->m_bTakeScreenshot);
    EXPECT_EQ(helper->m_Type, eButton::COUNT);
    // The request is cleared in the frame of the share, and the helper is off by the end of the
    // next one.
    launch.Step(1);
    EXPECT_FALSE(helper->enabled());
    EXPECT_EQ(log.Count("Share sheet:"), 1) << "one press, one share";
}

// The award texts name what was given last: the stadium's and the character's names.
TEST(MainScene, TheAwardShareTextsNameTheLastStadiumAndCharacter) {
    using eButton = cButton::eButton;
    testing_support::TempDir data;
    Launch launch(data.path());
    launch.Step(60);
    auto* helper = Main::UIManager->m_UICamera->gameObject().GetComponent<cScreenShotHelper>();
    ASSERT_NE(helper, nullptr);
    Main::CharacterManager->GiveCharacterForFree("kvr_cincinnati", "test", false,
                                                 cCharacterManager::eUnlockFeedback::NEW_AND_DUPLICATE);
    // Counts up to the first stadium still locked. Past the last one GetStadium gives null, which
    // ends the loop and is caught by the assertion.
    std::int32_t locked = 0;
    while (Main::StadiumManager->GetStadium(locked) && Main::StadiumManager->GetStadium(locked)->m_Unlocked) ++locked;
    ASSERT_TRUE(Main::StadiumManager->GetStadium(locked)) << "a stadium left to award";
    Main::StadiumManager->GiveStadiumForFree(locked, "test");
    ASSERT_TRUE(Main::CharacterManager->LastAwardedCharacter());
    ASSERT_TRUE(Main::StadiumManager->GetLastAwardedStadium());
    // The names are asked from the managers, so the expected texts follow the wording in use.
    const std::string character = Main::CharacterManager->GetCharacterName("kvr_cincinnati");
    const std::string stadium = Main::StadiumManager->GetStadiumName(locked);
    EXPECT_EQ(helper->ShareText(eButton::SHARE_CHARACTER_SHARE), "I just unlocked " + character + " in Running Back!");
    EXPECT_EQ(helper->ShareText(eButton::STADIUM_UNLOCKED_SHARE), "I just unlocked " + stadium + " in Running Back!");
}

}  // namespace
