#include "framework/SocialPlay/SocialPlayer.h"

#include <algorithm>

namespace Kelvane::SocialPlay {

SocialPlayer::SocialPlayer(const std::vector<cLeaderboardModes>& boards) {
    for (const cLeaderboardModes& board : boards) _playerHighscores[board.m_LeaderboardName];
}

std::int32_t SocialPlayer::GetHighscore(const std::string& name) const {
    const auto it = _playerHighscores.find(name);
    return it == _playerHighscores.end() ? 0 : it->second.Score;
}

SocialPlayer::eSetScoreResult SocialPlayer::SetHighscore(std::int32_t score, const std::string& name,
                                                         std::int32_t additionalData, std::int32_t nativeRank) {
    const auto it = _playerHighscores.find(name);
    if (it == _playerHighscores.end() || score <= it->second.Score) return eSetScoreResult::NO_CHANGE;
    it->second = {score, additionalData, nativeRank};
    return eSetScoreResult::HIGHSCORE_UPDATED;
}

void SocialPlayer::ResetAllData() {
    m_PlayerGameData.ClearData();
    for (auto& [name, best] : _playerHighscores) best = {};
}

bool SocialPlayer::HasIdentity(eSocialType type) const {
    return std::find(m_Identities.begin(), m_Identities.end(), type) != m_Identities.end();
}

void SocialPlayer::AddIdentity(eSocialType type) {
    if (!HasIdentity(type)) m_Identities.push_back(type);
}

}  // namespace Kelvane::SocialPlay
