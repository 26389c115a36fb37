/*
 * Exercises the rules for owning characters and stadiums: random draws, free gifts, purchases,
 * rewarded videos and what the player is shown for each. Most tests build a Roster, which starts
 * the managers, store and save data together, then act through a manager or record a finished
 * purchase with Bought. Results are read back from the shared items, the store's selected items,
 * the page counts and the captured log. Managers are reached through the global Main, so one
 * Roster must be gone before the next is built. The last test needs only a bare world, a character
 * model and its animator.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "framework/Runtime/Main.h"
#include "game/Gameplay/Character/cCharacterObject.h"
#include "game/Gameplay/Character/cSkinColours.h"
#include "game/Gameplay/cCamera.h"
#include "game/Managers/cCharacterManager.h"
#include "game/Managers/cStadiumManager.h"
#include "game/Scenes/ActorData.h"
#include "modules/AdFramework/AdFrameworkInterface.h"
#include "modules/Save/cSaveDataComponent_Player.h"
#include "modules/Save/cSaveDataComponent_VurnStore.h"
#include "modules/Store/cSingleSelectionCategory.h"
#include "modules/Store/cVurnStoreCatalog.h"
#include "modules/Store/cVurnStoreManager.h"
#include "modules/UI/cUIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/World.h"
#include "tests/game/GameFlowWorld.h"
#include "tests/modules/AdFramework/ScriptedAdverts.h"
#include "tests/support/LogCapture.h"

namespace {

using Item = cCharacterManager::Item;
using R = cCharacterManager::eRarity;
using U = cCharacterManager::eUnlockType;
using Feedback = cCharacterManager::eUnlockFeedback;
using ePage = cPage::ePage;

constexpr const char* kStarter = "kvr_default_character";

// Defaults describe a character that is bought outright; the last two arguments matter for other
// unlock types, such as two videos for kvr_atlanta. The item is shared, so a pointer obtained
// before an unlock shows the new state afterwards.
Item Character(const std::string& id, eStadiums stadium, R rarity, U unlock = U::IAP, int amount = 1) {
    auto item = std::make_shared<cCharacterManager::cCharacterItem>();
    item->m_SoomlaID = id;
    item->m_Stadium = stadium;
    item->m_Rarity = rarity;
    item->m_UnlockType = unlock;
    item->m_UnlockAmount = amount;
    item->m_CharacterPrefab = ActorTemplates::CharacterModel(id);
    return item;
}

// A small roster: the starter, two north characters (common, rare), an epic without a stadium and
// a videos character of the south.
std::vector<Item> SmallRoster() {
    return {Character(kStarter, eStadiums::NONE, R::COMMON), Character("kvr_chicago", eStadiums::NFC_NORTH, R::COMMON),
            Character("kvr_detroit", eStadiums::NFC_NORTH, R::RARE),
            Character("kvr_astronaut", eStadiums::NONE, R::EPIC),
            Character("kvr_atlanta", eStadiums::NFC_SOUTH, R::RARE, U::VIDEOS, 2)};
}

// The game manager with its surroundings and save data, the skin table, the stadiums (the game's
// list), the character manager with a given roster and the store's models, started for one frame.
class Roster {
public:
    // The managers are created and filled inside one creation group, with the roster, colours and
    // stadium list in place before the group closes. The closing step then runs a first frame, so
    // tests begin with managers that have already linked characters to stadiums and store
    // categories.
    explicit Roster(std::vector<Item> roster, int seed = 7) {
        engine::Random::InitState(seed);
        RegisterActorTemplates();
        auto& world = engine::World::Current();
        world.BeginCreationGroup();
        engine::GameObject::Create("GameManager").AddComponent<cGameManager>();
        FillSkinColours(engine::GameObject::Create("SkinColours").AddComponent<cSkinColours>());
        FillStadiums(engine::GameObject::Create("StadiumManager").AddComponent<cStadiumManager>());
        auto& characters = engine::GameObject::Create("CharacterManager").AddComponent<cCharacterManager>();
        characters.m_Characters = std::move(roster);
        world.EndCreationGroup();
        flow.Step();
    }

    cCharacterManager& characters() const { return *Main::CharacterManager; }
    cStadiumManager& stadiums() const { return *Main::StadiumManager; }
    cSaveDataComponent_VurnStore& store() const { return *Main::SaveDataComponentVurnStore; }
    Item Get(const std::string& id) const { return characters().GetCharacterWithSoomlaID(id); }
    // This is a running total that hiding a page does not reset, so tests compare it before and
    // after an action.
    int Shown(ePage page) const { return Main::UIManager->GetPageShownCount(page); }
    // What the store does when a purchase completes.
    void Bought(const std::string& id) const { store().AddPurchase(id, -1); }

    // As a member it is constructed before the constructor's body runs, so its setup is complete
    // when the body asks for the current world and steps it.
    gameflow::GameFlowWorld flow;
};

TEST(CharacterManager, OpeningStateMirrorsTheStoreCategories) {
    Roster r(SmallRoster());
    EXPECT_TRUE(r.Get(kStarter)->m_Unlocked);
    EXPECT_FALSE(r.Get("kvr_chicago")->m_Unlocked);
    // The flag decides whether the starter counts: with nothing else unlocked the two calls give 1
    // and 0.
    EXPECT_EQ(r.characters().GetNumUnlockedCharacters(true), 1);
    EXPECT_EQ(r.characters().GetNumUnlockedCharacters(false), 0);
    EXPECT_EQ(Main::Characters->SelectedItem(), std::optional<std::string>(kStarter));
    EXPECT_TRUE(r.stadiums().GetStadium(0)->m_Unlocked);
    EXPECT_EQ(r.stadiums().GetNumUnlockedStadium(true), 1);
    EXPECT_EQ(r.characters().GetCharacterIndexWithSoomlaID("kvr_detroit"), 2);
    EXPECT_EQ(r.characters().GetCharacterIndexWithSoomlaID("kvr_unknown"), -1);
    EXPECT_EQ(r.characters().GetCharacterName("kvr_unknown"), "<NAME_NOT_FOUND>");
}

TEST(CharacterManager, CharactersAreListedInTheirStadiumsOnly) {
    Roster r(SmallRoster());
    const auto north = r.stadiums().GetStadium(static_cast<int>(eStadiums::NFC_NORTH));
    ASSERT_EQ(north->m_Characters.size(), 2u);
    EXPECT_EQ(north->m_Characters[0]->m_SoomlaID, "kvr_chicago");
    std::size_t listed = 0;
    for (const auto& s : r.stadiums().m_Stadiums) listed += s->m_Characters.size();
    // The three are kvr_chicago, kvr_detroit and kvr_atlanta; the starter and kvr_astronaut have
    // NONE as their stadium.
    EXPECT_EQ(listed, 3u) << "characters without a stadium belong to none";
    EXPECT_EQ(r.stadiums().GetStadium(-1), nullptr);
    EXPECT_EQ(r.stadiums().GetStadium(static_cast<int>(eStadiums::COUNT)), nullptr);
}

TEST(CharacterManager, LockerDrawNeverGivesTheStarterAndReachesCommonAndRare) {
    Roster r(SmallRoster());
    testing_support::LogCapture log;
    std::map<std::string, int> drawn;
    for (int i = 0; i < 400; ++i) ++drawn[r.characters().GetRandomLockerCharacter()->m_SoomlaID];
    // Absence is tested with count because indexing the map would insert a zero entry for the id.
    EXPECT_EQ(drawn.count(kStarter), 0u);
    EXPECT_EQ(drawn.count("kvr_astronaut"), 0u) << "epic characters come only from the capsule";
    EXPECT_GT(drawn["kvr_chicago"], 0);
    // Rare weighs 3 against common's 1.
    EXPECT_GT(drawn["kvr_detroit"] + drawn["kvr_atlanta"], 3 * drawn["kvr_chicago"]);
    EXPECT_FALSE(log.Contains("Failed to return random locker character"));
}

TEST(CharacterManager, LockerDrawThatCanOnlyLandOnTheStarterGivesUpAndFallsBack) {
    // The starter is barred from the locker and the other character is epic, so no draw can
    // succeed. The call must still end and return a usable item instead of looping or giving null.
    Roster r({Character(kStarter, eStadiums::NONE, R::COMMON), Character("kvr_astronaut", eStadiums::NONE, R::EPIC)});
    testing_support::LogCapture log;
    EXPECT_EQ(r.characters().GetRandomLockerCharacter()->m_SoomlaID, kStarter);
    EXPECT_EQ(log.Count("Failed to return random locker character"), 1);
}

TEST(CharacterManager, CapsuleDrawsLockedPremiumCharactersUntilNoneIsLeft) {
    Roster r(SmallRoster());
    testing_support::LogCapture log;
    std::set<std::string> drawn;
    // Drawing does not unlock anything, so the same locked characters stay available through all
    // 200 draws. Common kvr_chicago is missing from the result although it is locked too.
    for (int i = 0; i < 200; ++i) drawn.insert(r.characters().GetRandomPremiumCharacter(false)->m_SoomlaID);
    EXPECT_EQ(drawn, (std::set<std::string>{"kvr_detroit", "kvr_astronaut", "kvr_atlanta"}));

    for (const char* id : {"kvr_detroit", "kvr_astronaut", "kvr_atlanta"}) r.Bought(id);
    // Kvr_chicago is still locked here, which shows that common characters do not count as
    // premium.
    EXPECT_TRUE(r.characters().HasUnlockedAllPremiumCharacters());
    EXPECT_EQ(r.characters().GetRandomPremiumCharacter(false)->m_SoomlaID, kStarter);
    // The capsule logs the same text as the locker. A count of one means that the 200 earlier
    // draws succeeded and only the draw after the purchases fell back to the starter.
    EXPECT_EQ(log.Count("Failed to return random locker character"), 1);
    // Passing true lets characters already owned be drawn again, so the draw succeeds even with
    // every premium one unlocked.
    EXPECT_NE(r.characters().GetRandomPremiumCharacter(true)->m_Rarity, R::COMMON);
}

TEST(CharacterManager, SkinColoursAreTheSameOnEveryInstall) {
    std::map<std::string, engine::Color> first;
    {
        Roster r(SmallRoster(), 1);
        // The map is copied because the manager holding it is destroyed at the end of this block.
        // The second roster uses a different seed, so colours that depended on the random state
        // would differ.
        first = r.characters().m_CharacterIDToColour;
        const cSkinColours& table = *Main::GameManager->m_SkinColours;
        EXPECT_EQ(r.characters().SkinColourForCharacter(kStarter), table.m_SkinColours.front().m_Color)
            << "the first character keeps the table's first colour";
    }
    Roster again(SmallRoster(), 99);
    // Five characters give four entries; the starter's colour is checked separately against the
    // front of the table.
    EXPECT_EQ(first.size(), 4u);
    EXPECT_EQ(again.characters().m_CharacterIDToColour, first);
}

TEST(CharacterManager, FreeCharacterShowsTheWonPageOnceAndDuplicatesOnlyWhenAsked) {
    Roster r(SmallRoster());
    auto& characters = r.characters();
    characters.GiveCharacterForFree("kvr_chicago", "Locker", true, Feedback::NEW_ONLY);
    EXPECT_TRUE(r.Get("kvr_chicago")->m_Unlocked);
    EXPECT_EQ(r.Shown(ePage::CHARACTER_WON_SCREEN), 1);
    EXPECT_EQ(characters.LastAwardedCharacter(), r.Get("kvr_chicago"));
    EXPECT_FALSE(characters.LastAwardedCharacterIsDuplicate());
    EXPECT_EQ(characters.ShouldPulseCharacterSelectButton(), r.Get("kvr_chicago"));
    EXPECT_EQ(Main::Characters->SelectedItem(), std::optional<std::string>("kvr_chicago")) << "equip selects it";

    Main::UIManager->HidePage(ePage::CHARACTER_WON_SCREEN);
    // The character is owned by now, so NEW_ONLY keeps the count at 1, while NEW_AND_DUPLICATE
    // below raises it to 2. Hiding the page beforehand makes that second showing a fresh one.
    characters.GiveCharacterForFree("kvr_chicago", "Locker", false, Feedback::NEW_ONLY);
    EXPECT_EQ(r.Shown(ePage::CHARACTER_WON_SCREEN), 1);
    characters.GiveCharacterForFree("kvr_chicago", "Locker", false, Feedback::NEW_AND_DUPLICATE);
    EXPECT_EQ(r.Shown(ePage::CHARACTER_WON_SCREEN), 2);
    EXPECT_TRUE(characters.LastAwardedCharacterIsDuplicate());
}

TEST(StadiumManager, BuyingAStadiumGivesAllItsCharactersWithoutACharacterPage) {
    Roster r(SmallRoster());
    r.flow.StepUntilStoreInitialised();
    // Buying takes two steps here: this call only hands the request to the store, and Bought then
    // records the completed purchase, which triggers the unlocks. The store has to be initialised
    // first.
    r.stadiums().PurchaseStadium("kvr_zdqnorth");
    EXPECT_EQ(Main::VurnStoreManager->m_LastAttemptedPurchase, "kvr_zdqnorth") << "the store took it";
    r.Bought("kvr_zdqnorth");

    EXPECT_TRUE(r.Get("kvr_chicago")->m_Unlocked);
    EXPECT_TRUE(r.Get("kvr_detroit")->m_Unlocked);
    EXPECT_EQ(r.Shown(ePage::CHARACTER_WON_SCREEN), 0);
    EXPECT_TRUE(Main::UIManager->IsPageActive(ePage::SET_UNLOCKED_SCREEN));
    EXPECT_EQ(r.stadiums().GetLastAwardedStadium(), r.stadiums().GetStadiumWithSoomlaID("kvr_zdqnorth"));
    EXPECT_EQ(Main::Stadiums->SelectedItem(), std::optional<std::string>("kvr_zdqnorth"));
    EXPECT_TRUE(Main::SaveDataComponentPlayer->GetSaveData().GetEquipCharacterFTUEComplete());
    // The starter plus the two northern characters make three.
    EXPECT_EQ(r.characters().GetNumUnlockedCharacters(true), 3);
}

TEST(StadiumManager, UnlockingTheLastLockedCharacterOfAStadiumGivesTheStadium) {
    Roster r(SmallRoster());
    const auto north = r.stadiums().GetStadiumWithSoomlaID("kvr_zdqnorth");
    r.characters().GiveCharacterForFree("kvr_chicago", "Locker", false, Feedback::NONE);
    EXPECT_FALSE(north->m_Unlocked);
    // Index 1 is the northern stadium. With kvr_chicago given, one locked character remains, so
    // the random pick on the next line has a single possible answer.
    EXPECT_EQ(r.stadiums().GetRemainingLockedCharactersInStadiumCount(1), 1);
    EXPECT_EQ(r.stadiums().GetRandomLockedCharacterFromStadium(1), r.Get("kvr_detroit"));
    // Giving the last one unlocks the stadium as a side effect of the character unlock, without
    // any stadium purchase. After that the random pick has nothing to choose from and returns
    // null.
    r.characters().GiveCharacterForFree("kvr_detroit", "Locker", false, Feedback::NONE);
    EXPECT_TRUE(north->m_Unlocked);
    EXPECT_EQ(r.stadiums().GetLastAwardedStadium(), north);
    EXPECT_EQ(r.stadiums().GetRandomLockedCharacterFromStadium(1), nullptr);
    EXPECT_TRUE(r.characters().LastAwardedCharacterEnvironmentUnlocked() == false)
        << "no character was awarded with feedback";
}

TEST(StadiumManager, RecreatingBuildsTheSelectedStadiumsCameraRig) {
    Roster r(SmallRoster());
    ASSERT_TRUE(Main::GameManager->m_Camera);
    // The pointer is kept only to be compared later and must not be dereferenced once the stadium
    // has been rebuilt.
    cCamera* first = Main::GameManager->m_Camera.get();
    EXPECT_EQ(r.stadiums().m_EquippedStadium, eStadiums::DEFAULT);

    // The stadium is recorded as owned before it is selected. Selecting alone does not swap the
    // scene in this test; RecreateStadium builds the rig for the selected stadium, and the result
    // is read after one more frame.
    r.Bought("kvr_snowy");
    Main::Stadiums->Select("kvr_snowy");
    r.stadiums().RecreateStadium();
    r.flow.Step();
    EXPECT_EQ(r.stadiums().m_EquippedStadium, eStadiums::SNOWY);
    ASSERT_TRUE(Main::GameManager->m_Camera);
    EXPECT_NE(Main::GameManager->m_Camera.get(), first);
    EXPECT_EQ(r.stadiums().m_Camera->transform().parent(), &r.stadiums().transform());
    // Rigs are counted by name among the manager's direct children, so an old rig left beside the
    // new one would give 2.
    int rigs = 0;
    for (engine::Transform* child : r.stadiums().transform().children())
        if (child->gameObject().name() == "CameraRig") ++rigs;
    EXPECT_EQ(rigs, 1) << "the old rig is gone";
}

TEST(CharacterManager, VideoCharacterNeedsOneRewardedVideoPerUnlockStep) {
    Roster r(SmallRoster());
    const std::string currency = Varnel::Store::cVurnStoreCatalog::GetRVCurrencyForCharacter("kvr_atlanta");
    r.flow.StepUntilStoreInitialised();
    // The library's "UnlockCharacter" placement pays `reward` once its video is finished.
    const auto watch = [&r](int reward) {
        // The library turns a braced list of pairs that begin with strings into an object, so this
        // dumps as nested objects keyed by placement name. It is set again on each call because
        // the reward changes.
        AdFrameworkInterface::SetNewData(
            nlohmann::json{{"advertSeconds", 1000},
                           {"locations", {{"UnlockCharacter", {{"kind", "rewarded"}, {"reward", reward}}}}}}
                .dump());
        r.characters().PurchaseCharacter("kvr_atlanta");
        // The loading page must cover the time from the request to the end of the video, and it
        // must close again whether or not a reward was paid.
        EXPECT_TRUE(Main::UIManager->IsPageActive(ePage::VIDEO_LOADING_SCREEN));
        testing_support::FinishAdvert();
        r.flow.Step(3);
        EXPECT_FALSE(Main::UIManager->IsPageActive(ePage::VIDEO_LOADING_SCREEN));
    };

    watch(0);
    EXPECT_EQ(r.store().GetCurrency(currency), 0) << "a failed video adds nothing";

    // The character costs two videos, so the first paid one leaves the balance at 1 and no
    // purchase is expected yet. The second reaches 2, and the manager then starts the purchase
    // itself and remembers the character.
    watch(1);
    EXPECT_EQ(r.store().GetCurrency(currency), 1);
    EXPECT_EQ(r.characters().m_ExpectedPurchaseCharacter, nullptr);
    watch(1);
    EXPECT_EQ(r.store().GetCurrency(currency), 2);
    EXPECT_EQ(r.characters().m_ExpectedPurchaseCharacter, r.Get("kvr_atlanta"));
    // The purchase does not finish in the same call as the last video, so some frames are allowed
    // to pass before ownership is checked.
    r.flow.Step(10);
    EXPECT_TRUE(r.store().HavePurchase("kvr_atlanta")) << "the purchase paid in videos completed";
    EXPECT_TRUE(r.Get("kvr_atlanta")->m_Unlocked);
    EXPECT_FALSE(Main::VurnStoreManager->IsAnyPurchaseInProgress());
}

TEST(CharacterObject, ModelCarriesItsBallLocksEveryRendererAndFidgetsInSelection) {
    engine::World world;
    engine::Random::InitState(2);
    RegisterActorTemplates();
    engine::GameObject* model = engine::Templates::Instantiate(ActorTemplates::CharacterModel("kvr_chicago"));
    auto& figure = *model->GetComponent<cCharacterObject>();
    ASSERT_TRUE(figure.m_Ball);
    EXPECT_EQ(figure.m_Ball->transform().parent()->gameObject().name(), "ball_bone");
    // Hiding one part first proves that locking also reaches inactive renderers; the loop below
    // passes true so that they are included in the check.
    model->transform().Find("Helmet")->gameObject().SetActive(false);

    // The figure's controller has what the figure drives, so the stillness below is the lock's doing.
    const auto& parameters = figure.m_Animator->runtimeAnimatorController()->parameters();
    for (const char* name : {"Fidget", "FidgetBlend", "Character_Unlock"})
        EXPECT_TRUE(std::any_of(parameters.begin(), parameters.end(), [&](const auto& p) { return p.name == name; }))
            << name;

    figure.SetLocked(true);
    for (auto* renderer : model->GetComponentsInChildren<engine::MeshRenderer>(true))
        EXPECT_EQ(renderer->material().GetFloat("_locked"), 1) << renderer->gameObject().name();
    figure.SetInCharacterSelect();
    // These 360 frames are six seconds at sixty frames a second, longer than either fidget
    // interval of 4 or 5 s. The timer staying above 0 shows that it does not run out while the
    // figure is locked.
    world.Run(6 * 60);
    EXPECT_FALSE(figure.m_Animator->IsTriggerSet(figure.ANIM_FIDGET)) << "a locked figure keeps still";
    EXPECT_GT(figure.m_fFidgetTimer, 0);

    figure.Unlock();
    EXPECT_EQ(model->GetComponentInChildren<engine::MeshRenderer>()->material().GetFloat("_locked"), 0);
    // The animator needs a step to move from the request made by Unlock into the new state.
    world.Step(1 / 60.f);
    EXPECT_TRUE(figure.m_Animator->GetCurrentAnimatorStateInfo(0).IsName("Character_Unlock")) << "the unlock plays";
    // A fidget restarts the timer at 4 or 5 s and plays the fidget.
    std::vector<float> restarts;
    bool fidgeted = false;
    // Eleven seconds leave room for two waits of at most 5 s each, which the check for at least
    // two restarts relies on.
    for (int frame = 0; frame < 11 * 60; ++frame) {
        const float before = figure.m_fFidgetTimer;
        world.Step(1 / 60.f);
        // The timer otherwise counts down, so a rise from one frame to the next marks a restart.
        // It is read in that same frame, before any countdown, which is why the values can be
        // compared exactly with 4 and 5.
        if (figure.m_fFidgetTimer > before) restarts.push_back(figure.m_fFidgetTimer);
        fidgeted = fidgeted || figure.m_Animator->GetCurrentAnimatorStateInfo(0).IsName("Fidget");
    }
    EXPECT_TRUE(fidgeted);
    ASSERT_GE(restarts.size(), 2u);
    for (float t : restarts) EXPECT_TRUE(t == 4 || t == 5) << t;
}

}  // namespace
