// The stadium list on the real main scene: where the list moves for each stadium, what leaving and
// accepting keep, the entries' locked look, the one-time jump to an awarded character's stadium, and
// the clip rectangle handed to the figures' materials; and the stadium-won page's figures.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>

#include "framework/Runtime/Main.h"
#include "game/Gameplay/Character/cCharacterObject.h"
#include "game/Managers/cCharacterManager.h"
#include "game/Managers/cGameManager.h"
#include "game/Managers/cStadiumManager.h"
#include "game/UI/StadiumSelect/cStadiumSelectItem.h"
#include "game/UI/StadiumSelect/cStadiumSelectScreen.h"
#include "game/UI/StadiumSelect/cStadiumSelectScreenClip.h"
#include "game/UI/cStadiumWonScreen.h"
#include "localisation/ScriptLocalization.h"
#include "modules/Save/cSaveDataComponent_Achievements.h"
#include "modules/UI/cButton.h"
#include "modules/UI/cUIManager.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Application.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Material.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/ScrollRect.h"
#include "tests/game/Scenes/MainSceneLaunch.h"

namespace {

using testing_support::MainSceneLaunch;
using ePage = cPage::ePage;
using eButton = cButton::eButton;
using eStadiums = cStadiumManager::eStadiums;

// Each test gets a fresh fixture and so a launch of its own, and the helpers reach the scene
// through the globals in Main, which hold only while m_launch does. Tests go in through Open, act
// on an entry or page, and leave through Press. State given to the managers, such as a free
// stadium or an awarded character, has to be in place before the list opens when a test checks
// what opening does with it.
class StadiumSelect : public ::testing::Test {
protected:
    void SetUp() override {
        // The launch sits in an optional so that the scene is built here and not with the fixture
        // object. The frames stepped next let the title come up before the checks below.
        m_launch.emplace();
        m_launch->Step(60);
        // A fatal failure in SetUp makes gtest skip the test body, so tests may use the stadium
        // manager and its screen without checking them again.
        ASSERT_EQ(Main::GameManager->GetState(), cGameManager::eState::TITLE_SCREEN);
        ASSERT_TRUE(Main::StadiumManager && Main::StadiumManager->m_StadiumScreen);
    }
    cStadiumSelectScreen& Screen() { return *Main::StadiumManager->m_StadiumScreen; }
    // Runs the button's own handler, then enough frames for the page change to play out. The
    // assertion returns from this helper only, not from the calling test, so a test that depends
    // on the page having changed checks it with PageUp.
    void Press(eButton id, ePage page) {
        cButton* button = MainSceneLaunch::ButtonOn(page, id);
        ASSERT_NE(button, nullptr) << cButton::ButtonName(id);
        button->ButtonPressed();
        m_launch->Step(30);
    }
    void Open() { Press(eButton::STADIUM_SELECT_ENTER, ePage::TITLE_SCREEN); }
    // Has to return a reference, so a missing stadium records a failure and falls back to the
    // first entry. The test then goes on and reports its other checks too. The list must hold at
    // least one entry.
    cStadiumSelectItem& Entry(eStadiums stadium) {
        for (auto& item : Screen().m_Items)
            if (item && item->m_StadiumType == stadium) return *item;
        ADD_FAILURE() << "no entry for stadium " << static_cast<int>(stadium);
        return *Screen().m_Items.front();
    }
    // The first stadium after the default one that is still locked, unlocked for free.
    cStadiumManager::Stadium Unlock() {
        for (const auto& stadium : Main::StadiumManager->m_Stadiums)
            if (!stadium->m_Unlocked) {
                Main::StadiumManager->GiveStadiumForFree(stadium, "test");
                m_launch->Step(2);
                return stadium;
            }
        // Comes back empty when every stadium is already unlocked, so the caller has to assert on
        // the result before using it.
        return nullptr;
    }
    // Reads the selection from the store's stadium group and not from the manager's equipped
    // stadium; the two differ between a tap and its acceptance. With nothing selected it gives an
    // empty string.
    std::string Selected() const { return Main::Stadiums->SelectedItem().value_or(""); }

    std::optional<MainSceneLaunch> m_launch;
};

TEST_F(StadiumSelect, SetToStadiumPutsTheContentAtTheStadiumsEntryWithoutMomentum) {
    Open();
    cStadiumSelectScreen& screen = Screen();
    ASSERT_TRUE(screen.m_Content && screen.m_ScrollRect);
    // From NFC_NORTH on, the positions lie on steps of 700: 1950 is 1250 + 700, 4050 is 1250 + 4 *
    // 700 and 5450 is 1250 + 6 * 700. DEFAULT lies off that grid at 705, and the two values that
    // name no stadium, NONE and COUNT, must land there as well.
    const struct {
        eStadiums stadium;
        float y;
    } cases[] = {
        {eStadiums::DEFAULT, 705},   {eStadiums::NFC_NORTH, 1250}, {eStadiums::NFC_SOUTH, 1950},
        {eStadiums::PRO, 4050},      {eStadiums::APOCALYPTIC, 5450}, {eStadiums::NONE, 705},
        {eStadiums::COUNT, 705},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.stadium));
        // Every case starts from a height that none of them expects and with the list moving, so a
        // result left by the previous case cannot pass. The odd x of 12 shows that only the height
        // is set.
        screen.m_Content->SetAnchoredPosition({12, 3000});
        screen.m_ScrollRect->SetVelocity({0, 900});
        screen.SetToStadium(c.stadium);
        EXPECT_FLOAT_EQ(screen.m_Content->anchoredPosition().y, c.y);
        EXPECT_FLOAT_EQ(screen.m_Content->anchoredPosition().x, 12);
        EXPECT_FLOAT_EQ(screen.m_ScrollRect->velocity().y, 0);
        // However the jump stops the momentum, the player must still be able to scroll afterwards.
        EXPECT_TRUE(screen.m_ScrollRect->enabled());
    }
}

TEST_F(StadiumSelect, LeavingRestoresTheEntryStadiumAndAcceptingRebuildsOnlyAChange) {
    const cStadiumManager::Stadium other = Unlock();
    ASSERT_TRUE(other);
    const std::string entered = Selected();
    // Were the other stadium already selected, tapping it would change nothing and the cases could
    // not tell restoring from keeping.
    ASSERT_NE(entered, other->m_SoomlaID);
    // The order matters, since the cases share one launch. The first must put the selection back
    // for the second to start unchanged, and the last equips the other stadium for good, after
    // which the equipped check of the earlier rows would no longer hold.
    const struct {
        const char* name;
        bool tapOther;
        eButton leaveBy;
        bool rebuilt;
    } cases[] = {
        {"leave after tapping another", true, eButton::STADIUM_SELECT_LEAVE, false},
        {"accept the unchanged stadium", false, eButton::STADIUM_SELECT_ACCEPT, false},
        {"accept another", true, eButton::STADIUM_SELECT_ACCEPT, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = Selected();
        // Kept only to compare identity: a rebuild replaces the rig, so this pointer must not be
        // followed after the page is left.
        engine::GameObject* rig = Main::StadiumManager->m_Camera.get();
        Open();
        ASSERT_TRUE(MainSceneLaunch::PageUp(ePage::STADIUM_SELECT_SCREEN));
        if (c.tapOther) {
            Entry(other->m_StadiumType).m_Button->onClick.Raise();
            EXPECT_EQ(Selected(), other->m_SoomlaID) << "a tap selects at once";
        }
        Press(c.leaveBy, ePage::STADIUM_SELECT_SCREEN);
        EXPECT_FALSE(MainSceneLaunch::PageUp(ePage::STADIUM_SELECT_SCREEN));
        EXPECT_EQ(Selected(), c.rebuilt ? other->m_SoomlaID : before);
        EXPECT_EQ(Main::StadiumManager->m_Camera.get() != rig, c.rebuilt) << "the camera rig is rebuilt";
        // The tap has already moved the selection, but the equipped stadium follows only when the
        // change is accepted.
        EXPECT_EQ(Main::StadiumManager->m_EquippedStadium == other->m_StadiumType, c.rebuilt);
        m_launch->Step(30);
    }
}

TEST_F(StadiumSelect, ALockedEntryShowsItsPriceAndCountAndRefusesATap) {
    Open();
    cStadiumManager::Stadium locked;
    // There is no break, so this ends on the last locked stadium in the list.
    for (const auto& stadium : Main::StadiumManager->m_Stadiums)
        if (!stadium->m_Unlocked) locked = stadium;
    ASSERT_TRUE(locked);
    cStadiumSelectItem& entry = Entry(locked->m_StadiumType);
    EXPECT_EQ(entry.m_State, cStadiumSelectItem::eState::LOCKED);
    EXPECT_TRUE(entry.m_BuyButton->activeSelf());
    // With 2 of 8 characters owned, for instance, the text reads "2/8 characters collected".
    EXPECT_EQ(entry.m_UnselectedStateText->text(), std::to_string(locked->GetCollected().size()) + "/" +
                                                       std::to_string(locked->m_Characters.size()) +
                                                       " characters collected");
    const std::string before = Selected();
    // Raises the click event itself, so the refusal has to come from what listens to it and not
    // from the button ignoring touches.
    entry.m_Button->onClick.Raise();
    EXPECT_EQ(Selected(), before);

    // The selected entry is the counterpart: no price, no further taps, and its two groups of
    // objects switched the other way round.
    cStadiumSelectItem& selected = Entry(Main::StadiumManager->GetSelectedStadium()->m_StadiumType);
    EXPECT_EQ(selected.m_State, cStadiumSelectItem::eState::SELECTED);
    EXPECT_FALSE(selected.m_BuyButton->activeSelf());
    EXPECT_FALSE(selected.m_Button->interactable());
    EXPECT_TRUE(selected.m_SelectedItems.front()->activeSelf());
    EXPECT_FALSE(selected.m_UnselectedItems.front()->activeSelf());
}

TEST_F(StadiumSelect, TheSlotsTickOwnedCharactersAndExtraSlotsStayLocked) {
    Open();
    for (const auto& stadium : Main::StadiumManager->m_Stadiums) {
        SCOPED_TRACE(stadium->m_SoomlaID);
        cStadiumSelectItem& entry = Entry(stadium->m_StadiumType);
        for (std::size_t i = 0; i < cStadiumSelectItem::kSlots; ++i) {
            // Guards the index as well: the test of ownership below short-circuits on it, so a
            // slot past the stadium's last character never reads the list. With 3 characters,
            // slots 0 to 2 are compared with them and from slot 3 on each must be empty, unticked
            // and in the locked colour.
            const bool has = i < stadium->m_Characters.size();
            const bool owned = has && stadium->m_Characters[i]->m_Unlocked;
            EXPECT_EQ(entry.m_StadiumPlayers[i].m_Soomla, has ? stadium->m_Characters[i]->m_SoomlaID : "");
            EXPECT_EQ(static_cast<bool>(entry.m_StadiumPlayers[i].m_CharacterObject), has);
            EXPECT_EQ(entry.m_StadiumPlayersTick[i]->enabled(), owned);
            EXPECT_EQ(entry.m_StadiumPlayersBkg[i]->color, owned ? entry.m_BkgUnlocked : entry.m_BkgLocked);
        }
    }
}

TEST_F(StadiumSelect, AnAwardedCharactersStadiumIsScrolledToOnlyOnce) {
    const auto& characters = Main::CharacterManager->m_Characters;
    cCharacterManager::Item award;
    // Asking for NFC_SOUTH or later keeps the expected position well away from the default 705, so
    // a list that never moved cannot pass.
    for (const auto& c : characters)
        if (!c->m_Unlocked && c->m_Stadium >= eStadiums::NFC_SOUTH) award = c;
    ASSERT_TRUE(award);
    Main::CharacterManager->GiveCharacterForFree(award, "test", false,
                                                 cCharacterManager::eUnlockFeedback::NEW_AND_DUPLICATE);
    m_launch->Step(2);
    ASSERT_EQ(Main::CharacterManager->LastAwardedCharacter(), award);
    // The award's page is put away and given time to leave before the title's button is used.
    Main::UIManager->HidePage(ePage::CHARACTER_WON_SCREEN);
    m_launch->Step(30);
    // The same 700 steps as in the position table: a stadium of value 2 gives 1250 + 700 * 1 =
    // 1950.
    const float expected = 1250 + 700 * static_cast<float>(static_cast<int>(award->m_Stadium) - 1);

    Open();
    EXPECT_NEAR(Screen().m_Content->anchoredPosition().y, expected, 1) << "the view may settle it by a hair";
    EXPECT_EQ(Screen().m_UnlockedSoomla, award->m_SoomlaID);
    EXPECT_TRUE(Entry(award->m_Stadium).m_UnlockingPFX->activeSelf());
    Press(eButton::STADIUM_SELECT_LEAVE, ePage::STADIUM_SELECT_SCREEN);
    m_launch->Step(30);

    // Back at the default position, a second jump to the award would show as a move away from 705.
    // The cleared id shows that the first opening used the award up.
    Screen().m_Content->SetAnchoredPosition({0, 705});
    Open();
    EXPECT_FLOAT_EQ(Screen().m_Content->anchoredPosition().y, 705);
    EXPECT_EQ(Screen().m_UnlockedSoomla, "");
}

TEST_F(StadiumSelect, OnlyTheAwardedCharactersTickPopsWhenTheListOpens) {
    cCharacterManager::Item award;
    for (const auto& c : Main::CharacterManager->m_Characters)
        if (!c->m_Unlocked && c->m_Stadium >= eStadiums::NFC_SOUTH) award = c;
    ASSERT_TRUE(award);
    Main::CharacterManager->GiveCharacterForFree(award, "test", false,
                                                 cCharacterManager::eUnlockFeedback::NEW_AND_DUPLICATE);
    m_launch->Step(2);
    Main::UIManager->HidePage(ePage::CHARACTER_WON_SCREEN);
    m_launch->Step(30);

    // Press would run 30 frames in one go and miss a short animation, so the button is pressed by
    // hand and the frames are stepped singly below.
    cButton* enter = MainSceneLaunch::ButtonOn(ePage::TITLE_SCREEN, eButton::STADIUM_SELECT_ENTER);
    ASSERT_NE(enter, nullptr);
    enter->ButtonPressed();
    // Which ticks play "Tick_On" at some frame while the list opens.
    std::set<std::string> popped;
    for (int frame = 0; frame < 40; ++frame) {
        m_launch->Step(1);
        if (!Main::StadiumManager->m_StadiumScreen) continue;
        for (auto& item : Screen().m_Items)
            for (std::size_t i = 0; i < cStadiumSelectItem::kSlots; ++i) {
                if (!item->m_StadiumPlayersTick[i]) continue;
                const auto* tick = item->m_StadiumPlayersTick[i]->gameObject().GetComponent<engine::Animator>();
                ASSERT_NE(tick, nullptr) << "every tick has its animator";
                if (tick->GetCurrentAnimatorStateInfo(0).IsName("Tick_On")) popped.insert(item->m_StadiumPlayers[i].m_Soomla);
            }
    }
    ASSERT_TRUE(MainSceneLaunch::PageUp(ePage::STADIUM_SELECT_SCREEN));
    // Comparing whole sets checks both sides at once: the awarded tick did pop, and no other did.
    // A tick seen popping over several frames still counts once.
    EXPECT_EQ(popped, std::set<std::string>{award->m_SoomlaID});
    m_launch->Step(30);
    // The lambda lets the search leave both loops with one return; it gives null when no slot
    // holds the awarded character.
    const auto* tick = [&]() -> engine::GameObject* {
        for (auto& item : Screen().m_Items)
            for (std::size_t i = 0; i < cStadiumSelectItem::kSlots; ++i)
                if (item->m_StadiumPlayers[i].m_Soomla == award->m_SoomlaID) return &item->m_StadiumPlayersTick[i]->gameObject();
        return nullptr;
    }();
    ASSERT_NE(tick, nullptr);
    EXPECT_NEAR(tick->transform().localScale.x, 1, 0.05) << "it settles at its size";
}

TEST_F(StadiumSelect, TheWonPageShowsTheAwardedStadiumsSetAndClearsItWhenLeft) {
    auto& stadiums = Main::StadiumManager->m_Stadiums;
    // A stadium with fewer characters than slots shows the rest hidden.
    cStadiumManager::Stadium small;
    // More than one character is needed so that at least one is left after the cut below.
    for (const auto& s : stadiums)
        if (!s->m_Unlocked && s->m_Characters.size() > 1) small = s;
    ASSERT_TRUE(small);
    const std::size_t count = small->m_Characters.size();
    // A stadium of 2 characters is cut to 1. The cap keeps the count within the page's slots, so
    // the loops below can use it as an index limit.
    const std::size_t shown = std::min<std::size_t>(count - 1, cStadiumSelectItem::kSlots);
    // Shortens the manager's own stadium, reached through the handle, so the page sees the cut
    // list. It has to happen before the page is shown and builds its figures.
    small->m_Characters.resize(shown);
    Main::StadiumManager->GiveStadiumForFree(small, "test");
    m_launch->Step(2);
    ASSERT_EQ(Main::StadiumManager->GetLastAwardedStadium(), small);

    Main::UIManager->ShowPage(ePage::SET_UNLOCKED_SCREEN);
    m_launch->Step(30);
    ASSERT_TRUE(MainSceneLaunch::PageUp(ePage::SET_UNLOCKED_SCREEN));
    auto* won = Main::UIManager->TryGetPage(ePage::SET_UNLOCKED_SCREEN)->gameObject().GetComponentInChildren<cStadiumWonScreen>(true);
    ASSERT_NE(won, nullptr);
    ASSERT_TRUE(won->m_StadiumNameText);
    EXPECT_EQ(won->m_StadiumNameText->text(), ScriptLocalization::Get(small->m_Name));
    for (std::size_t i = 0; i < cStadiumSelectItem::kSlots; ++i) {
        SCOPED_TRACE(i);
        const auto& slot = won->m_UnlockedStadiumPlayers[i];
        ASSERT_TRUE(slot.m_Holder);
        EXPECT_EQ(slot.m_Holder->activeSelf(), i < shown);
        EXPECT_EQ(static_cast<bool>(slot.m_CharacterObject), i < shown);
        // A hidden slot has no figure, so the checks that follow it through the pointer must stop
        // here.
        if (i >= shown) continue;
        EXPECT_EQ(slot.m_Soomla, small->m_Characters[i]->m_SoomlaID);
        const engine::Transform& figure = slot.m_CharacterObject->transform();
        EXPECT_EQ(figure.parent(), &slot.m_Holder->transform());
        EXPECT_FLOAT_EQ(figure.localScale.x, 100);
        EXPECT_FLOAT_EQ(figure.localPosition.y, -30);
        EXPECT_EQ(slot.m_CharacterObject->gameObject().layer(), engine::LayerMask::NameToLayer("UI"));
    }
    using eAchievements = Varnel::SaveData::cSaveDataComponent_Achievements::cAchievements::eAchievements;
    EXPECT_FLOAT_EQ(Main::SaveDataComponentAchievements->GetSaveData().m_AchievementProgressData[eAchievements::LOCATION],
                    100);

    Press(eButton::STADIUM_WON_LEAVE, ePage::SET_UNLOCKED_SCREEN);
    EXPECT_FALSE(MainSceneLaunch::PageUp(ePage::SET_UNLOCKED_SCREEN));
    for (std::size_t i = 0; i < shown; ++i) {
        const auto& slot = won->m_UnlockedStadiumPlayers[i];
        EXPECT_FALSE(slot.m_CharacterObject);
        EXPECT_EQ(slot.m_Holder->transform().childCount(), 0) << "the figure is gone, not hidden";
    }

    // Shown again, it builds the figures afresh: one per slot, not two.
    Main::UIManager->ShowPage(ePage::SET_UNLOCKED_SCREEN);
    m_launch->Step(30);
    // A count of 2 would mean that a figure from the first showing was left behind, and 0 that the
    // page did not build again.
    for (std::size_t i = 0; i < shown; ++i) EXPECT_EQ(won->m_UnlockedStadiumPlayers[i].m_Holder->transform().childCount(), 1);
}

TEST_F(StadiumSelect, TheClipValuesAreTheViewsEdgesInClipSpace) {
    Open();
    m_launch->Step(2);
    auto* clip = Screen().gameObject().GetComponentInChildren<cStadiumSelectScreenClip>(true);
    ASSERT_NE(clip, nullptr);
    ASSERT_FALSE(clip->m_Materials.empty()) << "the figures' materials are collected";
    const engine::Rect r = clip->m_RectTransform->screenRect();
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    const float canvas = clip->m_CanvasTransform->rect().height;
    for (const auto& material : clip->m_Materials) {
        // A pixel height y maps to 2 * y / h - 1, which runs from -1 at the bottom of the screen
        // to 1 at the top. The bottom and left edges are held negated: on a screen 1920 high, a
        // view from 480 to 1440 gives 0.5 for the top and 0.5 for the bottom, whose edge is really
        // at -0.5.
        EXPECT_NEAR(material->GetFloat("_ClipHeightTop"), 2 * r.yMax() / h - 1, 1e-3);
        EXPECT_NEAR(material->GetFloat("_ClipHeightBottom"), 1 - 2 * r.y / h, 1e-3);
        EXPECT_NEAR(material->GetFloat("_ClipWidthLeft"), 1 - 2 * r.x / w, 1e-3);
        EXPECT_NEAR(material->GetFloat("_ClipWidthRight"), 2 * r.xMax() / w - 1, 1e-3);
        // Works out at four times the canvas height, so 7680 for a canvas of 1920; the tolerance
        // is wider because the value is so much larger than the edges.
        EXPECT_NEAR(material->GetFloat("_ClipSoftness"), 2 * canvas / 0.5f, 1e-2);
    }
    // Each collected material is a figure's, held once.
    const auto& entry = Entry(eStadiums::NFC_NORTH);
    ASSERT_TRUE(entry.m_StadiumPlayers[0].m_CharacterObject);
    const auto* body = entry.m_StadiumPlayers[0].m_CharacterObject->gameObject().GetComponentInChildren<engine::MeshRenderer>(true);
    ASSERT_NE(body, nullptr);
    // A count of 0 would mean the figure's material was missed, and 2 that it was collected twice.
    EXPECT_EQ(std::count(clip->m_Materials.begin(), clip->m_Materials.end(), body->sharedMaterial()), 1);
}

}  // namespace
