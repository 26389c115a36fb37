// The platform game services as an identity service of the social-player registry: people are named
// by their "username", the signed-in player's picture arrives inside the sign-in record as Base64,
// and the local player's better scores are submitted to the current agent.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "framework/SocialPlay/IService.h"

namespace engine {
class Texture;
}

namespace Kelvane::GameServices {

class GameServicesSocialService final : public SocialPlay::IService {
public:
    std::string Name() const override;
    bool IsBusy() const override;
    bool IsMarkedNotInstalled(const Record&) const override { return false; }
    std::string GetNameForLog(const Record& record) const override { return Username(record); }
    std::string GetFirstName(const Record& record) const override { return Username(record); }
    std::string GetLastName(const Record& record) const override { return Username(record); }
    // A non-empty "avatar" becomes the identity's picture; none, or one that does not decode,
    // leaves the default.
    void UnpackExtras(SocialPlay::cSocialPlayerData& identity, const Record& record) const override;
    void UpdateAvatar(SocialPlay::cSocialPlayerData&) override {}
    void OnUpdateMyScore(std::int32_t score, const std::string& leaderboardName, std::int32_t additionalData) override;
    void ClearGlobalLoadedLeaderboards() override;

    // A picture sent as standard Base64 PNG or JPEG bytes; null with the reason in `error` when it is
    // not Base64, not a picture, or beyond the picture limits.
    static std::shared_ptr<engine::Texture> DecodePicture(std::string_view base64, std::string* error = nullptr);

private:
    static std::string Username(const Record& record);
};

}  // namespace Kelvane::GameServices
