// Stand-in: one person as the social-player registry knows them, holding the all-time best and the
// weekly slots per configured board, the per-person game data, which the save components read and
// restore, and one identity (id and names, no picture) per service they are known to.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "framework/SocialPlay/AbstractSocialPlayManager.h"
#include "framework/SocialPlay/SocialTypes.h"
#include "framework/SocialPlay/cLeaderboardModes.h"
#include "framework/SocialPlay/cSocialPlayerData.h"
#include "framework/SocialPlay/cSocialPlayerGameData.h"
#include "framework/SocialPlay/cSocialPlayerScores.h"

namespace Kelvane::SocialPlay {

class SocialPlayer {
public:
    using eSetScoreResult = AbstractSocialPlayManager::eSetScoreResult;

    // The score maps follow the boards configured at this moment.
    explicit SocialPlayer(const std::vector<cLeaderboardModes>& boards);

    cSocialPlayerGameData m_PlayerGameData;

    // The all-time best on the board; 0 for a board that is not configured.
    std::int32_t GetHighscore(const std::string& name) const;
    // Stores the score as the board's all-time best when it is higher.
    eSetScoreResult SetHighscore(std::int32_t score, const std::string& name, std::int32_t additionalData,
                                 std::int32_t nativeRank);
    // Highest level 0 and every all-time best forced to 0 / -1 / -1.
    void ResetAllData();

    // The weekly slot's score; 0 for a board that is not configured or a slot out of range.
    std::int32_t GetScore(const std::string& name, std::int32_t slot) const;
    // Overwrites a weekly slot; nothing for a board that is not configured or a slot out of range.
    void ForceScoreUpdate(std::int32_t score, const std::string& name, std::int32_t slot, std::int32_t additionalData,
                          std::int32_t nativeRank);

    // Known to that service.
    bool HasIdentity(eSocialType type) const { return IsConnectedToSocialService(type); }
    bool IsConnectedToSocialService(eSocialType type) const;
    void AddIdentity(eSocialType type, cSocialPlayerData data = {});
    // The identity on the service, or an empty one when not connected.
    const cSocialPlayerData& GetPlayerData(eSocialType type) const;
    std::int32_t GetNumberOfSocialServices() const { return static_cast<std::int32_t>(m_Identities.size()); }

private:
    friend class AbstractSocialPlayManager;
    std::map<std::string, cSocialPlayerScores> _playerHighscores;
    std::map<std::string, std::vector<cSocialPlayerScores>> _playerScores;
    std::map<eSocialType, cSocialPlayerData> m_Identities;
};

}  // namespace Kelvane::SocialPlay
