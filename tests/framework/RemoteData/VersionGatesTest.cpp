// The version gates: the forced update while the build is older than the oldest allowed version,
// else the suggested update while it is older than the latest, once per process unless asked on
// every check.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/framework/RemoteData/RemoteDataFixture.h"

namespace {

using namespace remote_data_testing;

// One row of the table: the build's version and the two stored limits go in, and the prompt totals
// come out. A zero in any of the three numbers switches off the comparisons that use it, as the
// rows NoBuildVersion, NoGates and OnlyV show.
struct GateCase {
    const char* name;
    int build, kmin, v;
    bool showOnEveryCheck;
    int forced, suggested;  // prompts after three checks
};
// GoogleTest finds this overload by the argument's namespace and prints the row's name instead of
// the struct's raw bytes.
void PrintTo(const GateCase& c, std::ostream* os) { *os << c.name; }

struct VersionGatesTest : RemoteDataFixture, ::testing::WithParamInterface<GateCase> {
    // GoogleTest sets the parameter before it constructs the fixture, so GetParam can be used here
    // and the version stands before any manager exists.
    VersionGatesTest() { buildVersion = GetParam().build; }
};

TEST_P(VersionGatesTest, RaiseThePromptsOnEveryCheckAsTheirRulesSay) {
    const GateCase& c = GetParam();
    // With no download root there is no manifest to bring limits, so the stored preferences alone
    // decide the outcome.
    engine::PlayerPrefs::SetInt("crc_config_kmin_key", c.kmin);
    engine::PlayerPrefs::SetInt("crc_config_v_key", c.v);
    // Listening has to begin before the checks, because a suggestion without a listener is not
    // counted as shown.
    CountPrompts();
    auto& manager = CreateManager([&](engine::GameObject&, cRemoteDataManager& m) {
        m.m_InitialDownloadRoots = {};  // no address: the run ends at once without a request
        m.m_ShowVMinMessageWhenResuming = c.showOnEveryCheck;
    });
    world.Step(1 / 60.f);
    // Each pause and resume is one check. A forced total of 3 therefore means one prompt per
    // resume and none from the start-up step.
    for (int check = 0; check < 3; ++check) {
        world.SetApplicationPaused(true);
        world.SetApplicationPaused(false);
    }
    EXPECT_EQ(forcedPrompts, c.forced);
    EXPECT_EQ(suggestedPrompts, c.suggested);
    // The flag follows the suggested prompt only: three forced prompts leave it false.
    EXPECT_EQ(manager.HasShownVMinMessage(), c.suggested > 0);
}

// Build 550 is not below 500, so nothing is forced, but it is below 600: one suggestion in three
// checks, or three with showOnEveryCheck. Build 600 against 600 gives none, so the comparison is
// strict. Build 450 is below both limits and only the forced prompt appears.
INSTANTIATE_TEST_SUITE_P(Versions, VersionGatesTest,
                         ::testing::Values(GateCase{"BelowKmin", 450, 500, 600, false, 3, 0},
                                           GateCase{"BelowVOncePerProcess", 550, 500, 600, false, 0, 1},
                                           GateCase{"BelowVOnEveryCheck", 550, 500, 600, true, 0, 3},
                                           GateCase{"UpToDate", 600, 500, 600, false, 0, 0},
                                           GateCase{"NoBuildVersion", 0, 500, 600, false, 0, 0},
                                           GateCase{"NoGates", 450, 0, 0, false, 0, 0},
                                           GateCase{"OnlyV", 450, 0, 600, false, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

struct VersionGatePrefsTest : RemoteDataFixture {
    VersionGatePrefsTest() { buildVersion = 550; }
};

TEST_F(VersionGatePrefsTest, ASuggestionNobodyHearsIsNotCountedAsShown) {
    engine::PlayerPrefs::SetInt("crc_config_v_key", 600);
    auto& manager = CreateManager([](engine::GameObject&, cRemoteDataManager& m) { m.m_InitialDownloadRoots = {}; });
    world.Step(1 / 60.f);
    // Nobody is subscribed during this check, so it must not use up the one suggestion per
    // process. The same call after CountPrompts still delivers it.
    manager.ProcessKMinVMin();
    EXPECT_FALSE(manager.HasShownVMinMessage());
    CountPrompts();
    manager.ProcessKMinVMin();
    EXPECT_EQ(suggestedPrompts, 1);
}

TEST_F(VersionGatePrefsTest, TheManifestsMiscSetsTheGatesWhenNoConfigSetIsUsed) {
    Serve("crc.json", R"({"misc":{"v":600,"vmin":580,"kmin":560}})");
    CountPrompts();
    auto& manager = CreateManager();
    ASSERT_TRUE(StepUntilIdle(manager));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("crc_config_v_key"), 600);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("crc_config_vmin_key"), 580);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("crc_config_kmin_key"), 560);
    // 550 is below the kmin of 560 that has just been stored, so the prompt comes from the
    // downloaded value within the same run.
    EXPECT_EQ(forcedPrompts, 1);
}

TEST_F(VersionGatePrefsTest, TheConfigSetsMiscSetsTheGatesAndTheManifestsIsIgnored) {
    const std::string config = R"({"config":{"misc":{"v":600}}})";
    Serve("config.json", config);
    // Crc returns decimal text, and stoll turns it into a JSON number for the manifest.
    Serve("crc.json",
          nlohmann::json{{"crcs", {{"config", std::stoll(Crc(config))}}}, {"misc", {{"kmin", 900}}}}.dump());
    CountPrompts();
    auto& manager =
        CreateManager([](engine::GameObject&, cRemoteDataManager& m) { m.m_AutomaticallyAddConfigAtRunTime = true; });
    ASSERT_TRUE(StepUntilIdle(manager));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("crc_config_v_key"), 600);
    // Had the manifest's kmin of 900 been applied, 550 would lie below it and a forced prompt
    // would follow. The 0 shows that it was never stored.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("crc_config_kmin_key"), 0);
    EXPECT_EQ(forcedPrompts, 0);
    EXPECT_EQ(suggestedPrompts, 1);
}

}  // namespace
