// The social network as an identity service of the social-player registry: names come from the
// graph's "first_name" / "last_name", friends who do not play are left out, pictures are fetched by
// the social-network manager and a better score asks the cloud score sync for an upload.
#pragma once

#include "framework/SocialPlay/IService.h"

namespace Varnel::VNSocial {

class cFacebookSocialPlayAdapter final : public Kelvane::SocialPlay::IService {
public:
    std::string Name() const override { return "Facebook"; }
    // Logged in: the cloud score sync is busy. Logged out: a login is under way.
    bool IsBusy() const override;
    // No "installed" entry, an empty one, or one that does not read as the word true.
    bool IsMarkedNotInstalled(const Record& record) const override;
    std::string GetNameForLog(const Record& record) const override;
    std::string GetFirstName(const Record& record) const override { return Field(record, "first_name"); }
    std::string GetLastName(const Record& record) const override { return Field(record, "last_name"); }
    void UnpackExtras(Kelvane::SocialPlay::cSocialPlayerData&, const Record&) const override {}
    void UpdateAvatar(Kelvane::SocialPlay::cSocialPlayerData& identity) override;
    void OnUpdateMyScore(std::int32_t score, const std::string& leaderboardName, std::int32_t additionalData) override;
    // Throws std::logic_error: the social network loads no global boards.
    void ClearGlobalLoadedLeaderboards() override;

private:
    static std::string Field(const Record& record, const std::string& key);
};

}  // namespace Varnel::VNSocial
