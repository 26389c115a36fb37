/*
 * Checks how the UI manager turns safe-area insets and an open banner into border sizes in canvas
 * units, and when it works them out again. In the borders suite a row sets the screen, adds a
 * quality manager if it names a native resolution, builds the UI, and then sends the inset and
 * banner changes before the borders are read. Two more tests cover a screen without height and a
 * change of quality level. The last suite checks the large-banner factor, which depends on the
 * native aspect and on whether a banner is open.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/Managers/cQualityManager.h"
#include "game/Scenes/QualityPresets.h"
#include "modules/AdFramework/AdFrameworkManager.h"
#include "tests/modules/UI/PagesFixture.h"

namespace {

struct BorderCase {
    // Becomes the last part of the test's name through the lambda at the end of the suite, so it
    // must be unique among the rows and hold no spaces or punctuation, which googletest rejects.
    const char* name;
    engine::Vector2 screen;
    // (0, 0): no quality manager in the scene.
    engine::Vector2 native;
    // With bannerOpen false the height must count for nothing: the closed row still passes 150 and
    // expects both banner borders to be 0.
    bool bannerOpen, bannerTop;
    int bannerHeight;
    // In the order top, bottom, left and a fourth value that is 0 in each row. {90, 40, 12, 0}
    // gives a top of 90, a bottom of 40 and a left of 12 when no banner or scaling adds to them.
    Kelvane::Base::Runtime::SafeAreaInsets insets;
    // Shrinks the bottom inset while no bottom banner is open: 40 at 0.5 gives 20. With a bottom
    // banner open the inset counts in full, so the same 40 at 0.5 gives 40 + 123.08.
    float bottomScaling;
    // The banner values are the banner's share alone, and top and bottom are the inset plus that
    // share. A 150 px banner is 150 * 1920 / 2340 = 123.08 units, so the TopBanner row expects 90
    // + 123.08 for the top.
    float top, topBanner, bottom, bottomBanner, left;
};

class UIBordersTest : public PagesFixture, public ::testing::WithParamInterface<BorderCase> {};

TEST_P(UIBordersTest, BordersClearTheSafeAreaAndTheBanner) {
    const BorderCase& c = GetParam();
    engine::Screen::SetSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
    // A height of 0 leaves the manager out altogether, which is how a row asks for the fallback to
    // the screen size.
    if (c.native.y > 0)
        engine::GameObject::Create("QualityManager").AddComponent<cQualityManager>().m_NativeResolution = c.native;
    AddHolder();
    cUIManager& ui = Build({});
    // Set before the insets are sent, since the calculation they start reads it.
    ui.m_SafeBorderScaling.y = c.bottomScaling;
    ui.OnSafeAreaChanged(c.insets);
    // Raised through the event and not by calling the handler, so the test also fails if the UI
    // manager is not listening. It comes after the insets, so the borders have to be worked out
    // again with both in account.
    AdFrameworkManager::BannerAdvertOpened.Raise(c.bannerOpen, c.bannerTop, c.bannerHeight);

    EXPECT_NEAR(ui.m_UIBorderTop_Banner, c.topBanner, 0.01f);
    EXPECT_NEAR(ui.m_UIBorderTop, c.top, 0.01f);
    EXPECT_NEAR(ui.m_UIBorderBottom_Banner, c.bottomBanner, 0.01f);
    EXPECT_NEAR(ui.m_UIBorderBottom, c.bottom, 0.01f);
    EXPECT_NEAR(ui.m_UIBorderLeft, c.left, 0.01f);
}

// On 1080 x 2340 the canvas (matching the width of 1080 x 1920) is 2340 units high: a = 1 and the
// banner scale r = 1920 / 2340.
INSTANTIATE_TEST_SUITE_P(Screens, UIBordersTest,
                         ::testing::Values(BorderCase{"BottomBannerForcesFullBottomInset",
                                                      {1080, 2340},
                                                      {1080, 2340},
                                                      true,
                                                      false,
                                                      150,
                                                      {90, 40, 0, 0},
                                                      0.5f,
                                                      90,
                                                      0,
                                                      40 + 123.08f,
                                                      123.08f,
                                                      0},
                                           BorderCase{"ClosedBannerScalesTheInset",
                                                      {1080, 2340},
                                                      {1080, 2340},
                                                      false,
                                                      false,
                                                      150,
                                                      {90, 40, 0, 0},
                                                      0.5f,
                                                      90,
                                                      0,
                                                      20,
                                                      0,
                                                      0},
                                           BorderCase{"TopBanner",
                                                      {1080, 2340},
                                                      {1080, 2340},
                                                      true,
                                                      true,
                                                      150,
                                                      {90, 40, 12, 0},
                                                      1,
                                                      90 + 123.08f,
                                                      123.08f,
                                                      40,
                                                      0,
                                                      12},
                                           // The screen renders at half size; insets and banners are in native pixels.
                                           BorderCase{"NativeResolutionRulesOverTheScreen",
                                                      {540, 1170},
                                                      {1080, 2340},
                                                      true,
                                                      false,
                                                      150,
                                                      {90, 0, 0, 0},
                                                      1,
                                                      90,
                                                      0,
                                                      123.08f,
                                                      123.08f,
                                                      0},
                                           BorderCase{"NoQualityManagerUsesTheScreen",
                                                      {1080, 2340},
                                                      {0, 0},
                                                      true,
                                                      false,
                                                      150,
                                                      {90, 0, 0, 0},
                                                      1,
                                                      90,
                                                      0,
                                                      123.08f,
                                                      123.08f,
                                                      0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A zero height cannot be divided by, so the earlier borders have to survive such a change.
TEST_F(PagesFixture, WithoutAnyScreenHeightTheBordersStay) {
    AddHolder();
    cUIManager& ui = Build({});
    ui.OnSafeAreaChanged({90, 40, 0, 0});
    // Read back and not assumed, because the test depends on the border staying put and not on its
    // size.
    const float top = ui.m_UIBorderTop;
    engine::Screen::SetSize(0, 0);
    ui.OnSafeAreaChanged({300, 300, 0, 0});
    // An exact comparison suits a value that must be left untouched. Insets of 300 in place of 90
    // would show up here if they were applied.
    EXPECT_EQ(ui.m_UIBorderTop, top);
}

TEST_F(PagesFixture, SettingAQualityLevelRecalculatesTheBorders) {
    struct Case {
        const char* name;
        engine::Vector2 native;
        // False leaves the new native resolution in place without telling the UI manager, which
        // shows that the assignment alone does not move the border.
        bool setLevel;
        float top;
    };
    // On 1080 x 2340 the canvas is 2340 units high; a 90 px inset is 90 units at that native height.
    const Case cases[] = {
        {"native height unchanged", {1080, 2340}, true, 90},
        {"half the native height, level set", {540, 1170}, true, 180},
        {"half the native height, no level set", {540, 1170}, false, 90},
    };
    engine::Screen::SetSize(1080, 2340);
    InstallQualityPresets();
    auto& quality = engine::GameObject::Create("QualityManager").AddComponent<cQualityManager>();
    AddHolder();
    cUIManager& ui = Build({});
    for (const Case& c : cases) {
        // Each pass starts again from a border of 90. Without this the last row would begin with
        // the 180 left by the row before it and could not show that nothing changed.
        quality.m_NativeResolution = {1080, 2340};
        ui.OnSafeAreaChanged({90, 0, 0, 0});
        quality.m_NativeResolution = c.native;
        // With a native height of 1170 the same 90 px inset takes 90 * 2340 / 1170 = 180 canvas
        // units, and setting the level is what brings the border up to date.
        if (c.setLevel) quality.SetQualityLevel(cQualityManager::eQuality::LOW);
        EXPECT_NEAR(ui.m_UIBorderTop, c.top, 0.01f) << c.name;
    }
}

struct AspectCase {
    engine::Vector2 native;
    bool bannerOpen;
    float expected;
};

class LargeBannersTest : public PagesFixture, public ::testing::WithParamInterface<AspectCase> {};

// The aspect is height over width and is taken from the native resolution, as the test sets no
// screen size of its own.
TEST_P(LargeBannersTest, GrowsWithTheAspectWhileABannerIsOpen) {
    const AspectCase& c = GetParam();
    engine::GameObject::Create("QualityManager").AddComponent<cQualityManager>().m_NativeResolution = c.native;
    AddHolder();
    cUIManager& ui = Build({});
    // Calls the handler directly, so this suite does not depend on the event being connected. The
    // banner is at the bottom and 150 px high in each row.
    ui.OnBannerAdvertOpened(c.bannerOpen, false, 150);
    EXPECT_NEAR(ui.ShowingLargeBanners(), c.expected, 0.001f);
}

// The three rows above zero lie on one line that rises 4.5 for each unit of aspect: 1.7778 gives
// 1, 2 gives 1 + 0.2222 * 4.5 = 2, and 1.7222 gives 1 - 0.0556 * 4.5 = 0.75. At 1.6 that line
// would still give 0.2, but 0 is expected there. The last row repeats the tallest screen with the
// banner closed, which must give 0.
INSTANTIATE_TEST_SUITE_P(Aspects, LargeBannersTest,
                         ::testing::Values(AspectCase{{1000, 1600}, true, 0},
                                           AspectCase{{1000, 1722.2222f}, true, 0.75f},
                                           AspectCase{{1080, 1920}, true, 1}, AspectCase{{1000, 2000}, true, 2},
                                           AspectCase{{1000, 2000}, false, 0}));

}  // namespace
