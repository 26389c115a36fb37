/*
 * Drives touches through the UI and checks which control reacts. A touch goes to the topmost
 * graphic under it, subject to masks, canvas groups and canvas sorting, and that target then
 * clicks, drags or changes its value. Most tests inject touches directly through the fixture's
 * helpers, while one goes through an input source polled by the world. Positions are screen pixels
 * on a 1080 x 1920 screen with its centre at (540, 960), and panels are placed relative to that
 * centre.
 */
#include "UiFixture.h"

#include <ostream>

#include "platform/engine/Button.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/PointerTrigger.h"
#include "platform/engine/RectMask.h"
#include "platform/engine/ScrollRect.h"
#include "platform/engine/Slider.h"
#include "platform/engine/Time.h"

using namespace engine;

namespace {

// Two buttons of the same size in the same place. The front one is created second, so it is drawn
// over the back one and is hit first, and the order of these members matters. The clicks list
// records which button fired and in what order.
struct ButtonFixture : UiFixture {
    Image& backImage = Panel("Back", {0, 0}, {400, 200});
    Button& back = backImage.gameObject().AddComponent<Button>();
    Image& frontImage = Panel("Front", {0, 0}, {400, 200});
    Button& front = frontImage.gameObject().AddComponent<Button>();
    std::vector<std::string> clicks;
    const Vector2 centre{540, 960};

    ButtonFixture() {
        back.onClick.Add([this] { clicks.push_back("back"); });
        front.onClick.Add([this] { clicks.push_back("front"); });
    }
};

TEST_F(ButtonFixture, ATapClicksTheTopmostButtonOnce) {
    Tap(centre);
    EXPECT_EQ(clicks, std::vector<std::string>{"front"});
}

TEST_F(ButtonFixture, ListenersRunInTheOrderAdded) {
    front.onClick.Add([this] { clicks.push_back("second"); });
    Tap(centre);
    EXPECT_EQ(clicks, (std::vector<std::string>{"front", "second"}));
}

// Each case changes the scene so the front button must not click.
struct Refusal {
    const char* name;
    // A plain function pointer, so the lambdas in the case table cannot capture anything and reach
    // the scene only through the fixture argument.
    void (*apply)(ButtonFixture&);
    // An empty list means that the touch was swallowed or never dispatched; "back" means that it
    // fell through to the button beneath.
    std::vector<std::string> expected;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of its raw bytes.
void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

class Refusals : public ButtonFixture, public ::testing::WithParamInterface<Refusal> {};

TEST_P(Refusals, NoClick) {
    // Each case gets a new fixture, so a change made here does not carry over to the next one.
    GetParam().apply(*this);
    Tap(centre);
    EXPECT_EQ(clicks, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Refusals,
    ::testing::Values(
        // Not interactable: the press lands on it and goes nowhere.
        Refusal{"NotInteractable", [](ButtonFixture& f) { f.front.SetInteractable(false); }, {}},
        Refusal{"GroupNotInteractable",
                [](ButtonFixture& f) { f.frontImage.gameObject().AddComponent<CanvasGroup>().interactable = false; },
                {}},
        // A panel drawn over both takes the touch.
        Refusal{"CoveredByPanel",
                [](ButtonFixture& f) {
                    // The panel has no button of its own. Its image alone is enough to stop the
                    // touch.
                    f.Panel("Overlay", {0, 0}, {1080, 1920});
                },
                {}},
        // A group that lets raycasts through passes the touch to what lies beneath.
        Refusal{"GroupPassesThrough",
                [](ButtonFixture& f) { f.frontImage.gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false; },
                {"back"}},
        // A mask that does not cover the point clips both buttons for touches.
        Refusal{"Masked",
                [](ButtonFixture& f) {
                    // The mask is 100 high and centred 300 away from the middle, so it covers
                    // offsets 250 to 350 and misses the tapped point. Moving the buttons by -300
                    // under it puts them back at 300 - 300 = 0, which leaves the mask as the only
                    // reason for no click.
                    RectTransform& mask = f.Rect("Mask", {0, 300}, {400, 100});
                    mask.gameObject().AddComponent<RectMask>();
                    for (Button* b : {&f.back, &f.front}) {
                        b->transform().SetParent(&mask.transform());
                        b->gameObject().GetComponent<RectTransform>()->SetAnchoredPosition(
                            {0, -300});  // still over the centre
                    }
                },
                {}},
        Refusal{"Inactive", [](ButtonFixture& f) { f.front.gameObject().SetActive(false); }, {"back"}},
        Refusal{"EventSystemOff", [](ButtonFixture& f) { f.events.SetEnabled(false); }, {}},
        Refusal{"InputModuleOff", [](ButtonFixture& f) { f.module.SetEnabled(false); }, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A click needs press and release on the same button, so both halves are tried: pressing it and
// letting go elsewhere, then pressing elsewhere and letting go on it.
TEST_F(ButtonFixture, AReleaseAwayFromThePressedButtonDoesNotClick) {
    Touch(TouchPhase::Began, centre);
    Touch(TouchPhase::Ended, {10, 10});
    Touch(TouchPhase::Began, {10, 10});
    Touch(TouchPhase::Ended, centre);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(ButtonFixture, TheEventSystemSwitchedOffMidPressLetsGoWithoutAClick) {
    Touch(TouchPhase::Began, centre);
    EXPECT_TRUE(front.isPressed());
    // Switching off drops the press at once. The release that follows the switch back on finds
    // nothing pressed, so it cannot complete a click.
    events.SetEnabled(false);
    events.SetEnabled(true);
    EXPECT_FALSE(front.isPressed());
    Touch(TouchPhase::Ended, centre);
    EXPECT_TRUE(clicks.empty());
}

// The tint shows in the image's drawColor and must change with the touch itself, as no frame is
// run between the steps.
TEST_F(ButtonFixture, TintsFollowTheState) {
    front.targetGraphic = &frontImage;
    front.colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
    front.colors.disabledColor = {0.2f, 0.2f, 0.2f, 0.5f};
    front.SetInteractable(true);
    EXPECT_EQ(frontImage.drawColor(), Color::white());
    Touch(TouchPhase::Began, centre);
    EXPECT_EQ(frontImage.drawColor(), (Color{0.5f, 0.5f, 0.5f, 1}));
    Touch(TouchPhase::Ended, centre);
    EXPECT_EQ(frontImage.drawColor(), Color::white());
    front.SetInteractable(false);
    EXPECT_EQ(frontImage.drawColor(), (Color{0.2f, 0.2f, 0.2f, 0.5f}));
}

TEST_F(ButtonFixture, HigherSortingCanvasesAreHitFirst) {
    GameObject& overlayObject = GameObject::Create("Overlay");
    Canvas& overlay = overlayObject.AddComponent<Canvas>();
    // Sorting order decides between canvases before anything within them does, so the cover on
    // this canvas hides the buttons although it has no button itself. With the cover inactive the
    // empty canvas lets touches through.
    overlay.sortingOrder = 5;
    GameObject& cover = GameObject::Create("Cover", &overlayObject.transform());
    cover.AddComponent<RectTransform>().Stretch();
    cover.AddComponent<Image>();
    Tap(centre);
    EXPECT_TRUE(clicks.empty());
    cover.SetActive(false);
    Tap(centre);
    EXPECT_EQ(clicks, std::vector<std::string>{"front"});
}

TEST_F(UiFixture, PointerBindingsHearPressAndRelease) {
    // The pad covers only 50 pixels either side of the centre, so the release at (0, 0) is far
    // outside it. Unlike a button's click, the up event does not need the pointer to be over the
    // pad.
    Image& pad = Panel("Pause", {0, 0}, {100, 100});
    PointerTrigger& trigger = pad.gameObject().AddComponent<PointerTrigger>();
    std::vector<std::string> heard;
    trigger.onPointerDown.Add([&] { heard.push_back("down"); });
    trigger.onPointerUp.Add([&] { heard.push_back("up"); });
    Touch(TouchPhase::Began, {540, 960});
    EXPECT_EQ(heard, std::vector<std::string>{"down"});
    Touch(TouchPhase::Ended, {0, 0});  // the release goes to what was pressed, wherever it lands
    EXPECT_EQ(heard, (std::vector<std::string>{"down", "up"}));
}

TEST_F(UiFixture, TouchesReachTheDispatchAtTheInputStep) {
    Button& button = Panel("Button", {0, 0}, {200, 200}).gameObject().AddComponent<Button>();
    int clicks = 0;
    button.onClick.Add([&] { ++clicks; });
    // Plays a press at frame 2 and a release at frame 3 in the same place, and reports no touches
    // on other frames. Four frames are enough for the whole tap to pass from the source to the
    // button.
    struct Source final : InputSource {
        void Poll(int frame) override {
            // The type is qualified because plain Touch names the fixture's helper here.
            if (frame == 2) Input::SetFrame({engine::Touch{3, {540, 960}, {}, TouchPhase::Began}}, false);
            else if (frame == 3) Input::SetFrame({engine::Touch{3, {540, 960}, {}, TouchPhase::Ended}}, false);
            else Input::SetFrame({}, false);
        }
    };
    world.SetInputSource(std::make_unique<Source>());
    world.Run(4);
    EXPECT_EQ(clicks, 1);
}

// A view 400 high over content 1600 high, which leaves 1600 - 400 = 1200 units to scroll. The item
// inside is a button, so the tests can tell a press that became a drag from one that stayed a
// click.
struct ScrollFixture : UiFixture {
    RectTransform& view = Rect("Scroll", {0, 0}, {600, 400});
    ScrollRect& scroll = view.gameObject().AddComponent<ScrollRect>();
    RectTransform& content = Rect("Content", {0, 0}, {600, 1600}, &view.transform());
    Button& button = Panel("Item", {0, 0}, {600, 200}, &content.transform()).gameObject().AddComponent<Button>();
    int clicks = 0, begins = 0, drags = 0, ends = 0;

    ScrollFixture() {
        view.gameObject().AddComponent<Image>();
        view.gameObject().AddComponent<RectMask>();
        // With pivot and anchors at the top edge, the content's anchored y is the distance
        // scrolled: 0 shows the top end and 1200 the bottom end.
        content.pivot = {0.5f, 1};
        content.anchorMin = content.anchorMax = {0.5f, 1};
        scroll.content = &content;
        scroll.horizontal = false;
        button.onClick.Add([this] { ++clicks; });
        scroll.onBeginDrag.Add([this] { ++begins; });
        scroll.onDrag.Add([this] { ++drags; });
        scroll.onEndDrag.Add([this] { ++ends; });
        // The item starts in the view, its centre 250 units below the view's top.
        button.gameObject().GetComponent<RectTransform>()->SetAnchoredPosition({0, -250});
        // Being 200 high, the item spans 150 to 350 below the content's top. The view's centre is
        // 200 below it, so a press at (540, 960) lands on the item.
        button.gameObject().GetComponent<RectTransform>()->anchorMin =
            button.gameObject().GetComponent<RectTransform>()->anchorMax = {0.5f, 1};
        world.Step(1.f / 60);
    }
    // Moves a press by `dy` pixels over `frames` frames.
    void Drag(Vector2 from, float dy, int frames) {
        Touch(TouchPhase::Began, from);
        for (int i = 1; i <= frames; ++i) {
            // Each position is worked out from the start, not added to the last one, so the final
            // move lands on the full distance. With dy 300 over 6 frames the steps are 50 pixels.
            Touch(TouchPhase::Moved, {from.x, from.y + dy * static_cast<float>(i) / static_cast<float>(frames)});
            world.Step(1.f / 60);
        }
        // No frame runs after the release, so callers see the content as it was let go, before any
        // glide or spring back.
        Touch(TouchPhase::Ended, {from.x, from.y + dy});
    }
};

TEST_F(ScrollFixture, AMovedPressScrollsAndDoesNotClick) {
    const Vector2 on{540, 960};
    ASSERT_TRUE(button.gameObject().GetComponent<RectTransform>()->ContainsScreenPoint(on));
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1);  // top end showing
    Drag(on, 300, 6);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_GE(drags, 1);
    // The content follows the finger one to one within its range, and the distance needed to start
    // a drag is not lost.
    EXPECT_NEAR(content.anchoredPosition().y, 300, 0.01f);
    // 300 of the 1200 units are scrolled, so the position falls from 1 to 0.75.
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1 - 300.f / 1200, 1e-4f);
    // Let go, it glides on and slows down.
    EXPECT_GT(scroll.velocity().y, 0);
    const float released = content.anchoredPosition().y;
    world.Step(1.f / 60);
    EXPECT_GT(content.anchoredPosition().y, released);
    for (int i = 0; i < 600; ++i) world.Step(1.f / 60);
    // After ten seconds the speed must be exactly zero, so the glide has to come to a real stop
    // and not just keep shrinking.
    EXPECT_EQ(scroll.velocity().y, 0);
}

TEST_F(ScrollFixture, ASmallMoveStillClicks) {
    // Five pixels are too few to start a drag, so the press stays with the button and the release
    // clicks it.
    Drag({540, 960}, 5, 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(begins, 0);
}

TEST_F(ScrollFixture, AnEndPulledPastTheViewSpringsBack) {
    Drag({540, 960}, -400, 4);  // pull the top end down into the view
    EXPECT_LT(content.anchoredPosition().y, 0);
    EXPECT_GT(content.anchoredPosition().y, -400);  // stretched less than the finger moved
    // Two seconds are allowed for the spring to bring the top end back to the view's edge.
    for (int i = 0; i < 120; ++i) world.Step(1.f / 60);
    EXPECT_NEAR(content.anchoredPosition().y, 0, 0.5f);
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1, 1e-3f);
}

TEST_F(ScrollFixture, NormalisedPositionPlacesTheContent) {
    // 0 is the bottom end, reached at the full 1200 units, and 0.5 is halfway at 600.
    scroll.SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(content.anchoredPosition().y, 1200, 0.01f);
    scroll.SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(content.anchoredPosition().y, 600, 0.01f);
}

TEST_F(UiFixture, ASliderTakesItsValueFromThePress) {
    // The track is 1000 wide and centred on 540, so it starts at x = 40. The touches below add
    // their distance along the track to that 40.
    RectTransform& track = Rect("Slider", {0, 0}, {1000, 100});
    track.gameObject().AddComponent<Image>();
    Slider& slider = track.gameObject().AddComponent<Slider>();
    RectTransform& fill = Rect("Fill", {}, {}, &track.transform());
    slider.fillRect = &fill;
    slider.minValue = 0;
    slider.maxValue = 2;
    slider.wholeNumbers = true;
    std::vector<float> heard;
    slider.onValueChanged.Add([&](float v) { heard.push_back(v); });
    Touch(TouchPhase::Began, {40 + 800, 960});  // four fifths along: 1.6 rounds to 2
    Touch(TouchPhase::Ended, {40 + 800, 960});
    EXPECT_EQ(slider.value(), 2);
    // The fill's right anchor follows the value as a fraction of the range, and 2 out of 2 gives
    // 1.
    EXPECT_EQ(fill.anchorMax.x, 1);
    Touch(TouchPhase::Began, {40 + 400, 960});
    Touch(TouchPhase::Moved, {40 + 100, 960});
    Touch(TouchPhase::Ended, {40 + 100, 960});
    EXPECT_EQ(slider.value(), 0);
    // The second press gives 0.4 x 2 = 0.8, rounded to 1, and the move gives 0.1 x 2 = 0.2,
    // rounded to 0. Releasing at an unchanged value notifies nobody, so three values are heard.
    EXPECT_EQ(heard, (std::vector<float>{2, 1, 0}));
    // A value set from code is held to the range as well, so 7 becomes the maximum of 2.
    slider.SetValue(7);
    EXPECT_EQ(slider.value(), 2);
}

}  // namespace
