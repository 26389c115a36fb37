#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "framework/Review/Review.h"
#include "framework/Review/ReviewMonitor.h"
#include "platform/android/DesktopSystem.h"
#include "platform/device/DeviceFile.h"
#include "platform/engine/Files.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

using Kelvane::Base::InAppReview::Review;
using Kelvane::Base::InAppReview::ReviewMonitor;
using State = Review::State;

class ReviewTest : public ::testing::Test {
protected:
    ReviewTest() {
        engine::Files::SetPersistentDataPath(m_dir.path());
        android::DesktopSystem::Install();
    }

    void AddMonitor() { engine::GameObject::Create(ReviewMonitor::ObjectName).AddComponent<ReviewMonitor>(); }

    // The review class's calls so far, by name.
    std::vector<std::string> Calls() const {
        // The log holds one JSON object per line. If no call has been made and the file is
        // missing, the loop does not run and the list is empty.
        std::vector<std::string> calls;
        std::ifstream in(m_dir.path() / "device" / "review.jsonl");
        for (std::string line; std::getline(in, line);) calls.push_back(nlohmann::json::parse(line)["call"]);
        return calls;
    }

    // Declared before the world, so it is destroyed after it and the folder outlives the game
    // objects.
    testing_support::TempDir m_dir;
    engine::World m_world;
};

TEST_F(ReviewTest, TheMonitorConnectsWhenMadeAndDisconnectsAtQuit) {
    AddMonitor();
    std::ifstream in(m_dir.path() / "device" / "review.jsonl");
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    const auto first = nlohmann::json::parse(line);
    EXPECT_EQ(first["call"], "connect");
    EXPECT_EQ(first["args"], nlohmann::json({"InAppReviewMonitor", "ReviewCallback"}));
    // The disconnect is checked only after a further step has let the quit run through.
    m_world.Quit();
    m_world.Step(1.f / 60);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"connect", "disconnect"}));
    EXPECT_FALSE(Review::IsConnected());
}

TEST_F(ReviewTest, ASecondMonitorWarnsAndTakesOver) {
    AddMonitor();
    // Capturing starts after the first monitor is made, so the warning can only come from the
    // second.
    testing_support::LogCapture log;
    AddMonitor();
    EXPECT_TRUE(log.Contains("ReviewMonitor already initialised"));
    EXPECT_EQ(Calls().size(), 2u);
}

TEST_F(ReviewTest, ADueReviewFetchesInfoLaunchesAndReportsTheFlowsEnd) {
    struct Case {
        const char* flow;
        bool definitelyFailed;
    };
    for (const Case& c : {Case{"c", false}, Case{"f", true}}) {
        SCOPED_TRACE(c.flow);
        // The two flow codes stand for the two endings: "c" completes with failed = false and "f"
        // with failed = true.
        device::DeviceFile::Apply(std::string(R"({"review": {"info": "i", "flow": ")") + c.flow + "\"}}", "d.json");
        AddMonitor();
        int started = 0;
        std::vector<bool> completed;
        Review::OnPossiblyStarted.Add([&] { ++started; });
        Review::OnPossiblyComplete.Add([&](bool failed) { completed.push_back(failed); });

        // A due state sends the request at once. The first step then delivers the info and
        // launches, and the second ends the flow and puts the state back to Off.
        Review::SetDisplayState(State::Due);
        EXPECT_TRUE(Review::IsRequestingInfo());
        m_world.Step(1.f / 60);  // "i": info held, launched at once as it is due
        EXPECT_EQ(started, 1);
        EXPECT_FALSE(Review::HasReviewInfo()) << "the info serves one launch";
        m_world.Step(1.f / 60);  // the flow's end
        EXPECT_EQ(completed, std::vector<bool>{c.definitelyFailed});
        EXPECT_EQ(Review::DisplayState(), State::Off);
        const auto calls = Calls();
        // The log grows over both rounds, so the second round also holds the first one's calls.
        // Only the last three belong to the current round.
        EXPECT_EQ(std::vector<std::string>(calls.end() - 3, calls.end()),
                  (std::vector<std::string>{"connect", "request", "launch"}));
        // These handlers capture locals of this round by reference, so leaving them connected
        // would let the next round call into dead variables.
        Review::OnPossiblyStarted.Clear();
        Review::OnPossiblyComplete.Clear();
    }
}

TEST_F(ReviewTest, NoInfoAsksAgainWhileTheReviewIsNearAndNothingLaunches) {
    device::DeviceFile::Apply(R"({"review": {"info": "n"}})", "d.json");
    AddMonitor();
    // Near asks for info but does not launch. The state change sends the first request, and each
    // of the two steps brings an empty answer and a new request, which makes three.
    Review::SetDisplayState(State::Near);
    m_world.Step(1.f / 60);
    m_world.Step(1.f / 60);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"connect", "request", "request", "request"}));
    EXPECT_FALSE(Review::HasReviewInfo());
}

TEST(ReviewDeviceKey, BadValuesAreRefused) {
    // An unknown info code, an unknown key and a value that is not an object.
    for (const char* text : {R"({"review": {"info": "x"}})", R"({"review": {"speed": 1}})", R"({"review": 3})"}) {
        SCOPED_TRACE(text);
        testing_support::LogCapture log;
        device::DeviceFile::Apply(text, "d.json");
        EXPECT_TRUE(log.Contains("review")) << "the bad value is logged by its key";
    }
}

}  // namespace
