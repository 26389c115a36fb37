// The local "Self" identity service: the local player's own identity, reading the registry's own
// record keys; it publishes nothing and loads no global boards.
#pragma once

#include "framework/SocialPlay/IService.h"

namespace Kelvane::SocialPlay {

class SelfService final : public IService {
public:
    std::string Name() const override { return "Self"; }
    bool IsBusy() const override { return false; }
    bool IsMarkedNotInstalled(const Record&) const override { return false; }
    std::string GetNameForLog(const Record& record) const override { return Field(record, "firstname"); }
    std::string GetFirstName(const Record& record) const override { return Field(record, "firstname"); }
    std::string GetLastName(const Record& record) const override { return Field(record, "lastname"); }
    // The identity starts with the registry's default picture.
    void UnpackExtras(cSocialPlayerData& identity, const Record& record) const override;
    void UpdateAvatar(cSocialPlayerData&) override {}
    void OnUpdateMyScore(std::int32_t, const std::string&, std::int32_t) override {}
    void ClearGlobalLoadedLeaderboards() override;

    static std::string Field(const Record& record, const std::string& key) {
        const auto it = record.find(key);
        return it == record.end() ? std::string() : it->second;
    }
};

}  // namespace Kelvane::SocialPlay
