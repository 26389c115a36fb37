/*
 * Checks the layout arithmetic of rectangles, canvases and the scaler against fixed numbers. The
 * UiFixture supplies a canvas with its scaler and helpers that add children; a test changes
 * anchors, camera, screen or sibling order and then reads the resulting rectangle, corners or draw
 * order key. Two tables of cases drive the placing of a child in its parent and the scaling of the
 * canvas to the screen. No layout pass is asked for between a change and a reading, so the values
 * read have to reflect the current state. Draw order keys differ: they are read after
 * CollectGraphics has walked the canvas.
 */
#include "UiFixture.h"

#include <ostream>

#include "platform/engine/Camera.h"

using namespace engine;

namespace {

// The size is the parent's size times the span of the anchors, plus sizeDelta; the pivot sits at
// the anchor point plus anchoredPosition. StretchedInset is 1000 - 100 = 900 wide, and centred on
// x 540 it starts at 90. TopBar hangs from the parent's top at 1860, so with a height of 150 it
// starts at 1710.
struct RectCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    engine::Rect expected;  // canvas units, origin bottom-left of a 1080 x 1920 canvas
};
// Found by googletest through the argument's type, so it has to stay in the same namespace as the
// struct; failures then show the case's name.
void PrintTo(const RectCase& c, std::ostream* os) { *os << c.name; }

class RectCases : public UiFixture, public ::testing::WithParamInterface<RectCase> {};

TEST_P(RectCases, PlacesTheRectangleInItsParent) {
    const RectCase& c = GetParam();
    RectTransform& parent = Rect("Parent", {0, 0}, {1000, 1800});
    // Position and size are left at zero here, as the case sets both below.
    RectTransform& r = Rect("Child", {}, {}, &parent.transform());
    r.anchorMin = c.anchorMin;
    r.anchorMax = c.anchorMax;
    r.pivot = c.pivot;
    r.sizeDelta = c.sizeDelta;
    r.SetAnchoredPosition(c.anchoredPosition);
    // The type is qualified because the fixture's Rect method hides its name inside a test.
    const engine::Rect got = r.canvasRect();
    EXPECT_NEAR(got.x, c.expected.x, 0.01f);
    EXPECT_NEAR(got.y, c.expected.y, 0.01f);
    EXPECT_NEAR(got.width, c.expected.width, 0.01f);
    EXPECT_NEAR(got.height, c.expected.height, 0.01f);
    // On a 1080 x 1920 screen matching the reference, canvas units are pixels.
    const engine::Rect screen = r.screenRect();
    EXPECT_NEAR(screen.x, c.expected.x, 0.01f);
    EXPECT_NEAR(screen.height, c.expected.height, 0.01f);
}

// The parent spans x 40..1040, y 60..1860.
INSTANTIATE_TEST_SUITE_P(
    Anchors, RectCases,
    ::testing::Values(
        RectCase{"Centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}, {440, 910, 200, 100}},
        RectCase{
            "CentredOffset", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {30, -20}, {470, 890, 200, 100}},
        RectCase{"BottomLeftPivot", {0, 0}, {0, 0}, {0, 0}, {200, 100}, {10, 10}, {50, 70, 200, 100}},
        RectCase{"TopRightPivot", {1, 1}, {1, 1}, {1, 1}, {200, 100}, {0, 0}, {840, 1760, 200, 100}},
        RectCase{"Stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {40, 60, 1000, 1800}},
        RectCase{"StretchedInset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-100, -200}, {0, 0}, {90, 160, 900, 1600}},
        RectCase{"TopBar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 150}, {0, 0}, {40, 1710, 1000, 150}},
        RectCase{"HalfWidthLeft", {0, 0}, {0.5f, 1}, {0, 0.5f}, {0, 0}, {0, 0}, {40, 60, 500, 1800}}),
    [](const auto& info) { return std::string(info.param.name); });

// The order is bottom left, top left, top right, bottom right. The box is centred on (540, 960),
// so it spans x 440 to 640 and y 910 to 1010.
TEST_F(UiFixture, WorldCornersRunFromBottomLeftClockwise) {
    RectTransform& r = Rect("Box", {0, 0}, {200, 100});
    const auto corners = r.GetWorldCorners();
    // Without a camera the canvas's world units are screen pixels.
    EXPECT_EQ(corners[0], (Vector3{440, 910, 0}));
    EXPECT_EQ(corners[1], (Vector3{440, 1010, 0}));
    EXPECT_EQ(corners[2], (Vector3{640, 1010, 0}));
    EXPECT_EQ(corners[3], (Vector3{640, 910, 0}));
}

// The insets are given as left, bottom, right, top: the right edge is 1080 - 30 = 1050 and the top
// 1920 - 40 = 1880. The pivot is off centre to show that it does not shift the result.
TEST_F(UiFixture, StretchInsetsFromEachEdge) {
    RectTransform& r = Rect("Inset", {}, {});
    r.pivot = {0.25f, 0.75f};
    r.Stretch(10, 20, 30, 40);
    const engine::Rect got = r.canvasRect();
    EXPECT_NEAR(got.x, 10, 0.01f);
    EXPECT_NEAR(got.y, 20, 0.01f);
    EXPECT_NEAR(got.xMax(), 1050, 0.01f);
    EXPECT_NEAR(got.yMax(), 1880, 0.01f);
}

TEST_F(UiFixture, ChildrenFollowTheCanvasWhenTheScreenChanges) {
    RectTransform& bar = Rect("Bar", {}, {0, 100});
    bar.anchorMin = {0, 1};
    bar.anchorMax = {1, 1};
    bar.pivot = {0.5f, 1};
    // Changed after the bar is set up. The width still matches the reference, so the scale stays
    // 1, the canvas becomes 2340 high, and the bar hanging from its top starts at 2240.
    Screen::SetSize(1080, 2340);
    EXPECT_NEAR(bar.screenRect().y, 2240, 0.01f);
    EXPECT_NEAR(bar.screenRect().width, 1080, 0.01f);
}

TEST_F(UiFixture, ACameraCanvasMapsThroughItsOrthographicCamera) {
    GameObject& cameraObject = GameObject::Create("UICamera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.orthographic = true;
    // Half the height of the view in world units, so the view is 10 high.
    camera.orthographicSize = 5;
    canvas.renderMode = RenderMode::ScreenSpaceCamera;
    canvas.worldCamera = &camera;
    canvas.planeDistance = 10;
    Screen::SetSize(720, 1280);
    // The screen is two thirds of the reference, so the box is 360 x 640 pixels; centred, it
    // leaves (720 - 360) / 2 = 180 at the left and 320 below.
    RectTransform& r = Rect("Box", {0, 0}, {540, 960});
    const engine::Rect screen = r.screenRect();
    EXPECT_NEAR(screen.x, 180, 0.05f);
    EXPECT_NEAR(screen.y, 320, 0.05f);
    EXPECT_NEAR(screen.width, 360, 0.05f);
    EXPECT_NEAR(screen.height, 640, 0.05f);
    // Ten world units span the view's height: 1920 canvas units.
    EXPECT_NEAR(r.GetWorldCorners()[1].y - r.GetWorldCorners()[0].y, 960 * 10.f / 1920, 1e-3f);
}

// The scale comes from the ratios of screen to reference, and the canvas is the screen divided by
// it. For 1080 x 2340 the ratios are 1 and 1.21875: match 0 takes the width's, match 1 the
// height's, and 0.5 their geometric mean, 1.10397. Expand takes the smaller and Shrink the larger.
// At 1.21875 the canvas is 1080 / 1.21875 = 886.154 wide.
struct ScalerCase {
    int width, height;
    ScreenMatchMode mode;
    float match;
    float scale;
    Vector2 canvas;
};

class ScalerCases : public UiFixture, public ::testing::WithParamInterface<ScalerCase> {};

TEST_P(ScalerCases, SizesTheCanvasForTheScreen) {
    const ScalerCase& c = GetParam();
    Screen::SetSize(c.width, c.height);
    scaler.screenMatchMode = c.mode;
    scaler.matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-4f);
    // The canvas's own rectangle is in canvas units, so it shrinks as the scale grows.
    const engine::Rect r = canvas.rectTransform().canvasRect();
    EXPECT_NEAR(r.width, c.canvas.x, 0.05f);
    EXPECT_NEAR(r.height, c.canvas.y, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ScalerCases,
    ::testing::Values(ScalerCase{1080, 1920, ScreenMatchMode::MatchWidthOrHeight, 0, 1, {1080, 1920}},
                      ScalerCase{1080, 2340, ScreenMatchMode::MatchWidthOrHeight, 0, 1, {1080, 2340}},
                      ScalerCase{1440, 2560, ScreenMatchMode::MatchWidthOrHeight, 0, 1.33333f, {1080, 1920}},
                      ScalerCase{720, 1280, ScreenMatchMode::MatchWidthOrHeight, 0, 0.66667f, {1080, 1920}},
                      ScalerCase{1080, 2340, ScreenMatchMode::MatchWidthOrHeight, 1, 1.21875f, {886.154f, 1920}},
                      ScalerCase{1080, 2340, ScreenMatchMode::MatchWidthOrHeight, 0.5f, 1.10397f, {978.289f, 2119.63f}},
                      ScalerCase{1080, 2340, ScreenMatchMode::Expand, 0, 1, {1080, 2340}},
                      ScalerCase{1080, 2340, ScreenMatchMode::Shrink, 0, 1.21875f, {886.154f, 1920}},
                      ScalerCase{720, 1280, ScreenMatchMode::Expand, 0, 0.66667f, {1080, 1920}},
                      ScalerCase{1440, 2560, ScreenMatchMode::Shrink, 0, 1.33333f, {1080, 1920}}));

TEST_F(UiFixture, SiblingOrderMovesChildren) {
    RectTransform& a = Rect("A", {}, {10, 10});
    RectTransform& b = Rect("B", {}, {10, 10});
    RectTransform& c = Rect("C", {}, {10, 10});
    // A, B, C becomes C, A, B: the others move up and keep their order.
    c.transform().SetSiblingIndex(0);
    EXPECT_EQ(c.transform().GetSiblingIndex(), 0);
    EXPECT_EQ(a.transform().GetSiblingIndex(), 1);
    // Now C, B, A; the last move below gives C, A, B.
    a.transform().SetAsLastSibling();
    EXPECT_EQ(canvasObject.transform().GetChild(0).gameObject().name(), "C");
    EXPECT_EQ(canvasObject.transform().GetChild(1).gameObject().name(), "B");
    EXPECT_EQ(canvasObject.transform().GetChild(2).gameObject().name(), "A");
    b.transform().SetSiblingIndex(99);  // past the end: last
    EXPECT_EQ(b.transform().GetSiblingIndex(), 2);
}

TEST_F(UiFixture, DrawOrderKeysFollowTheHierarchyWithGaps) {
    Image& back = Panel("Back", {}, {100, 100});
    Image& front = Panel("Front", {}, {100, 100});
    // Created last but a child of Back, so the walk reaches it before Front: creation order does
    // not count.
    Image& inner = Panel("Inner", {}, {50, 50}, &back.transform());
    // The walk also hands out the keys, which is why it is run again after the order changes even
    // though its result is dropped.
    auto graphics = canvas.CollectGraphics();
    ASSERT_EQ(graphics.size(), 3u);
    EXPECT_LT(back.drawOrderKey(), inner.drawOrderKey());
    EXPECT_LT(inner.drawOrderKey(), front.drawOrderKey());
    // Neighbouring graphics are at least a stride apart, which leaves free keys between them.
    EXPECT_GE(front.drawOrderKey() - inner.drawOrderKey(), Canvas::kDrawOrderStride);
    back.transform().SetAsLastSibling();
    canvas.CollectGraphics();
    EXPECT_LT(front.drawOrderKey(), back.drawOrderKey());
    back.gameObject().SetActive(false);
    EXPECT_EQ(canvas.CollectGraphics().size(), 1u);  // an inactive subtree is not walked
}

}  // namespace
