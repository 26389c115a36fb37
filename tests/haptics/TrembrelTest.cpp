#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "haptics/HapticFeedback_Android.h"
#include "haptics/Trembrel.h"
#include "platform/android/DesktopSystem.h"
#include "platform/device/DeviceFile.h"
#include "platform/engine/Files.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

using Type = Trembrel::iOSFeedbackType;
using nlohmann::json;

class TrembrelTest : public ::testing::Test {
protected:
    TrembrelTest() {
        engine::Files::SetPersistentDataPath(m_dir.path());
        android::DesktopSystem::Install();
    }

    // The vibrator calls recorded so far, as [call, args].
    std::vector<json> Calls(const char* call) const {
        std::vector<json> found;
        // Read from the start on each call, so the result covers the whole test so far. If nothing
        // has been recorded and there is no file, the loop does not run and the list is empty.
        std::ifstream in(m_dir.path() / "device" / "vibrator.jsonl");
        for (std::string line; std::getline(in, line);) {
            const json entry = json::parse(line);
            if (entry["call"] == call) found.push_back(entry["args"]);
        }
        return found;
    }

    testing_support::TempDir m_dir;
    engine::World m_world;
};

TEST_F(TrembrelTest, EachTypePlaysItsDurationOrPattern) {
    struct Case {
        // A single number is one buzz in milliseconds. A list is an Android pattern that starts
        // with a wait and then alternates buzz and pause, followed by -1 for no repeat. Warning
        // therefore buzzes for 50, pauses for 60 and buzzes for 40.
        Type type;
        json args;
    };
    const Case cases[] = {
        {Type::SelectionChange, {10}},
        {Type::ImpactLight, {25}},
        {Type::ImpactMedium, {50}},
        {Type::ImpactHeavy, {80}},
        {Type::Success, {{0, 30, 30, 30, 30, 30, 30, 20}, -1}},
        {Type::Warning, {{0, 50, 60, 40}, -1}},
        {Type::Failure, {{0, 40, 50, 50}, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Trembrel::TypeName(c.type));
        Trembrel::Trigger(c.type);
        const auto vibrations = Calls("vibrate");
        // Stops the test before back() is called on an empty list.
        ASSERT_FALSE(vibrations.empty());
        EXPECT_EQ(vibrations.back(), c.args);
    }
    // Together with the check on the last entry, this shows that a trigger makes exactly one call.
    EXPECT_EQ(Calls("vibrate").size(), std::size(cases));
    EXPECT_EQ(Calls("getSystemService").size(), 1u) << "the service is asked for once";
}

TEST_F(TrembrelTest, TheFirstRequestMakesTheObjectOnceAndNoneIsAnError) {
    // Must exist before the first Instance call, which logs the creation counted below.
    testing_support::LogCapture log;
    Trembrel& first = Trembrel::Instance();
    EXPECT_EQ(&Trembrel::Instance(), &first);
    EXPECT_EQ(log.Count("No Trembrel instance available. Creating one."), 1);
    EXPECT_EQ(first.gameObject().name(), "Trembrel");
    EXPECT_TRUE(first.m_bUseHapticFeedback);
    EXPECT_EQ(log.Count("Instantiate iOS feedback generator "), 5);

    Trembrel::Trigger(Type::None);
    EXPECT_TRUE(log.Contains("You cannot trigger a feedback generator without instantiating it first"));
    // A type switched off has no generator, so it ends in the same error as None and raises the
    // count to 2.
    first.usedFeedbackTypes.ImpactHeavy = false;
    Trembrel::Trigger(Type::ImpactHeavy);
    EXPECT_EQ(log.Count("You cannot trigger a feedback generator without instantiating it first"), 2);
    EXPECT_TRUE(Calls("vibrate").empty());
}

TEST_F(TrembrelTest, SwitchedOffOrWithoutAVibratorNothingVibrates) {
    Trembrel::Instance().m_bHapticSettingDisabled = true;
    Trembrel::Trigger(Type::ImpactHeavy);
    EXPECT_TRUE(Calls("vibrate").empty());
    Trembrel::Instance().m_bHapticSettingDisabled = false;
    // The same request now vibrates, so the silence before came from the setting and not from the
    // device.
    Trembrel::Trigger(Type::ImpactHeavy);
    EXPECT_EQ(Calls("vibrate").size(), 1u);
}

TEST_F(TrembrelTest, ADeviceWithoutAVibratorHasNoHaptics) {
    device::DeviceFile::Apply(R"({"vibrator": false})", "device.json");
    EXPECT_FALSE(Trembrel::Instance().m_bUseHapticFeedback);
    EXPECT_FALSE(HapticFeedback_Android::CanVibrate());
    Trembrel::Trigger(Type::ImpactHeavy);
    // Both the instance and CanVibrate need the answer, yet the device is asked once, so the first
    // answer is kept.
    EXPECT_EQ(Calls("hasVibrator").size(), 1u);
    EXPECT_TRUE(Calls("vibrate").empty());
}

TEST_F(TrembrelTest, AVibratorErrorIsLoggedAndTheGameGoesOn) {
    device::DeviceFile::Apply(R"({"vibrator": "error"})", "device.json");
    testing_support::LogCapture log;
    // One single buzz and one pattern, so both forms of the call meet the error. Both are
    // recorded, and each logs its own refusal.
    Trembrel::Trigger(Type::ImpactMedium);
    Trembrel::Trigger(Type::Success);
    EXPECT_EQ(Calls("vibrate").size(), 2u);
    EXPECT_EQ(log.Count("vibration refused"), 2);
}

}  // namespace
