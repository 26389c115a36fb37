// Safe-region rectangles by helper type, edges and inputs against the page manager's borders, put
// back every frame; FullyAdjusted once a frame however many helpers there are; and the clip lines
// that follow it while enabled.
#include <gtest/gtest.h>

#include "framework/Runtime/Main.h"
#include "modules/Helpers/Rendering/cScissorHelper.h"
#include "modules/UI/cSafeRegionHelper.h"
#include "modules/UI/cUIManager.h"
#include "render/CameraRenderData.h"
#include "tests/platform/engine/UiFixture.h"

namespace {

using H = cSafeRegionHelper;

// Puts safe-region helpers on a canvas beside a page manager that serves only as the source of the
// borders. The manager is made in a member initialiser, which works because the base fixture, and
// the world in it, is constructed first.
struct SafeRegionTest : UiFixture {
    cUIManager& ui = Manager();

    static cUIManager& Manager() {
        auto& manager = engine::GameObject::Create("UIManager").AddComponent<cUIManager>();
        manager.SetEnabled(false);  // only its borders are wanted, no pages
        return manager;
    }
    // Makes a 1080 x 200 rectangle at the origin with a helper on it. The helper's fields are
    // filled in before the creation group is closed.
    H& Helper(const std::string& name, H::eHelperType type, int edges, int inputs) {
        world.BeginCreationGroup();
        auto& rect = Rect(name, {0, 0}, {1080, 200});
        auto& helper = rect.gameObject().AddComponent<H>();
        helper.m_HelperType = type;
        helper.m_RespectEdges = edges;
        helper.m_RespectInputs = inputs;
        world.EndCreationGroup();
        return helper;
    }
    void Step() { world.Step(1.f / 60); }
};

TEST_F(SafeRegionTest, ARectangleKeepsClearOfTheInsetsAndABannerForOneFrame) {
    struct Case {
        const char* name;
        H::eHelperType type;
        int edges, inputs;
        float topSafe, topBanner, bottomSafe, bottomBanner, left, right;
        engine::Vector2 size, position;
    };
    const int all = H::TOP | H::BOTTOM | H::LEFT | H::RIGHT, both = H::SAFE_REGION | H::BANNER_ADS;
    // The row "all four sides" uses this value; with it the rectangle is inset on the left and
    // right as well as at the top and bottom.
    const auto other = static_cast<H::eHelperType>(3);
    // Insets shrink a stretched side and shift the centre by half their difference. With 100 on
    // top and 50 below, the height is 200 - 150 = 50 and y is (50 - 100) / 2 = -25. A single-edge
    // helper keeps its size and only moves. With banners only, a closed banner gives 0, but an
    // open one of 80 moves the bar by 100 + 80 = 180, safe region included.
    const Case cases[] = {
        {"both edges, notch and chin",
         H::eHelperType::TOP_AND_BOTTOM,
         all,
         both,
         100,
         0,
         50,
         0,
         0,
         0,
         {1080, 50},
         {0, -25}},
        {"top, banners only, no banner",
         H::eHelperType::TOP,
         all,
         H::BANNER_ADS,
         100,
         0,
         0,
         0,
         0,
         0,
         {1080, 200},
         {0, 0}},
        {"top, banners only, banner open",
         H::eHelperType::TOP,
         all,
         H::BANNER_ADS,
         100,
         80,
         0,
         0,
         0,
         0,
         {1080, 200},
         {0, -180}},
        {"top edge not respected", H::eHelperType::TOP, H::BOTTOM, both, 100, 80, 0, 0, 0, 0, {1080, 200}, {0, 0}},
        {"bottom banner and chin", H::eHelperType::BOTTOM, all, both, 0, 0, 20, 60, 0, 0, {1080, 200}, {0, 80}},
        {"bottom, safe region only",
         H::eHelperType::BOTTOM,
         all,
         H::SAFE_REGION,
         0,
         0,
         20,
         60,
         0,
         0,
         {1080, 200},
         {0, 20}},
        {"all four sides", other, all, both, 100, 0, 0, 0, 10, 30, {1040, 100}, {-10, -50}},
    };
    for (const Case& c : cases) {
        ui.m_UIBorderTop_SafeRegion = c.topSafe;
        ui.m_UIBorderTop_Banner = c.topBanner;
        ui.m_UIBorderBottom_SafeRegion = c.bottomSafe;
        ui.m_UIBorderBottom_Banner = c.bottomBanner;
        ui.m_UIBorderLeft = c.left;
        ui.m_UIBorderRight = c.right;
        H& helper = Helper(c.name, c.type, c.edges, c.inputs);
        auto& rect = *helper.gameObject().GetComponent<engine::RectTransform>();
        Step();
        EXPECT_EQ(rect.sizeDelta, c.size) << c.name;
        EXPECT_EQ(rect.anchoredPosition(), c.position) << c.name;
        // If the second frame started from the adjusted values, the first row's height would go
        // from 50 to -100.
        Step();
        EXPECT_EQ(rect.sizeDelta, c.size) << c.name << ": adjusted from its own values again, not twice";
        // Called by itself, Update shows the first half of the frame: the original size and
        // position return, ready for the next adjustment.
        helper.Update();
        EXPECT_EQ(rect.sizeDelta, (engine::Vector2{1080, 200})) << c.name << ": put back before the late updates";
        EXPECT_EQ(rect.anchoredPosition(), (engine::Vector2{0, 0})) << c.name;
        // Removed, with a frame to let it go, before the next row changes the borders.
        engine::Destroy(helper.gameObject());
        Step();
    }
}

TEST_F(SafeRegionTest, FullyAdjustedIsRaisedOnceAFrame) {
    int raised = 0;
    const auto counting = H::FullyAdjusted.Connect([&] { ++raised; });
    const int all = H::TOP | H::BOTTOM | H::LEFT | H::RIGHT, both = H::SAFE_REGION | H::BANNER_ADS;
    H& a = Helper("A", H::eHelperType::TOP, all, both);
    Helper("B", H::eHelperType::BOTTOM, all, both);
    Helper("C", H::eHelperType::TOP_AND_BOTTOM, all, both);
    EXPECT_TRUE(H::AnyEnabled());
    // One raise for each frame makes the total equal the frame number; a raise from each helper
    // would give 3 after the first.
    for (int frame = 1; frame <= 3; ++frame) {
        Step();
        EXPECT_EQ(raised, frame) << "three helpers";
    }
    // The helper created first is switched off, so the raise must not depend on that one being
    // present.
    a.SetEnabled(false);
    Step();
    EXPECT_EQ(raised, 4) << "two helpers";
    raised = 0;
    // Raises the event directly, without a frame.
    H::NoAdjustment();
    EXPECT_EQ(raised, 1) << "the page manager's raise when no helper is enabled";
}

TEST_F(SafeRegionTest, AClipLineFollowsTheLayoutOnlyWhileEnabled) {
    auto& camera = engine::GameObject::Create("UICamera").AddComponent<CameraRenderData>();
    VerticalClipping& clip = camera.verticalClipping();
    world.BeginCreationGroup();
    auto& bar = Rect("TopBar", {0, 860}, {1080, 200});  // bottom edge at 1920 / 2 + 760
    auto& scissor = bar.gameObject().AddComponent<cScissorHelper>();
    scissor.m_CameraData = &camera;
    scissor.m_Overlap = 2;
    world.EndCreationGroup();

    // The event is what makes the scissor work out its line. The bar's centre is 860 above the
    // canvas centre, so its bottom edge is at 960 + 860 - 100 = 1720, and the overlap of 2 is
    // added.
    H::NoAdjustment();
    EXPECT_TRUE(clip.m_Any);
    EXPECT_EQ(clip.m_TopTransform.get(), &bar);
    EXPECT_FLOAT_EQ(clip.m_TopHeight, 1720 + 2);

    scissor.SetEnabled(false);
    EXPECT_FALSE(clip.m_Any) << "disabled, it withdraws its line";
    H::NoAdjustment();
    EXPECT_FALSE(clip.m_Any) << "and no longer listens";

    // The side is changed while the component is disabled, so enabling it starts with the bottom
    // line. The bar has not moved: its top edge is at 960 + 860 + 100 = 1920, and this time the
    // overlap is subtracted, giving 1918.
    scissor.m_TopEdge = false;
    scissor.SetEnabled(true);
    H::NoAdjustment();
    EXPECT_EQ(clip.m_BottomTransform.get(), &bar);
    EXPECT_FLOAT_EQ(clip.m_BottomHeight, 1920 - 2) << "a bottom bar's top edge, less the overlap";
}

}  // namespace
