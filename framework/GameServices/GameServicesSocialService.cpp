/*
 * Adapts the current agent to the identity-service interface and turns the picture text of a
 * sign-in record into a texture. The agent is looked up on each call, so the adapter stores
 * nothing and follows an agent registered later.
 */
#include "framework/GameServices/GameServicesSocialService.h"

#include "framework/GameServices/GameServices.h"
#include "framework/Helpers/Base64.h"
#include "framework/SocialPlay/cSocialPlayerData.h"
#include "platform/engine/Log.h"
#include "platform/engine/TextureDecoding.h"

namespace Kelvane::GameServices {

using Kelvane::Base::Helpers::Base64;

std::string GameServicesSocialService::Name() const { return GameServices::Agent().SocialName(); }

bool GameServicesSocialService::IsBusy() const { return GameServices::Agent().IsBusy(); }

// A record without the key gives an empty string, and the lookup adds nothing to the record.
std::string GameServicesSocialService::Username(const Record& record) {
    const auto it = record.find("username");
    return it == record.end() ? std::string() : it->second;
}

std::shared_ptr<engine::Texture> GameServicesSocialService::DecodePicture(std::string_view base64, std::string* error) {
    // Base64 grows bytes by 4/3 (plus any line breaks); a text past twice the byte limit cannot
    // hold an acceptable picture, so it is not decoded at all.
    if (base64.size() > 2 * engine::kMaxEncodedPictureBytes) {
        if (error) *error = "the picture text is longer than any acceptable picture";
        return nullptr;
    }
    const auto bytes = Base64::TryDecode(base64);
    if (!bytes) {
        if (error) *error = "the picture is not Base64";
        return nullptr;
    }
    // From here on a failure gets its reason from the image decoder.
    return engine::DecodeTexture(*bytes, error);
}

// SetAvatar is called on every path, with null when there is no usable picture, so a picture set
// from an earlier record does not stay.
void GameServicesSocialService::UnpackExtras(SocialPlay::cSocialPlayerData& identity, const Record& record) const {
    const auto it = record.find("avatar");
    if (it == record.end() || it->second.empty()) {
        identity.SetAvatar(nullptr);
        return;
    }
    std::string reason;
    auto picture = DecodePicture(it->second, &reason);
    // Only a picture that was sent but could not be used is logged; a missing one is an ordinary
    // case.
    if (!picture) engine::Log::Warning("Game services: keeping the default picture: " + reason);
    identity.SetAvatar(std::move(picture));
}

void GameServicesSocialService::OnUpdateMyScore(std::int32_t score, const std::string& leaderboardName,
                                                std::int32_t additionalData) {
    GameServices::Agent().SubmitScore(leaderboardName, score, additionalData);
}

void GameServicesSocialService::ClearGlobalLoadedLeaderboards() { GameServices::Agent().ClearGlobalLoadedLeaderboards(); }

}  // namespace Kelvane::GameServices
