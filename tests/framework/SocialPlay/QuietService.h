// A registry service for tests that knows nobody and does nothing: its name, a busy flag the test
// sets, and how often the registry asked it to drop its global boards.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "framework/SocialPlay/IService.h"

namespace testing_support {

struct QuietService final : Kelvane::SocialPlay::IService {
    explicit QuietService(std::string serviceName = "Quiet") : name(std::move(serviceName)) {}

    std::string name;
    bool busy = false;
    int cleared = 0;

    std::string Name() const override { return name; }
    bool IsBusy() const override { return busy; }
    bool IsMarkedNotInstalled(const Record&) const override { return false; }
    std::string GetNameForLog(const Record&) const override { return {}; }
    std::string GetFirstName(const Record&) const override { return {}; }
    std::string GetLastName(const Record&) const override { return {}; }
    void UnpackExtras(Kelvane::SocialPlay::cSocialPlayerData&, const Record&) const override {}
    void UpdateAvatar(Kelvane::SocialPlay::cSocialPlayerData&) override {}
    void OnUpdateMyScore(std::int32_t, const std::string&, std::int32_t) override {}
    void ClearGlobalLoadedLeaderboards() override { ++cleared; }
};

}  // namespace testing_support
