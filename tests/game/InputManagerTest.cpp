/*
 * Feeds made-up touches and typed text to the input manager and checks what a receiver hears from
 * it. Touches enter through the tracked fingers and reach the manager without a world step, so a
 * press, swipe or cancel can be checked at once. World steps serve the work done per frame:
 * dropping blockers that have run out, latching typed text and noticing a destroyed receiver. The
 * receiver logs the calls it gets, and its answers on multi-touch, swipe length and cancelling
 * steer the manager.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/Runtime/Main.h"
#include "game/Managers/cInputManager.h"
#include "modules/UI/cUIManager.h"
#include "platform/android/DesktopActivity.h"
#include "platform/engine/Application.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Keyboard.h"
#include "platform/engine/Selectable.h"
#include "platform/engine/TrackedFingers.h"
#include "platform/engine/UIInputModule.h"
#include "platform/engine/World.h"

using engine::Touch;
using engine::TouchPhase;
using engine::Vector2;
using Blocker = cInputManager::InputBlocker;

namespace {

// Records what the manager tells it; answers like the running back unless told otherwise.
class Receiver final : public engine::Component, public IReceiveInput {
public:
    bool AllowMultitouch() override { return multitouch; }
    std::int32_t GetRequiredFingerIndex() override { return requiredFinger; }
    bool TouchCancelsUI() override { return true; }
    bool UICancelsTouch() override { return uiCancels; }
    float GetMinimumSwipeLength() override { return 20; }
    // The logged id is the manager's finger index and not the id of the touch: touch 3, as the
    // only finger down, is logged as 0.
    void ProcessTapDown(std::int32_t id, Vector2) override { log.push_back("down " + std::to_string(id)); }
    void ProcessTapStay(std::int32_t id, Vector2) override { log.push_back("stay " + std::to_string(id)); }
    void ProcessTapUp(std::int32_t id, Vector2, Vector2) override { log.push_back("up " + std::to_string(id)); }
    void ProcessSwipe(std::int32_t id, Vector2, Vector2) override { log.push_back("swipe " + std::to_string(id)); }
    void ProcessTapCancel(std::int32_t id, Vector2) override { log.push_back("cancel " + std::to_string(id)); }

    bool multitouch = false;
    int requiredFinger = 0;
    bool uiCancels = true;
    std::vector<std::string> log;
};

// Reports the same object wherever the press is, or nothing while hit is null, so a test chooses
// what lies under a finger without laying out any controls.
class FixedRaycaster final : public engine::UIRaycaster {
public:
    void Raycast(Vector2, std::vector<engine::GameObject*>& hits) override {
        if (hit) hits.push_back(hit);
    }
    engine::GameObject* hit = nullptr;
};

// Members are built in the order written: the world, the activity, then the objects with their
// components. The constructor body runs after all of them, so the manager and the receiver both
// exist when one is registered with the other.
struct InputFixture : ::testing::Test {
    engine::World world;
    // The effective density is read from the running activity.
    android::DesktopActivity& activity = android::DesktopActivity::Install();
    engine::GameObject& object = engine::GameObject::Create("EventSystem");
    engine::EventSystem& events = object.AddComponent<engine::EventSystem>();
    engine::UIInputModule& module = object.AddComponent<engine::UIInputModule>();
    // The manager shares its object with the event system and the input module, the two components
    // that its blockers switch off and on.
    cInputManager& input = object.AddComponent<cInputManager>();
    Receiver& receiver = engine::GameObject::Create("Player").AddComponent<Receiver>();

    InputFixture() {
        engine::Screen::SetSize(1080, 1920);
        engine::Screen::SetDpi(424);
        input.RegisterInputReceiver(&receiver, true);
    }
    static void Frame(std::vector<Touch> touches) { engine::TrackedFingers::Process(touches); }
    // The third field is left empty, so a swipe has to be found from the positions of successive
    // frames.
    static Touch At(int id, Vector2 p, TouchPhase phase) { return Touch{id, p, {}, phase}; }
    // Takes two frames because a touch carries one phase per frame. Both are at the same point, so
    // a tap can't turn into a swipe.
    void Tap(Vector2 p) {
        Frame({At(7, p, TouchPhase::Began)});
        Frame({At(7, p, TouchPhase::Ended)});
    }
};

}  // namespace

TEST_F(InputFixture, PressesInTheEdgeBandsAreIgnored) {
    struct Case {
        Vector2 at;
        bool heard;
    };
    // 1080 x 1920: bands of 120 pixels at top and bottom and 16 at the sides; the far edge includes
    // the band's boundary.
    const Case cases[] = {
        {{540, 119}, false}, {{540, 120}, true}, {{540, 1799}, true}, {{540, 1800}, false},
        {{15, 960}, false},  {{16, 960}, true},  {{1063, 960}, true}, {{1064, 960}, false},
    };
    // The far edges follow from the screen size: 1920 - 120 = 1800 and 1080 - 16 = 1064 are
    // already inside a band, while 1799 and 1063 are not. A tap that is heard leaves two entries,
    // an ignored one none.
    for (const Case& c : cases) {
        receiver.log.clear();
        Tap(c.at);
        EXPECT_EQ(!receiver.log.empty(), c.heard) << c.at.x << "," << c.at.y;
    }
}

TEST_F(InputFixture, OnlyTheFirstFingerPressesAndASecondIsIgnoredWhileItIsDown) {
    Frame({At(3, {500, 900}, TouchPhase::Began)});
    // Finger 3 has to be listed as still down while finger 4 begins. A stationary finger adds no
    // stay entry, so the log below holds just the press and the lift.
    Frame({At(3, {500, 900}, TouchPhase::Stationary), At(4, {600, 900}, TouchPhase::Began)});
    Frame({At(4, {600, 900}, TouchPhase::Ended)});
    Frame({At(3, {500, 900}, TouchPhase::Ended)});
    EXPECT_EQ(receiver.log, (std::vector<std::string>{"down 0", "up 0"}));

    // With multi-touch allowed but finger 0 required, a second finger is still refused.
    receiver.multitouch = true;
    receiver.log.clear();
    // Touch 5 isn't lifted before touch 6 begins, so it still holds index 0. Had it been let go,
    // touch 6 would take that index and log a second press.
    Frame({At(5, {500, 900}, TouchPhase::Began)});
    Frame({At(6, {600, 900}, TouchPhase::Began)});
    EXPECT_EQ(receiver.log, (std::vector<std::string>{"down 0"}));
}

TEST_F(InputFixture, ASwipeNeedsTheScaledThresholdAndIsReportedOncePerPress) {
    EXPECT_FLOAT_EQ(input.SwipeMinimumLength(), 40.f);  // 20 px at 212 dpi on a 424 dpi screen
    Frame({At(1, {500, 900}, TouchPhase::Began)});
    // 39 pixels are one short of the threshold and give a stay alone. The next frame reaches 40
    // and logs the swipe ahead of its own stay; the jump to 900 adds a stay but no second swipe.
    Frame({At(1, {539, 900}, TouchPhase::Moved)});
    Frame({At(1, {540, 900}, TouchPhase::Moved)});
    Frame({At(1, {900, 900}, TouchPhase::Moved)});
    Frame({At(1, {950, 900}, TouchPhase::Ended)});
    EXPECT_EQ(receiver.log, (std::vector<std::string>{"down 0", "stay 0", "swipe 0", "stay 0", "stay 0", "up 0"}));

    // A quick flick that only passes the threshold when it lifts still swipes.
    receiver.log.clear();
    Frame({At(2, {500, 900}, TouchPhase::Began)});
    // The lift itself moves 100 pixels, past the threshold of 40, and the swipe is reported before
    // the up.
    Frame({At(2, {500, 1000}, TouchPhase::Ended)});
    EXPECT_EQ(receiver.log, (std::vector<std::string>{"down 0", "swipe 0", "up 0"}));

    // With horizontal swipes alone allowed, the 300 pixels upwards below don't count, and the 10
    // across are too few.
    input.m_SwipeDirection = cInputManager::eSwipeDirection::HORIZONTAL;
    receiver.log.clear();
    Frame({At(3, {500, 900}, TouchPhase::Began)});
    Frame({At(3, {510, 1200}, TouchPhase::Ended)});
    EXPECT_EQ(receiver.log, (std::vector<std::string>{"down 0", "up 0"}));
}

TEST_F(InputFixture, AnAdvertCancelsPressesAtOnceAndItsBitClearsWhenNoAdvertIsActive) {
    Frame({At(1, {500, 900}, TouchPhase::Began)});
    // The cancel arrives inside this call, before any step, so a press can't go on underneath an
    // advert.
    input.SetInputBlockerActive(Blocker::AdFramework, true);
    EXPECT_EQ(receiver.log, (std::vector<std::string>{"down 0", "cancel 0"}));
    EXPECT_FALSE(input.IsPressed());
    EXPECT_FALSE(events.enabled());
    // The finger that was down is forgotten: its later lift is not a tap.
    Frame({At(1, {500, 900}, TouchPhase::Ended)});
    Frame({At(2, {500, 900}, TouchPhase::Began)});
    // Still the two entries from before: neither the lift of the old finger nor the new press was
    // heard while the blocker was on.
    EXPECT_EQ(receiver.log.size(), 2u);

    world.Step(1 / 60.f);  // no advert manager: no advert is active
    // This bit is worked out again each frame from the advert state, unlike the GameEventSystem
    // bit, which outlasts a step until it is lifted by hand.
    EXPECT_FALSE(input.IsInputBlockerActive(Blocker::AdFramework));
    EXPECT_TRUE(events.enabled());
    EXPECT_TRUE(module.enabled());
}

TEST_F(InputFixture, TheTransitionBlockSilencesTheUIButNotTheGame) {
    input.SetInputBlockerActive(Blocker::GameEventSystem, true);
    EXPECT_FALSE(events.enabled());
    EXPECT_FALSE(module.enabled());
    Tap({500, 900});
    EXPECT_EQ(receiver.log, (std::vector<std::string>{"down 0", "up 0"}));
    world.Step(1 / 60.f);
    EXPECT_FALSE(events.enabled());  // stays until it is lifted
    input.SetInputBlockerActive(Blocker::GameEventSystem, false);
    EXPECT_TRUE(events.enabled());

    // A blocker in the low bits blocks touches too; TouchInputNextFrame lasts one frame.
    input.SetInputBlockerActive(Blocker::TouchInputNextFrame, true);
    receiver.log.clear();
    // No world step lies between setting the blocker and this tap, so both of the tap's touch
    // frames fall within the blocked frame.
    Tap({500, 900});
    EXPECT_TRUE(receiver.log.empty());
    world.Step(1 / 60.f);
    EXPECT_FALSE(input.IsInputBlocked());
    Tap({500, 900});
    EXPECT_EQ(receiver.log.size(), 2u);
}

TEST_F(InputFixture, PressesOverSelectableControlsAreLeftToTheUI) {
    FixedRaycaster raycaster;
    // The raycaster is a local, so it is taken off the list before the test returns. The checks in
    // between are EXPECTs, because a failed ASSERT would leave early and skip the removal.
    engine::EventSystem::AddRaycaster(raycaster);
    engine::GameObject& button = engine::GameObject::Create("Button");
    button.AddComponent<engine::Selectable>();
    engine::GameObject& label = engine::GameObject::Create("Label", &button.transform());
    engine::GameObject& backdrop = engine::GameObject::Create("Backdrop");

    raycaster.hit = &label;  // the label's parent is the button
    Tap({500, 900});
    EXPECT_TRUE(receiver.log.empty());
    // A hit alone doesn't take the press away from the game: the backdrop has no Selectable on
    // itself and no parent that has one, so both entries of the tap arrive.
    raycaster.hit = &backdrop;
    Tap({500, 900});
    EXPECT_EQ(receiver.log.size(), 2u);
    engine::EventSystem::RemoveRaycaster(raycaster);
}

TEST_F(InputFixture, AUIPressCancelsPressesOnlyWhenTheReceiverAsks) {
    Frame({At(1, {500, 900}, TouchPhase::Began)});
    receiver.uiCancels = false;
    // Both calls pass null, so the different outcomes come from the receiver's answer and not from
    // the control.
    input.CancellingSelectablePressed(nullptr);
    EXPECT_TRUE(input.IsPressed());
    receiver.uiCancels = true;
    input.CancellingSelectablePressed(nullptr);
    EXPECT_FALSE(input.IsPressed());
    EXPECT_EQ(receiver.log.back(), "cancel 0");
}

TEST_F(InputFixture, TypedTextIsLatchedForOneFrameWhileFocused) {
    auto keyboard = std::make_shared<engine::Keyboard>();
    engine::Keyboard::SetCurrent(keyboard);
    world.Step(1 / 60.f);  // the latch moves to the new keyboard
    keyboard->SendText(U"ab");
    // The step moves the text typed since the last one into the latch. The step after it has
    // nothing new and empties the latch, so a reader has one frame to take the text.
    world.Step(1 / 60.f);
    EXPECT_EQ(input.m_InputString(), U"ab");
    world.Step(1 / 60.f);
    EXPECT_EQ(input.m_InputString(), U"");
    engine::Keyboard::SetApplicationFocused(false);
    keyboard->SendText(U"c");
    world.Step(1 / 60.f);
    EXPECT_EQ(input.m_InputString(), U"");
}

TEST_F(InputFixture, AReceiverThatIsGoneIsNoLongerCalled) {
    input.RegisterInputReceiver(&receiver, false);
    EXPECT_EQ(input.InputReceiver(), nullptr);
    Tap({500, 900});
    EXPECT_TRUE(receiver.log.empty());

    input.RegisterInputReceiver(&receiver, true);
    // The receiver isn't deregistered by hand this time. Once the step has carried out the
    // destruction, the manager must have dropped its pointer, or the tap below would call a dead
    // object.
    engine::Destroy(receiver.gameObject());
    world.Step(1 / 60.f);
    EXPECT_EQ(input.InputReceiver(), nullptr);
    Tap({500, 900});  // no receiver, no crash
}

namespace {
// A registered control that counts how often it is told to give up its press.
class PressedControl final : public engine::Component, public IUIManagerSelectable {
public:
    int cancelled = 0;
    void CancellingSelectablePressed(engine::Selectable*) override { ++cancelled; }
};
}  // namespace

TEST_F(InputFixture, APressOnTheFieldCancelsTheInterfacesPressedControls) {
    auto& ui = engine::GameObject::Create("UI").AddComponent<cUIManager>();
    auto& control = engine::GameObject::Create("Button").AddComponent<PressedControl>();
    ui.RegisterSelectable(&control);
    Frame({At(7, {540, 960}, TouchPhase::Began)});
    EXPECT_EQ(control.cancelled, 1);
    ui.DeRegisterSelectable(&control);
    // Touch 7 has to lift before touch 8 begins. Otherwise touch 8 would be refused as a second
    // finger, and the count would stay at 1 even if the control were still registered.
    Frame({At(7, {540, 960}, TouchPhase::Ended)});
    Frame({At(8, {540, 960}, TouchPhase::Began)});
    EXPECT_EQ(control.cancelled, 1);
}
