// Stand-in: the social-player registry, holding the boards, the player list with the local player
// `Me` first (known to the "Self" service) and per-board scores, the score operations that the
// save components and the results call, and the queries and the score sort that the notification
// rules ask; no service reports friends or ranks.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/SocialPlay/SocialTypes.h"
#include "framework/SocialPlay/cLeaderboardModes.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Kelvane::SocialPlay {

class SocialPlayer;

class AbstractSocialPlayManager : public engine::Component {
public:
    enum class eSetScoreResult { NO_CHANGE = 0, SCORE_UPDATED = 1, HIGHSCORE_UPDATED = 2 };
    enum class eEqualResult { FIRST_FOUND = 0, ME_FIRST = 1, ME_LAST = 2 };

    AbstractSocialPlayManager();
    ~AbstractSocialPlayManager() override;

    static inline engine::Ref<AbstractSocialPlayManager> Instance;

    // Editor-set boards; read when the registry wakes, which creates `Me` with their score maps.
    std::vector<cLeaderboardModes> m_LeaderboardModes;

    void Awake() override;
    void OnDestroy() override;

    SocialPlayer* Me() const { return m_Me.get(); }
    // Every person known, `Me` first; a player added by a service joins the end.
    std::int32_t GetNumberOfPlayers() const { return static_cast<std::int32_t>(m_Players.size()); }
    SocialPlayer* GetPlayer(std::int32_t index) const;
    SocialPlayer& AddPlayer();
    // The local player's rank on the service's global board; 0 while no service has placed them.
    std::int32_t GetGlobalRank(eSocialType type) const;
    std::int32_t GetNumberOfLeaderboardModes() const { return static_cast<std::int32_t>(m_LeaderboardModes.size()); }
    std::int32_t GetNumberOfSocialPlayers() const { return GetNumberOfPlayers(); }
    SocialPlayer* GetPlayerAtIndex(std::int32_t index) const { return GetPlayer(index); }
    // Players known to the service, and the i-th of them in list order (null past the end).
    std::int32_t GetNumberOfSocialPlayersForSocialService(eSocialType type) const;
    SocialPlayer* GetPlayerAtIndexForSocialService(eSocialType type, std::int32_t index) const;
    // `Me` has an identity on the service.
    bool IsConnectedToSocialService(eSocialType type) const;
    // The first configured board of that name, ignoring case; null when none.
    const cLeaderboardModes* GetLeaderboardMode(const std::string& name) const;
    // Sorts the players by the weekly slot's score, highest first; `tie` places `Me` among equals.
    void SortListByScore(const std::string& name, std::int32_t historyIndex, eEqualResult tie);
    // Every all-time best of `Me` forced to 0 / -1 / -1.
    void ResetAllScores();
    // Offers `Me` the score as its best on the board.
    eSetScoreResult UpdateMyScore(std::int32_t score, const std::string& leaderboardName, std::int32_t historyIndex,
                                  std::int32_t additionalData);

private:
    std::unique_ptr<SocialPlayer> m_Me;
    std::vector<std::unique_ptr<SocialPlayer>> m_Others;
    std::vector<SocialPlayer*> m_Players;
};

}  // namespace Kelvane::SocialPlay
