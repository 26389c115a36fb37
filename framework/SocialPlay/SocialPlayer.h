// Stand-in: one person as the social-player registry knows them, holding only the all-time best per
// configured board, the per-person game data, which the save components read and restore, and the
// identity services they are known to (no names, pictures or ids).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "framework/SocialPlay/AbstractSocialPlayManager.h"
#include "framework/SocialPlay/SocialTypes.h"
#include "framework/SocialPlay/cLeaderboardModes.h"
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

    // Known to that service.
    bool HasIdentity(eSocialType type) const;
    void AddIdentity(eSocialType type);

private:
    friend class AbstractSocialPlayManager;
    std::map<std::string, cSocialPlayerScores> _playerHighscores;
    std::vector<eSocialType> m_Identities;
};

}  // namespace Kelvane::SocialPlay
