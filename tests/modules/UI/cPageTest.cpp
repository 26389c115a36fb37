/*
 * Drives pages through the page manager and checks what can be seen from outside: activity,
 * movement, shown count, controls and order. Each test adds the canvas first, then registers
 * templates and calls Build, which runs the frame in which the pages are made; only after that can
 * Page be used. A parameterised suite covers showing and hiding, with and without an animator
 * controller, and the remaining tests cover building, faults in the list and the manager's
 * queries.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/UI/IAwake.h"
#include "tests/modules/UI/PagesFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using ePage = cPage::ePage;

// What a page looks like from outside at one moment.
struct PageView {
    bool active;
    bool moving;
    int shown;
    // True only if the leave button is found, has its engine button and that one is interactable;
    // a missing part reads as off.
    bool buttonsOn;
    bool operator==(const PageView&) const = default;
};

PageView ViewOf(const cPage& page) {
    const cButton* button = page.TryGetButton(static_cast<int>(cButton::eButton::CREDITS_SCREEN_LEAVE));
    return {page.IsPageActive(), page.IsInTransition(), page.GetShownCount(),
            button && button->m_ButtonComponent && button->m_ButtonComponent->interactable()};
}

// Settle runs 30 frames, or 0.5 s, enough to finish a 0.25 s transition; Frame runs one, which
// leaves it under way. Show and Hide run none, so a case ending in one of them sees what the call
// did by itself.
enum class Op { Show, Hide, Settle, Frame };

struct LifecycleCase {
    const char* name;
    bool animated;
    std::vector<Op> ops;
    PageView expected;
};

// Joins the page fixture with the case table; each case gets a new world, so shown counts start
// from 0.
class PageLifecycleTest : public PagesFixture, public ::testing::WithParamInterface<LifecycleCase> {};

TEST_P(PageLifecycleTest, ThePageEndsInItsState) {
    const LifecycleCase& c = GetParam();
    AddHolder();
    Build({{ePage::CREDITS_SCREEN, AddTemplate(ePage::CREDITS_SCREEN, c.animated, [](engine::GameObject& content) {
                AddButton(content, cButton::eButton::CREDITS_SCREEN_LEAVE, true);
            })}});
    cPage& page = Page(ePage::CREDITS_SCREEN);
    ASSERT_EQ(ViewOf(page), (PageView{false, false, 0, false})) << "built hidden, controls off";
    for (Op op : c.ops) {
        switch (op) {
            case Op::Show: manager->ShowPage(ePage::CREDITS_SCREEN); break;
            case Op::Hide: manager->HidePage(ePage::CREDITS_SCREEN); break;
            case Op::Settle: Settle(); break;
            case Op::Frame: world->Run(1); break;
        }
    }
    EXPECT_EQ(ViewOf(page), c.expected);
    // This is the only page, so the manager is in transition exactly when the page is.
    EXPECT_EQ(manager->IsTransitioning(), c.expected.moving);
}

// The shown count goes up when a page that is down or leaving is shown, not when it is already up.
// Show, Settle, Hide, Frame, Show thus gives 2, since the page was on its way out at the second
// Show, whereas Show twice in a row gives 1. Hiding never lowers the count.
INSTANTIATE_TEST_SUITE_P(
    States, PageLifecycleTest,
    ::testing::Values(
        LifecycleCase{"ShownMovesInWithControlsOff", true, {Op::Show, Op::Frame}, {true, true, 1, false}},
        LifecycleCase{"ShownSettlesWithControlsOn", true, {Op::Show, Op::Settle}, {true, false, 1, true}},
        LifecycleCase{"ShownAgainWhenUpChangesNothing",
                      true,
                      {Op::Show, Op::Settle, Op::Show, Op::Frame},
                      {true, false, 1, true}},
        LifecycleCase{
            "HiddenMovesOutStillUp", true, {Op::Show, Op::Settle, Op::Hide, Op::Frame}, {true, true, 1, false}},
        LifecycleCase{
            "HiddenSettlesDown", true, {Op::Show, Op::Settle, Op::Hide, Op::Settle}, {false, false, 1, false}},
        LifecycleCase{"ShownWhileLeavingComesBackAndCounts",
                      true,
                      {Op::Show, Op::Settle, Op::Hide, Op::Frame, Op::Show, Op::Settle},
                      {true, false, 2, true}},
        LifecycleCase{"HiddenWhileArrivingLeavesAtOnce",
                      true,
                      {Op::Show, Op::Frame, Op::Hide, Op::Settle},
                      {false, false, 1, false}},
        LifecycleCase{"HidingAHiddenPageChangesNothing", true, {Op::Hide, Op::Settle}, {false, false, 0, false}},
        LifecycleCase{"WithoutControllerShownIsUpAtOnce", false, {Op::Show}, {true, false, 1, true}},
        LifecycleCase{"WithoutControllerHiddenIsDownAtOnce", false, {Op::Show, Op::Hide}, {false, false, 1, false}},
        LifecycleCase{"WithoutControllerShownTwiceCountsOnce", false, {Op::Show, Op::Show}, {true, false, 1, true}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PagesFixture, TheInTransitionPosesItsFirstFrameWhenShown) {
    AddHolder();
    Build({{ePage::CREDITS_SCREEN, AddTemplate(ePage::CREDITS_SCREEN, true)}});
    manager->ShowPage(ePage::CREDITS_SCREEN);
    const auto& content = Page(ePage::CREDITS_SCREEN).m_PageObject->transform();
    // No frame has run since ShowPage, so the first pose must come from the call itself; otherwise
    // the page could be drawn for a frame at its resting place.
    EXPECT_LT(content.gameObject().GetComponent<engine::RectTransform>()->anchoredPosition().y, 0)
        << "starts below, slides up";
    Settle();
    EXPECT_FLOAT_EQ(content.gameObject().GetComponent<engine::RectTransform>()->anchoredPosition().y, 0);
}

// A component two levels below an inactive object.
class Waker final : public engine::Component, public IAwake {
public:
    // Counts instead of setting a flag, so that a second wake-up would be noticed.
    void OnAwake() override { ++woken; }
    int woken = 0;
};

TEST_F(PagesFixture, BuildingPlacesPagesInListOrderAndReportsEachFault) {
    AddHolder();
    testing_support::LogCapture log;
    // The component sits under an inactive child, where a search limited to active objects would
    // miss it.
    const std::string title = AddTemplate(ePage::TITLE_SCREEN, false, [](engine::GameObject& content) {
        auto& hidden = engine::GameObject::Create("Hidden", &content.transform());
        hidden.SetActive(false);
        engine::GameObject::Create("Deep", &hidden.transform()).AddComponent<Waker>();
    });
    // Five entries, two of them faulty: CREDITS_SCREEN has no template at its path and
    // TITLE_SCREEN comes twice. The second title uses the suffix "Again" so that its template has
    // its own path and does not take the place of the first.
    Build({{ePage::TITLE_SCREEN, title},
           {ePage::CREDITS_SCREEN, "Pages/Missing"},
           {ePage::SETTINGS_SCREEN, AddTemplate(ePage::SETTINGS_SCREEN, false)},
           {ePage::TITLE_SCREEN, AddTemplate(ePage::TITLE_SCREEN, false, {}, "Again")},
           {ePage::GEM_SCREEN, AddTemplate(ePage::GEM_SCREEN, false)}});
    // Build has already run one frame; after another, the exact counts below also show that no
    // message is repeated and no page is woken twice.
    world->Run(1);

    EXPECT_EQ(log.Count("UI page prefab not found: CREDITS_SCREEN at path: Pages/Missing"), 1);
    EXPECT_EQ(log.Count("UI page type: TITLE_SCREEN already added!"), 1);
    // For each title instance: once for the missing asset, once for the controller still missing.
    EXPECT_EQ(log.Count("Page TITLE_SCREEN Animator not assigned!"), 4);

    // The gap and the duplicate keep their slots: a page's sibling index is its list index.
    const engine::Transform& holder = *manager->GetUIHolder();
    // Entries that yield no page take up no sibling index: SETTINGS_SCREEN, third in the list, is
    // child 1 and GEM_SCREEN, fifth, is child 2. What holds is the relative order of the pages
    // that were built.
    ASSERT_EQ(holder.childCount(), 3);
    EXPECT_EQ(Page(ePage::TITLE_SCREEN).transform().GetSiblingIndex(), 0);
    EXPECT_EQ(Page(ePage::SETTINGS_SCREEN).transform().GetSiblingIndex(), 1);
    EXPECT_EQ(Page(ePage::GEM_SCREEN).transform().GetSiblingIndex(), 2);
    EXPECT_EQ(manager->m_PageList.size(), 3u);
    EXPECT_EQ(engine::GameObject::Find("TITLE_SCREENAgain"), nullptr) << "the duplicate is destroyed";

    auto* waker = Page(ePage::TITLE_SCREEN).gameObject().GetComponentInChildren<Waker>(true);
    ASSERT_NE(waker, nullptr);
    EXPECT_EQ(waker->woken, 1) << "woken through the inactive object, once";
    EXPECT_FALSE(manager->IsPageActive(ePage::TITLE_SCREEN));
}

TEST_F(PagesFixture, WithoutTheHolderNoPageIsBuilt) {
    // This object has the same canvas and scaler as the proper holder, so its name alone makes the
    // lookup fail.
    AddHolder("NotUI");
    testing_support::LogCapture log;
    Build({{ePage::TITLE_SCREEN, AddTemplate(ePage::TITLE_SCREEN, false)}});
    EXPECT_TRUE(
        log.Contains("Couldn't find UI holder object, make sure that it is present in the scene and has Canvas Scaler "
                     "component assigned"));
    EXPECT_EQ(manager->TryGetPage(ePage::TITLE_SCREEN), nullptr);
    // The manager still registers itself globally, even with no pages to manage.
    EXPECT_EQ(Main::UIManager.get(), manager);
}

TEST_F(PagesFixture, AnIdNotInTheSceneIsReportedByEachCaller) {
    AddHolder();
    Build({});
    // Opened after Build, so only messages from the calls below are counted.
    testing_support::LogCapture log;
    manager->ShowPage(ePage::CREDITS_SCREEN);
    manager->HidePage(ePage::CREDITS_SCREEN);
    EXPECT_FALSE(manager->IsPageActive(ePage::CREDITS_SCREEN));
    // An unknown page counts as shown 0 times; this query is not among the callers whose message
    // is checked.
    EXPECT_EQ(manager->GetPageShownCount(ePage::CREDITS_SCREEN), 0);
    for (const char* caller : {"ShowPage", "HidePage", "IsPageActive"})
        EXPECT_EQ(log.Count(std::string("[") + caller + "] Page CREDITS_SCREEN doesn't exist in the scene!"), 1)
            << caller;
}

TEST_F(PagesFixture, CurrencyPagesCountOnlyWhenAskedAndTheDrawOrderListsActivePages) {
    AddHolder();
    std::vector<cUIManager::sPageResource> list;
    for (ePage id : {ePage::TITLE_SCREEN, ePage::SETTINGS_SCREEN, ePage::GEM_SCREEN, ePage::STARBAR_SCREEN})
        list.push_back({id, AddTemplate(id, false)});
    Build(list);
    // Shown in a different order from the list, so the result below can only follow the list. The
    // pages have no controller and are active at once, without a frame.
    for (ePage id : {ePage::STARBAR_SCREEN, ePage::TITLE_SCREEN, ePage::GEM_SCREEN}) manager->ShowPage(id);
    // Only TITLE_SCREEN counts here; GEM_SCREEN and STARBAR_SCREEN are the currency pages that the
    // second call adds.
    EXPECT_EQ(manager->GetActivePageCount(false), 1);
    EXPECT_EQ(manager->GetActivePageCount(true), 3);
    EXPECT_EQ(manager->ActivePagesInDrawOrder(),
              (std::vector<ePage>{ePage::TITLE_SCREEN, ePage::GEM_SCREEN, ePage::STARBAR_SCREEN}));
}

}  // namespace
