// A world with a framework root, a fresh data folder, the desktop consent class in place, a
// device file's keys applied, and the stand-ins' device records read back.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "framework/Privacy/PrivacyHelper.h"
#include "platform/analytics/crash/CrashSdk.h"
#include "platform/android/DesktopPrivacyCMP.h"
#include "platform/device/DeviceFile.h"
#include "platform/engine/Files.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "tests/framework/Runtime/FrameworkRootFixture.h"
#include "tests/support/TempDir.h"

namespace testing_support {

// Remembers which signals it heard, in order.
struct RecordingListener : Kelvane::Privacy::IConsentListener {
    std::vector<std::string> heard;
    void OnATTrackingAuthorizationChange() override { heard.push_back("ATT"); }
    void OnCMPNotIntegrated() override { heard.push_back("NotIntegrated"); }
    void OnCMPLoaded() override { heard.push_back("Loaded"); }
};

struct ConsentFixture : FrameworkRootFixture {
    TempDir data;

    void SetUp() override {
        engine::Files::SetPersistentDataPath(data.path());
        android::DesktopPrivacyCMP::Install();
    }
    // Applies a device file holding `keys`.
    void Device(const nlohmann::json& keys) { device::DeviceFile::Apply(keys.dump(), "device.json"); }
    // Runs frames one at a time, each after any running dependency check has finished, so its
    // answer is delivered at the next frame's start as on a device where the check beats a frame.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            crash::Sdk::WaitForCheck();
            world.Run(1, 1 / 60.f);
        }
    }
    std::vector<nlohmann::json> Record(const std::string& standIn) const {
        std::vector<nlohmann::json> calls;
        std::ifstream in(data.path() / "device" / (standIn + ".jsonl"));
        for (std::string line; std::getline(in, line);) calls.push_back(nlohmann::json::parse(line));
        return calls;
    }
    int Count(const std::string& standIn, const std::string& call) const {
        int n = 0;
        for (const auto& line : Record(standIn)) n += line.at("call") == call ? 1 : 0;
        return n;
    }
    std::vector<nlohmann::json> Args(const std::string& standIn, const std::string& call) const {
        std::vector<nlohmann::json> args;
        for (const auto& line : Record(standIn))
            if (line.at("call") == call) args.push_back(line.at("args"));
        return args;
    }
};

}  // namespace testing_support
