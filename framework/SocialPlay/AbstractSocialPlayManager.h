// Stand-in: the social-player registry, holding the boards, the local player `Me` first with
// per-board scores, and the score operations that the save components call; there are no
// identities, friends or services.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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
    std::int32_t GetNumberOfLeaderboardModes() const { return static_cast<std::int32_t>(m_LeaderboardModes.size()); }
    // Every all-time best of `Me` forced to 0 / -1 / -1.
    void ResetAllScores();
    // Offers `Me` the score as its best on the board.
    eSetScoreResult UpdateMyScore(std::int32_t score, const std::string& leaderboardName, std::int32_t historyIndex,
                                  std::int32_t additionalData);

private:
    std::unique_ptr<SocialPlayer> m_Me;
};

}  // namespace Kelvane::SocialPlay
