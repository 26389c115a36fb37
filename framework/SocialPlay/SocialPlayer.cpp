#include "framework/SocialPlay/SocialPlayer.h"


namespace Kelvane::SocialPlay {

SocialPlayer::SocialPlayer(const std::vector<cLeaderboardModes>& boards) {
    for (const cLeaderboardModes& board : boards) {
        _playerHighscores[board.m_LeaderboardName];
        _playerScores[board.m_LeaderboardName].resize(static_cast<std::size_t>(board.HistoryLength()));
    }
}

std::int32_t SocialPlayer::GetScore(const std::string& name, std::int32_t slot) const {
    const auto it = _playerScores.find(name);
    if (it == _playerScores.end() || slot < 0 || static_cast<std::size_t>(slot) >= it->second.size()) return 0;
    return it->second[static_cast<std::size_t>(slot)].Score;
}

void SocialPlayer::ForceScoreUpdate(std::int32_t score, const std::string& name, std::int32_t slot,
                                    std::int32_t additionalData, std::int32_t nativeRank) {
    const auto it = _playerScores.find(name);
    if (it == _playerScores.end() || slot < 0 || static_cast<std::size_t>(slot) >= it->second.size()) return;
    it->second[static_cast<std::size_t>(slot)] = {score, additionalData, nativeRank};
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

bool SocialPlayer::IsConnectedToSocialService(eSocialType type) const { return m_Identities.contains(type); }

void SocialPlayer::AddIdentity(eSocialType type, cSocialPlayerData data) { m_Identities.try_emplace(type, std::move(data)); }

const cSocialPlayerData& SocialPlayer::GetPlayerData(eSocialType type) const {
    static const cSocialPlayerData none;
    const auto it = m_Identities.find(type);
    return it == m_Identities.end() ? none : it->second;
}

}  // namespace Kelvane::SocialPlay
