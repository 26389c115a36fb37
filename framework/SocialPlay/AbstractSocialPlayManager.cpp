#include "framework/SocialPlay/AbstractSocialPlayManager.h"

#include <algorithm>
#include <cctype>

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

std::int32_t AbstractSocialPlayManager::GetNumberOfSocialPlayersForSocialService(eSocialType type) const {
    return static_cast<std::int32_t>(
        std::count_if(m_Players.begin(), m_Players.end(), [type](const SocialPlayer* p) { return p->IsConnectedToSocialService(type); }));
}

SocialPlayer* AbstractSocialPlayManager::GetPlayerAtIndexForSocialService(eSocialType type, std::int32_t index) const {
    if (index < 0 || index >= GetNumberOfPlayers()) return nullptr;
    for (SocialPlayer* player : m_Players)
        if (player->IsConnectedToSocialService(type) && index-- == 0) return player;
    return nullptr;
}

bool AbstractSocialPlayManager::IsConnectedToSocialService(eSocialType type) const {
    return m_Me && m_Me->IsConnectedToSocialService(type);
}

const cLeaderboardModes* AbstractSocialPlayManager::GetLeaderboardMode(const std::string& name) const {
    const auto sameIgnoringCase = [&name](const cLeaderboardModes& mode) {
        return std::equal(name.begin(), name.end(), mode.m_LeaderboardName.begin(), mode.m_LeaderboardName.end(),
                          [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b)); });
    };
    const auto it = std::find_if(m_LeaderboardModes.begin(), m_LeaderboardModes.end(), sameIgnoringCase);
    return it == m_LeaderboardModes.end() ? nullptr : &*it;
}

void AbstractSocialPlayManager::SortListByScore(const std::string& name, std::int32_t historyIndex, eEqualResult tie) {
    const SocialPlayer* me = m_Me.get();
    std::sort(m_Players.begin(), m_Players.end(), [&](const SocialPlayer* a, const SocialPlayer* b) {
        const std::int32_t sa = a->GetScore(name, historyIndex);
        const std::int32_t sb = b->GetScore(name, historyIndex);
        if (sa != sb) return sa > sb;
        if (tie == eEqualResult::ME_FIRST) return a == me && b != me;
        if (tie == eEqualResult::ME_LAST) return b == me && a != me;
        return false;
    });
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
