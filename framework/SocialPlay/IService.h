// An identity service as the social-player registry sees it: how it names people in its friend
// records, which of them play the game, and what it does with the local player's better scores.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace Kelvane::SocialPlay {

struct cSocialPlayerData;

class IService {
public:
    using Record = std::map<std::string, std::string>;

    virtual ~IService() = default;
    virtual std::string Name() const = 0;
    // Still fetching or logging in; widgets wait while a shown service is busy.
    virtual bool IsBusy() const = 0;
    // The record describes somebody who does not play the game; such friends are not added.
    virtual bool IsMarkedNotInstalled(const Record& record) const = 0;
    virtual std::string GetNameForLog(const Record& record) const = 0;
    virtual std::string GetFirstName(const Record& record) const = 0;
    virtual std::string GetLastName(const Record& record) const = 0;
    // Copies service-specific extras from the record into a new identity.
    virtual void UnpackExtras(cSocialPlayerData& identity, const Record& record) const = 0;
    virtual void UpdateAvatar(cSocialPlayerData& identity) = 0;
    virtual void OnUpdateMyScore(std::int32_t score, const std::string& leaderboardName, std::int32_t additionalData) = 0;
    // Throws std::logic_error where the service loads no global boards.
    virtual void ClearGlobalLoadedLeaderboards() = 0;
};

}  // namespace Kelvane::SocialPlay
