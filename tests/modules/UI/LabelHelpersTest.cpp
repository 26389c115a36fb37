// Labels that format themselves: numbers with digit groups and times, the credits version line
// and the build year in a copyright line.
#include <gtest/gtest.h>

#include "framework/Runtime/KelvaneConfig.h"
#include "framework/Runtime/KelvaneManager.h"
#include "modules/Helpers/cBuildYearSubstitution.h"
#include "modules/Helpers/cGlobalData.h"
#include "modules/UI/cGetVersionForCredits.h"
#include "platform/android/DesktopSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Label.h"
#include "platform/engine/World.h"

namespace {

using Kelvane::Base::Runtime::KelvaneConfig;
using Kelvane::Base::Runtime::KelvaneManager;

// The tests put text on real labels and compare it exactly. Number and time formatting is called
// directly on the fixture's label, while the version and year components take their values from a
// build configuration that PublishBuild makes available first. The label is declared after the
// world because its initializer already creates an object.
struct LabelHelpersTest : ::testing::Test {
    engine::World world;
    KelvaneConfig config;
    engine::Label& label = engine::GameObject::Create("Label").AddComponent<engine::Label>();

    // Call this before adding a component that reads the build values. The root stays inactive
    // until its config pointer is set, so the manager does not wake up without one.
    void PublishBuild() {
        config.p4Version = 412;
        config.buildVersion = "1.8.0";
        config.buildYear = "2026";
        android::DesktopSystem::Install();
        auto& root = engine::GameObject::Create("KelvaneManager");
        root.SetActive(false);
        root.AddComponent<KelvaneManager>().config = &config;
        root.SetActive(true);
    }
};

TEST_F(LabelHelpersTest, NumbersAndTimesAreWrittenOnTheLabel) {
    // Groups start at 1000, and the minus sign does not count towards a group.
    for (auto [number, text] : {std::pair{0, "0"}, {999, "999"}, {1000, "1,000"}, {-1234567, "-1,234,567"}}) {
        cGlobalData::SetFormattedNumber(&label, number);
        EXPECT_EQ(label.text(), text);
    }
    struct Case {
        float seconds;
        bool hours;
        const char* text;
    };
    // Fractions round up: 59.2 becomes 60 s, shown as 01:00. Hours appear when asked for or when
    // needed, so 3599.5 becomes 3600 s and shows 01:00:00 without the flag. 40000 s is 11 h, 6 min
    // and 40 s.
    for (const Case& c : {Case{5, false, "00:05"},
                          {5, true, "00:00:05"},
                          {59.2f, false, "01:00"},
                          {3599.5f, false, "01:00:00"},
                          {3725, true, "01:02:05"},
                          {40000, false, "11:06:40"}}) {
        cGlobalData::SetFormattedTime(&label, c.seconds, c.hours);
        EXPECT_EQ(label.text(), c.text) << c.seconds;
    }
    cGlobalData::SetFormattedNumber(nullptr, 5);  // a missing label is left alone
}

TEST_F(LabelHelpersTest, TheCreditsShowTheVersionTextAndBuildNumber) {
    PublishBuild();
    label.gameObject().AddComponent<Varnel::UI::cGetVersionForCredits>();
    EXPECT_EQ(label.text(), "1.8.0 - 412");
}

TEST_F(LabelHelpersTest, TheBuildYearReplacesEveryPlaceholder) {
    PublishBuild();
    // Both placeholders in one text are replaced, while three letters are too few to match.
    for (auto [before, after] : {std::pair{"(c) YYYY-YYYY Running Back", "(c) 2026-2026 Running Back"},
                                 {"No year here", "No year here"},
                                 {"YYY", "YYY"}}) {
        auto& o = engine::GameObject::Create("Copyright");
        o.AddComponent<engine::Label>().SetText(before);
        o.AddComponent<cBuildYearSubstitution>();
        // The year is checked after a frame; the version text above is there without one.
        world.Step(1.f / 60);
        EXPECT_EQ(o.GetComponent<engine::Label>()->text(), after);
    }
}

}  // namespace
