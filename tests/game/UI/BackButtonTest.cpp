/*
 * Presses the back key against registered listeners and against built pages, then checks who was
 * asked and what changed. The listener tests write names into one shared journal, and the press
 * reaches the manager through an input frame and Update, or straight through HandleBackPress. The
 * title tests build pages, show some in a given order, run the world one frame with back down,
 * then read the desktop activity's recorded calls and the pages still up. In both, the manager
 * component exists before the press. The inputs and expected results of the parameterised tests
 * sit in rows of a table.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/UI/cBackButtonTitlePage.h"
#include "modules/UI/cUIBackButtonManager.h"
#include "platform/android/DesktopActivity.h"
#include "platform/engine/Input.h"
#include "tests/modules/UI/PagesFixture.h"

namespace {

using Varnel::UI::cUIBackButtonManager;
using Varnel::UI::IUIBackButtonListener;

// Records who was asked, in a shared journal, and takes the press when told to.
class Listener final : public IUIBackButtonListener {
public:
    Listener(std::string name, bool takes, std::vector<std::string>& journal)
        : m_name(std::move(name)), m_takes(takes), m_journal(journal) {}
    void RegisterBackButton() override {}
    void DeregisterBackButton() override {}
    // The name is journalled before the callback runs, so a callback can change the manager's list
    // while the walk stands at this listener. Returning true ends the walk.
    bool BackButtonPressed() override {
        m_journal.push_back(m_name);
        if (onPress) onPress();
        return m_takes;
    }
    std::function<void()> onPress;

private:
    std::string m_name;
    bool m_takes;
    // Held by reference, so the listeners of one test write into one sequence; the vector must
    // outlive them.
    std::vector<std::string>& m_journal;
};

struct WalkCase {
    const char* name;
    // Registration order, then whether each takes the press; "-" is an empty entry.
    std::vector<std::pair<std::string, bool>> listeners;
    // Expected order of asking, the reverse of registration: old then new, with new refusing,
    // gives new, old.
    std::vector<std::string> asked;
};

class BackWalkTest : public PagesFixture, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(BackWalkTest, NewestFirstUntilOneTakesThePress) {
    const WalkCase& c = GetParam();
    auto& manager = engine::GameObject::Create("BackButtonManager").AddComponent<cUIBackButtonManager>();
    std::vector<std::string> asked;
    // The manager is handed raw pointers, so the listeners live on the heap, where growth of this
    // vector cannot move them.
    std::vector<std::unique_ptr<Listener>> owned;
    for (const auto& [name, takes] : c.listeners) {
        if (name == "-") {
            // A null really enters the list, so the walk has to step over it; no listener is made
            // and "-" cannot reach the journal.
            manager.RegisterBackButton(nullptr);
            continue;
        }
        owned.push_back(std::make_unique<Listener>(name, takes, asked));
        manager.RegisterBackButton(owned.back().get());
    }
    int raised = 0;
    auto subscription = cUIBackButtonManager::OnBackButtonPressed.Connect([&] { ++raised; });

    // The frame has to be set before Update, which is where the press is picked up.
    engine::Input::SetFrame({}, true);
    manager.Update();
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(raised, 1) << "raised once, taken or not";
}

INSTANTIATE_TEST_SUITE_P(
    Walks, BackWalkTest,
    ::testing::Values(WalkCase{"NewestTakesIt", {{"old", true}, {"new", true}}, {"new"}},
                      WalkCase{"RefusalPassesItOn", {{"old", true}, {"new", false}}, {"new", "old"}},
                      WalkCase{"EmptyEntriesAreSkipped", {{"old", true}, {"-", false}, {"new", false}}, {"new", "old"}},
                      WalkCase{"NobodyRegistered", {}, {}},
                      WalkCase{"NobodyTakesIt", {{"a", false}, {"b", false}}, {"b", "a"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The newest refuses and removes the middle one while being asked. A walk over a stale copy would
// still ask the middle one, which takes the press, and the older one would not be reached.
TEST_F(PagesFixture, AListenerThatLeftDuringTheWalkIsNotAsked) {
    auto& manager = engine::GameObject::Create("BackButtonManager").AddComponent<cUIBackButtonManager>();
    std::vector<std::string> asked;
    Listener older("older", true, asked), middle("middle", true, asked), newest("newest", false, asked);
    manager.RegisterBackButton(&older);
    manager.RegisterBackButton(&middle);
    manager.RegisterBackButton(&newest);
    newest.onPress = [&] { manager.DeRegisterBackButton(&middle); };
    manager.HandleBackPress();
    EXPECT_EQ(asked, (std::vector<std::string>{"newest", "older"}));
    // Registered twice, held twice; one deregistration removes one.
    manager.RegisterBackButton(&older);
    // The entries go from one to two and back to one. Ignoring the duplicate, or removing both
    // matches, would leave zero.
    manager.DeRegisterBackButton(&older);
    EXPECT_EQ(std::count(manager.m_ButtonContainers.begin(), manager.m_ButtonContainers.end(), &older), 1);
}

struct TitleCase {
    const char* name;
    // Shown in this order, which the draw order checked afterwards follows.
    std::vector<cPage::ePage> shown;
    bool settingsLeaveOnBack;
    bool sentToBackground;
    std::vector<cPage::ePage> after;
};

class TitleBackTest : public PagesFixture, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(TitleBackTest, TheBareTitleSendsTheAppToTheBackground) {
    using ePage = cPage::ePage;
    const TitleCase& c = GetParam();
    auto& activity = android::DesktopActivity::Install();
    engine::GameObject::Create("BackButtonManager").AddComponent<cUIBackButtonManager>();
    AddHolder();
    // The same four pages are built for each row, so rows differ only in what is shown and in
    // whether the settings leave button answers back.
    Build({{ePage::TITLE_SCREEN,
            AddTemplate(ePage::TITLE_SCREEN, false,
                        [](engine::GameObject& content) { content.AddComponent<cBackButtonTitlePage>(); })},
           {ePage::SETTINGS_SCREEN_ANDROID, AddTemplate(ePage::SETTINGS_SCREEN_ANDROID, false,
                                                        [back = c.settingsLeaveOnBack](engine::GameObject& content) {
                                                            AddButton(content, cButton::eButton::SETTINGS_SCREEN_LEAVE,
                                                                      back);
                                                        })},
           {ePage::GEM_SCREEN, AddTemplate(ePage::GEM_SCREEN, false)},
           {ePage::STARBAR_SCREEN, AddTemplate(ePage::STARBAR_SCREEN, false)}});
    for (ePage id : c.shown) manager->ShowPage(id);

    engine::Input::SetFrame({}, true);
    world->Run(1);
    const auto& calls = activity.calls();
    // Counted rather than searched for, so a second call for one press would fail too.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "moveTaskToBack"), c.sentToBackground ? 1 : 0);
    EXPECT_EQ(manager->ActivePagesInDrawOrder(), c.after);
}

using P = cPage::ePage;
// Currency pages over the title do not keep the app from going to the background. Settings over it
// does, even when its leave button ignores the key and nothing closes.
INSTANTIATE_TEST_SUITE_P(Pages, TitleBackTest,
                         ::testing::Values(TitleCase{"TitleWithCurrencyPages",
                                                     {P::TITLE_SCREEN, P::GEM_SCREEN, P::STARBAR_SCREEN},
                                                     true,
                                                     true,
                                                     {P::TITLE_SCREEN, P::GEM_SCREEN, P::STARBAR_SCREEN}},
                                           TitleCase{"SettingsOverTitleWithoutItsLeaveButton",
                                                     {P::TITLE_SCREEN, P::SETTINGS_SCREEN_ANDROID},
                                                     false,
                                                     false,
                                                     {P::TITLE_SCREEN, P::SETTINGS_SCREEN_ANDROID}},
                                           TitleCase{"SettingsLeaveButtonClosesIt",
                                                     {P::TITLE_SCREEN, P::SETTINGS_SCREEN_ANDROID},
                                                     true,
                                                     false,
                                                     {P::TITLE_SCREEN}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
