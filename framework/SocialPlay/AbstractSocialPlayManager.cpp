#include "framework/SocialPlay/AbstractSocialPlayManager.h"

#include "framework/SocialPlay/SocialPlayer.h"
#include "platform/engine/StaticReset.h"

namespace Kelvane::SocialPlay {
namespace {

const bool g_reset = engine::StaticReset::Register([] { AbstractSocialPlayManager::Instance = nullptr; });

}  // namespace

AbstractSocialPlayManager::AbstractSocialPlayManager() = default;
AbstractSocialPlayManager::~AbstractSocialPlayManager() = default;

void AbstractSocialPlayManager::Awake() {
    Instance = this;
    m_Me = std::make_unique<SocialPlayer>(m_LeaderboardModes);
    m_Me->AddIdentity(eSocialType::SOCIAL_SELF);
    m_Others.clear();
    m_Players = {m_Me.get()};
}

SocialPlayer* AbstractSocialPlayManager::GetPlayer(std::int32_t index) const {
    return index >= 0 && index < GetNumberOfPlayers() ? m_Players[static_cast<std::size_t>(index)] : nullptr;
}

SocialPlayer& AbstractSocialPlayManager::AddPlayer() {
    m_Others.push_back(std::make_unique<SocialPlayer>(m_LeaderboardModes));
    m_Players.push_back(m_Others.back().get());
    return *m_Others.back();
}

std::int32_t AbstractSocialPlayManager::GetGlobalRank(eSocialType) const { return 0; }

void AbstractSocialPlayManager::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

void AbstractSocialPlayManager::ResetAllScores() {
    if (!m_Me) return;
    for (auto& [name, best] : m_Me->_playerHighscores) best = {};
}

AbstractSocialPlayManager::eSetScoreResult AbstractSocialPlayManager::UpdateMyScore(std::int32_t score,
                                                                                    const std::string& leaderboardName,
                                                                                    std::int32_t,
                                                                                    std::int32_t additionalData) {
    if (!m_Me) return eSetScoreResult::NO_CHANGE;
    return m_Me->SetHighscore(score, leaderboardName, additionalData, -1);
}

}  // namespace Kelvane::SocialPlay
