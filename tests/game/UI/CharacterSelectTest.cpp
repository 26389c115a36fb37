// The character page on the real main scene: how the carousel sizes, places and hides each figure by
// its screen x, how a held arrow repeats and stops at the end, and what accepting does with a locked
// or an owned character in the middle, and the padlock on each locked one.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "framework/Runtime/Main.h"
#include "game/Managers/cCharacterManager.h"
#include "game/Gameplay/Character/cCharacterObject.h"
#include "game/Managers/cGameManager.h"
#include "game/UI/CharacterSelect/cCharacterSelectScreen.h"
#include "game/UI/CharacterSelect/cCharacterSelectScrollBox.h"
#include "modules/Store/cSingleSelectionCategory.h"
#include "modules/UI/cButton.h"
#include "modules/UI/cUIManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Button.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Label.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/ScrollRect.h"
#include "tests/game/Scenes/MainSceneLaunch.h"

namespace {

using testing_support::MainSceneLaunch;
using ePage = cPage::ePage;
using eButton = cButton::eButton;

// Reaches the character page as a player would, from the title screen through its enter button,
// and leaves m_box pointing at the carousel. The tests then drive the carousel through its own
// methods and read its public fields.
class CharacterSelect : public ::testing::Test {
protected:
    void SetUp() override {
        m_launch.emplace();
        m_launch->Step(60);
        // The enter button belongs to the title page, so the launch must have settled in that
        // state before the button is looked up.
        ASSERT_EQ(Main::GameManager->GetState(), cGameManager::eState::TITLE_SCREEN);
        cButton* enter = MainSceneLaunch::ButtonOn(ePage::TITLE_SCREEN, eButton::CHARACTER_SELECT_ENTER);
        ASSERT_NE(enter, nullptr);
        enter->ButtonPressed();
        m_launch->Step(60);
        ASSERT_TRUE(MainSceneLaunch::PageUp(ePage::CHARACTER_SELECT_SCREEN));
        ASSERT_TRUE(Main::CharacterManager->m_CharacterScreen);
        m_box = Main::CharacterManager->m_CharacterScreen->m_ScrollBox.get();
        ASSERT_NE(m_box, nullptr);
        // The tests index the holders and padlocks straight away, which needs the carousel to have
        // built them.
        ASSERT_TRUE(m_box->m_HasBeenSetup);
    }
    // In pixels, the unit of Screen::width(), so the table's shares of the width can be turned
    // into targets for PutAtScreenX.
    float ScreenX(const engine::GameObject& holder) const {
        return Main::UIManager->m_UICamera->WorldToScreenPoint(holder.transform().position()).x;
    }
    // Moves the holder along its parent's x until its screen x is `x` (the UI camera maps linearly).
    void PutAtScreenX(engine::GameObject& holder, float x) {
        engine::Transform& t = holder.transform();
        const float a = t.localPosition.x, xa = ScreenX(holder);
        // Moves the holder 100 units as a probe to learn how many pixels a unit is worth, then
        // solves for the target. With a = 0, if the probe takes the screen x from 320 to 370, a
        // target of 420 needs 100 * 100 / 50 = 200 units. The camera must give the two places
        // different screen x, or the division has no meaning.
        t.localPosition.x = a + 100;
        const float xb = ScreenX(holder);
        t.localPosition.x = a + (x - xa) * 100 / (xb - xa);
    }
    // Runs n frames of dt seconds each, for checks that depend on the length of a frame.
    void Frames(int n, float dt) { m_launch->world().Run(n, dt); }

    std::optional<MainSceneLaunch> m_launch;
    // Borrowed from the launched scene, so it is valid only while m_launch holds that scene.
    cCharacterSelectScrollBox* m_box = nullptr;
};

TEST_F(CharacterSelect, AFigureGrowsNearsAndShowsByItsScreenX) {
    const float w = static_cast<float>(engine::Screen::width());
    // Growth ends at 0.4 of the half width from the middle, a share of 0.7. Half way there, at
    // 0.6, the scale is 250, midway between 300 and 200, and z is -325, midway between -450 and
    // -200. The shares -0.15 and -0.25 lie on either side of the hiding limit, a fifth of the
    // width off the edge.
    const struct {
        const char* name;
        float x;  // as a share of the screen width
        float scale, z;
        bool active;
    } cases[] = {
        {"in the middle", 0.5f, 300, -450, true},
        {"a tenth of the half width out: eased half way", 0.5f + 0.2f * 0.5f, 250, -325, true},
        {"at the growth limit", 0.5f + 0.4f * 0.5f, 200, -200, true},
        {"off the left edge, within a fifth", -0.15f, 200, -200, true},
        {"beyond a fifth off the left", -0.25f, 200, -200, false},
        {"beyond a fifth off the right", 1.25f, 200, -200, false},
    };
    engine::GameObject& holder = *m_box->m_ContentHolders.back();
    m_box->m_ScrollRect->SetEnabled(false);  // holds the list still while the holder is moved
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier case may have left the holder hidden; each starts shown, so a hidden result
        // is the carousel's own doing in the frame that follows.
        holder.SetActive(true);
        PutAtScreenX(holder, c.x * w);
        Frames(1, 1.f / 60);
        EXPECT_NEAR(holder.transform().localScale.x, c.scale, 0.5f);
        EXPECT_NEAR(holder.transform().localScale.y, c.scale, 0.5f);
        EXPECT_NEAR(holder.transform().localPosition.z, c.z, 0.5f);
        EXPECT_EQ(holder.activeSelf(), c.active);
    }
}

// The roster, the holders and the padlocks share one index: entry i of each belongs to the same
// character.
TEST_F(CharacterSelect, APadlockHangsOnEveryLockedCharacterWhileItsHolderShows) {
    const auto& roster = Main::CharacterManager->m_Characters;
    ASSERT_EQ(m_box->m_LockIcons.size(), roster.size());
    // Run once on opening and again after an unlock. A fatal failure inside it leaves only the
    // lambda, and the test goes on.
    const auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        for (std::size_t i = 0; i < roster.size(); ++i) {
            SCOPED_TRACE(roster[i]->m_SoomlaID);
            engine::GameObject* lock = m_box->m_LockIcons[i].get();
            ASSERT_NE(lock, nullptr);
            const engine::GameObject& holder = *m_box->m_ContentHolders[i];
            // As a child of the holder the padlock follows the figure's place and scale without
            // being moved itself.
            EXPECT_EQ(lock->transform().parent(), &holder.transform());
            EXPECT_EQ(lock->activeSelf(), holder.activeSelf() && !roster[i]->m_Unlocked);
        }
    };
    check("on opening");
    int locked = 0;
    for (const auto& c : roster) locked += c->m_Unlocked ? 0 : 1;
    // With nobody locked, the check would never expect a visible padlock and there would be nobody
    // left to unlock below.
    ASSERT_GT(locked, 0);

    engine::GameObject& lock = *m_box->m_LockIcons.back();
    EXPECT_EQ(lock.transform().localPosition, (engine::Vector3{0, 0.5f, 2}));
    EXPECT_FLOAT_EQ(lock.transform().localScale.x, 0.4f);
    const auto renderers = lock.GetComponentsInChildren<engine::MeshRenderer>(true);
    ASSERT_FALSE(renderers.empty());
    for (const auto* r : renderers) {
        EXPECT_FALSE(r->castShadows);
        EXPECT_EQ(r->gameObject().layer(), engine::LayerMask::NameToLayer("UI"));
    }

    // Unlocked while the page is open: its padlock goes at the next frame.
    std::size_t last = roster.size() - 1;
    while (last > 0 && roster[last]->m_Unlocked) --last;
    // The search runs back from the end of the roster, and since at least one character is locked
    // it cannot stop on an owned one.
    Main::CharacterManager->GiveCharacterForFree(roster[last], "test", false,
                                                 cCharacterManager::eUnlockFeedback::NONE);
    m_launch->Step(2);
    ASSERT_TRUE(roster[last]->m_Unlocked);
    check("after an unlock");
    EXPECT_FALSE(m_box->m_LockIcons[last]->activeSelf());
}

TEST_F(CharacterSelect, AHeldArrowStepsAtOnceAfterPoint79AndThenEveryPoint04UntilTheEnd) {
    const std::int32_t n = Main::CharacterManager->GetNumOfCharacters();
    // The first part needs room for at least four steps from index 0 without meeting the end,
    // where the repeat stops by itself.
    ASSERT_GE(n, 8);
    m_box->SetScrollIndex(0);
    Frames(5, 0.01f);
    const std::int32_t start = m_box->m_Target;
    std::vector<float> steps;
    float t = 0;
    std::int32_t last = start;
    m_box->MoveToNextContent_PointerDown();
    // A step made inside the press itself is noted at time 0, before any frame has run.
    if (m_box->m_Target != last) steps.push_back(0), last = m_box->m_Target;
    // Time is added after each frame, so a step is noted with the time of the frame that made it.
    while (t < 0.9f) {
        Frames(1, 0.01f);
        t += 0.01f;
        if (m_box->m_Target != last) steps.push_back(t), last = m_box->m_Target;
    }
    m_box->MoveToNextContent_PointerUp();
    // Steps are due at 0, 0.79, 0.83 and 0.87 seconds, all inside the 0.9 seconds the arrow is
    // held. Even if each repeat comes a frame late, at 0.80, 0.85 and 0.90, the fourth still fits.
    ASSERT_GE(steps.size(), 4u);
    // At most one step a frame: each is due on the first frame at or past its time.
    constexpr float frame = 0.01f, eps = 1e-3f;
    EXPECT_FLOAT_EQ(steps[0], 0);
    // The lower bound gives way only for rounding in the summed time, the upper one also for a
    // whole frame: the first repeat may be noted from 0.789 to 0.801.
    EXPECT_GE(steps[1], 0.79f - eps);
    EXPECT_LE(steps[1], 0.79f + frame + eps);
    for (std::size_t i = 2; i < 4; ++i) {
        EXPECT_GE(steps[i] - steps[i - 1], 0.04f - eps) << i;
        EXPECT_LE(steps[i] - steps[i - 1], 0.04f + frame + eps) << i;
    }
    // These 0.3 seconds would hold seven more steps at 0.04 each if the release did not stop the
    // repeat.
    Frames(30, 0.01f);
    EXPECT_EQ(m_box->m_Target, last) << "a release stops the repeat";

    // Held into the end: the right arrow is disabled there and the repeat stops.
    m_box->SetScrollIndex(n - 3);
    Frames(60, 1.f / 60);
    // From n - 3 the press itself makes one step and the first repeat makes the second, which
    // reaches the end. The five seconds that follow leave ample time to run past it.
    m_box->MoveToNextContent_PointerDown();
    Frames(300, 1.f / 60);
    EXPECT_EQ(m_box->m_Target, n - 1);
    EXPECT_FALSE(m_box->m_RightButton->interactable());
    EXPECT_TRUE(m_box->m_LeftButton->interactable());
    // No release is sent in this part, so the carousel must have let go of the arrow by itself on
    // reaching the end.
    EXPECT_EQ(m_box->m_ScrollArrowButtonHeldDown, -1);
}

TEST_F(CharacterSelect, AcceptingALockedCharacterGoesBackAndAnOwnedOneIsEquipped) {
    const auto& roster = Main::CharacterManager->m_Characters;
    std::int32_t locked = -1, owned = -1;
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(roster.size()); ++i) {
        // Keeps the first locked character but the last owned one; the owned index only proves
        // that somebody is owned.
        if (!roster[i]->m_Unlocked && locked < 0) locked = i;
        if (roster[i]->m_Unlocked) owned = i;
    }
    ASSERT_GE(locked, 0);
    ASSERT_GE(owned, 0);
    const std::string equipped = Main::Characters->SelectedItem().value_or("");
    const std::int32_t home = Main::CharacterManager->GetCharacterIndexWithSoomlaID(equipped);

    m_box->ScrollToIndex(locked);
    // Four seconds let the scroll come to rest, so that the character in the middle is the one
    // asked for.
    Frames(240, 1.f / 60);
    EXPECT_EQ(m_box->m_SelectedSoomlaID, roster[locked]->m_SoomlaID);
    EXPECT_EQ(m_box->m_ContentName_Text->text(), Main::CharacterManager->GetCharacterName(locked));
    // The count shown starts at one: index 4 in a roster of 20 reads "5/20".
    EXPECT_EQ(m_box->m_ContentCount_Text->text(),
              std::to_string(locked + 1) + "/" + std::to_string(roster.size()));
    MainSceneLaunch::ButtonOn(ePage::CHARACTER_SELECT_SCREEN, eButton::CHARACTER_SELECT_ACCEPT)->ButtonPressed();
    Frames(120, 1.f / 60);
    EXPECT_TRUE(MainSceneLaunch::PageUp(ePage::CHARACTER_SELECT_SCREEN));
    // A refused accept must leave the equipped character alone as well as keep the page up.
    EXPECT_EQ(Main::Characters->SelectedItem().value_or(""), equipped);
    EXPECT_EQ(m_box->FindNearest(), home) << "back to the last owned character seen";

    // The same character is accepted again, now owned, so ownership is what separates the refusal
    // above from the equip below.
    Main::CharacterManager->GiveCharacterForFree(roster[locked], "test", false,
                                                 cCharacterManager::eUnlockFeedback::NONE);
    m_box->ScrollToIndex(locked);
    Frames(240, 1.f / 60);
    MainSceneLaunch::ButtonOn(ePage::CHARACTER_SELECT_SCREEN, eButton::CHARACTER_SELECT_ACCEPT)->ButtonPressed();
    Frames(60, 1.f / 60);
    EXPECT_FALSE(MainSceneLaunch::PageUp(ePage::CHARACTER_SELECT_SCREEN));
    EXPECT_EQ(Main::Characters->SelectedItem().value_or(""), roster[locked]->m_SoomlaID);
}

// Runs in a bare world without the main scene, so the carousel has no content when it is asked to
// equip. The world is declared first, so the object is created while it exists.
TEST(CharacterSelectCarousel, EquipBeforeAnythingWasDrawnAnswersFalse) {
    engine::World world;
    auto& box = engine::GameObject::Create("Carousel").AddComponent<cCharacterSelectScrollBox>();
    EXPECT_FALSE(box.EquipContent());
}

}  // namespace
