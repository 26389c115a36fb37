/*
 * Builds small UI trees through the fixture's helpers, sets plain fields on the graphics, and
 * compares the values derived from them with numbers worked out by hand. Fill, colour and clip
 * settings are read back straight after being set, with no frame stepped in between. Fill
 * rectangles and mesh vertices are in the graphic's local units around its pivot, while clip
 * rectangles and touch points are in canvas units, where a centred child of the 1080 x 1920 canvas
 * sits at (540, 960).
 */
#include "UiFixture.h"

#include <ostream>

#include "platform/engine/CanvasGroup.h"
#include "platform/engine/MeshGraphic.h"
#include "platform/engine/RectMask.h"

using namespace engine;

namespace {

struct FillCase {
    const char* name;
    FillMethod method;
    FillOrigin origin;
    float amount;
    engine::Rect filled;  // local units of a 200 x 100 image centred on its pivot
};
// GoogleTest finds this overload by argument lookup when it prints a parameter. Without it a
// failing case would be shown as a dump of the struct's bytes.
void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds the parameter alone. TestWithParam would bring in a second
// ::testing::Test base beside the one UiFixture already has.
class Fills : public UiFixture, public ::testing::WithParamInterface<FillCase> {};

// The expected rectangle is the full one shrunk along the fill axis and held against the origin's
// edge. A quarter of 200 is 50, so a left fill starts at x = -100 and a right fill at 100 - 50 =
// 50.
TEST_P(Fills, CoverTheirShare) {
    const FillCase& c = GetParam();
    Image& image = Panel("Bar", {0, 0}, {200, 100});
    image.type = ImageType::Filled;
    image.fillMethod = c.method;
    image.fillOrigin = c.origin;
    image.SetFillAmount(c.amount);
    EXPECT_EQ(image.filledRect(), c.filled);
    const UIMesh mesh = image.BuildMesh();
    // An empty fill keeps its full extent across the fill axis, such as 0 x 100, so the area
    // decides whether a quad is due. With no area the mesh must hold no vertices at all, not four
    // on one line.
    if (c.filled.width * c.filled.height > 0) {
        ASSERT_EQ(mesh.vertices.size(), 4u);
        // Vertices 0 and 2 are opposite corners, lower left and upper right, so together they pin
        // down the whole quad.
        EXPECT_EQ(mesh.vertices[0].position, (Vector3{c.filled.x, c.filled.y, 0}));
        EXPECT_EQ(mesh.vertices[2].position, (Vector3{c.filled.xMax(), c.filled.yMax(), 0}));
    } else {
        EXPECT_TRUE(mesh.vertices.empty());
    }
}

// The generator at the end turns each name into part of the test's name, so names must be unique
// and made of letters, digits or underscores. The two clamp cases expect -0.5 to give the
// rectangle of 0 and 1.5 that of 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, Fills,
    ::testing::Values(FillCase{"LeftQuarter", FillMethod::Horizontal, FillOrigin::Left, 0.25f, {-100, -50, 50, 100}},
                      FillCase{"RightQuarter", FillMethod::Horizontal, FillOrigin::Right, 0.25f, {50, -50, 50, 100}},
                      FillCase{"BottomHalf", FillMethod::Vertical, FillOrigin::Bottom, 0.5f, {-100, -50, 200, 50}},
                      FillCase{"TopHalf", FillMethod::Vertical, FillOrigin::Top, 0.5f, {-100, 0, 200, 50}},
                      FillCase{"Full", FillMethod::Horizontal, FillOrigin::Left, 1, {-100, -50, 200, 100}},
                      FillCase{"Empty", FillMethod::Horizontal, FillOrigin::Left, 0, {-100, -50, 0, 100}},
                      FillCase{"BelowZeroClamps", FillMethod::Vertical, FillOrigin::Bottom, -0.5f, {-100, -50, 200, 0}},
                      FillCase{
                          "AboveOneClamps", FillMethod::Horizontal, FillOrigin::Right, 1.5f, {-100, -50, 200, 100}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiFixture, RadialFillsSweepTheirShareOfTheTurn) {
    Image& dial = Panel("Dial", {0, 0}, {100, 100});
    dial.type = ImageType::Filled;
    dial.fillMethod = FillMethod::Radial360;
    dial.fillOrigin = FillOrigin::Top;
    // Angles run counter-clockwise from the positive x axis, so a clockwise sweep is negative. The
    // sweep is 360 times the amount: 0.5 clockwise gives -180, and 0.25 counter-clockwise gives
    // 90.
    struct Case {
        float amount;
        bool clockwise;
        float sweep;
    };
    for (const Case& c : {Case{0.5f, true, -180}, Case{0.25f, false, 90}, Case{1, true, -360}, Case{0, true, 0}}) {
        dial.SetFillAmount(c.amount);
        dial.fillClockwise = c.clockwise;
        // The top lies at 90 degrees, and neither the amount nor the direction may move that
        // start.
        EXPECT_FLOAT_EQ(dial.fillStartDegrees(), 90);
        EXPECT_FLOAT_EQ(dial.fillSweepDegrees(), c.sweep) << c.amount;
        const UIMesh mesh = dial.BuildMesh();
        // A sweep of zero draws no triangles, so the vertex checks below do not apply to it.
        if (c.amount == 0) {
            EXPECT_TRUE(mesh.indices.empty());
            continue;
        }
        // The fan starts at the top edge's middle and ends at the sweep's end.
        ASSERT_GE(mesh.vertices.size(), 3u);
        // Index 1 is the first point on the rim. The dial is 100 high, so the middle of its top
        // edge is 50 above the centre.
        EXPECT_NEAR(mesh.vertices[1].position.x, 0, 1e-3f);
        EXPECT_NEAR(mesh.vertices[1].position.y, 50, 1e-3f);
    }
    dial.SetFillAmount(0.5f);
    dial.fillClockwise = true;
    const UIMesh half = dial.BuildMesh();
    EXPECT_NEAR(half.vertices.back().position.y, -50, 1e-3f);  // half a turn from the top: the bottom
}

TEST_F(UiFixture, DrawColourCombinesTintAndGroupAlpha) {
    GameObject& page = Rect("Page", {}, {1080, 1920}).gameObject();
    CanvasGroup& outer = page.AddComponent<CanvasGroup>();
    Image& image = Panel("Panel", {}, {10, 10}, &page.transform());
    // This group sits on the image's own object and the outer one on its parent, so the test
    // covers both places a group's alpha can come from.
    CanvasGroup& inner = image.gameObject().AddComponent<CanvasGroup>();
    image.color = {1, 0.5f, 0.25f, 0.8f};
    image.SetTint({0.5f, 1, 1, 1});
    outer.alpha = 0.5f;
    inner.alpha = 0.5f;
    // Colour and tint multiply channel by channel, and the group alphas touch alpha alone: red is
    // 1 x 0.5, green 0.5 x 1, and alpha 0.8 x 1 x 0.5 x 0.5 = 0.2. Halving is exact in binary
    // floating point, so no tolerance is needed.
    EXPECT_EQ(image.drawColor(), (Color{0.5f, 0.5f, 0.25f, 0.2f}));
}

TEST_F(UiFixture, MasksIntersectIntoTheClipRect) {
    RectTransform& outer = Rect("Outer", {0, 0}, {400, 400});
    outer.gameObject().AddComponent<RectMask>();
    RectTransform& inner = Rect("Inner", {100, 100}, {400, 400}, &outer.transform());
    inner.gameObject().AddComponent<RectMask>();
    Image& image = Panel("Item", {}, {50, 50}, &inner.transform());
    ASSERT_TRUE(image.clipRect().has_value());
    // The outer mask spans x 340 to 740 and y 760 to 1160, the inner one x 440 to 840 and y 860 to
    // 1260. They share 440 to 740 and 860 to 1160, which is 300 x 300. The type is written as
    // engine::Rect because plain Rect names the helper here.
    EXPECT_EQ(*image.clipRect(), (engine::Rect{440, 860, 300, 300}));
    outer.gameObject().GetComponent<RectMask>()->SetEnabled(false);
    // With the outer mask disabled, the inner mask's full 400 x 400 remains, and the change shows
    // at the next call.
    EXPECT_EQ(*image.clipRect(), (engine::Rect{440, 860, 400, 400}));
    // No mask above means no clip rectangle at all, which callers must tell apart from an empty
    // one.
    EXPECT_FALSE(Panel("Free", {}, {10, 10}).clipRect().has_value());
}

TEST_F(UiFixture, AnOwnMeshGraphicKeepsBothTextureChannels) {
    MeshGraphic& graphic = Rect("Mesh", {}, {100, 100}).gameObject().AddComponent<MeshGraphic>();
    UIMesh mesh;
    // The last pair of each vertex is uv1. On the first vertex it differs from the pair before it,
    // so a build that copied one channel over the other would fail below.
    mesh.vertices = {{{0, 0, 0}, Color::white(), {0, 0}, {0.25f, 0.75f}},
                     {{1, 0, 0}, Color::white(), {1, 0}, {1, 0}},
                     {{0, 1, 0}, Color::white(), {0, 1}, {0, 1}}};
    mesh.indices = {0, 1, 2};
    graphic.SetMesh(mesh);
    const UIMesh built = graphic.BuildMesh();
    ASSERT_EQ(built.vertices.size(), 3u);
    EXPECT_EQ(built.vertices[0].uv1, (Vector2{0.25f, 0.75f}));
    graphic.SetMesh({});
    EXPECT_TRUE(graphic.BuildMesh().vertices.empty());
    EXPECT_TRUE(graphic.Raycast({540, 960}));  // drawing nothing, it still takes touches
}

}  // namespace
