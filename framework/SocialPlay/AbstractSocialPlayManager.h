// Stand-in: the social-player registry, holding the boards, the player list with the local player
// `Me` first (known to the "Self" service) and per-board scores, and the score operations that the
// save components and the results call; no service reports friends or ranks.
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
