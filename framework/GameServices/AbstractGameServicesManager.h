// The base of a platform game-services agent's component: the board and achievement definitions
// the platform provides (addressed by position), the look-ups into them, and the static events the
// agent raises as the platform answers.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/GameServices/GameServicesAgent.h"
#include "framework/GameServices/Leaderboard.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace Kelvane::SocialPlay {
class AbstractSocialPlayManager;
}

namespace Kelvane::GameServices {

class AbstractGameServicesManager : public engine::Component, public GameServicesAgent {
public:
    using ActionHandler = engine::Event<>;

    static inline ActionHandler ExplicitSignInHintChanged;
    static inline ActionHandler AuthenticatedSuccess;
    static inline ActionHandler AuthenticatedFailed;
    static inline ActionHandler FirstEverAuthenticatedSuccess;
    static inline ActionHandler SubmitScoreSuccess;
    static inline ActionHandler SubmitScoreFailed;
    static inline ActionHandler AchievementProgressChanged;
    static inline ActionHandler AchievementsResetSuccess;
    static inline ActionHandler AchievementsResetFailed;

    static void ActionExplicitSignInHintChanged() { ExplicitSignInHintChanged.Raise(); }
    static void ActionAuthenticatedSuccess() { AuthenticatedSuccess.Raise(); }
    static void ActionAuthenticatedFailed() { AuthenticatedFailed.Raise(); }
    static void ActionFirstEverAuthenticatedSuccess() { FirstEverAuthenticatedSuccess.Raise(); }
    static void ActionSubmitScoreSuccess() { SubmitScoreSuccess.Raise(); }
    static void ActionSubmitScoreFailed() { SubmitScoreFailed.Raise(); }
    static void ActionAchievementProgressChanged() { AchievementProgressChanged.Raise(); }
    static void ActionAchievementsResetSuccess() { AchievementsResetSuccess.Raise(); }
    static void ActionAchievementsResetFailed() { AchievementsResetFailed.Raise(); }

    // The social-player registry; null before one has woken.
    static SocialPlay::AbstractSocialPlayManager* SocialPlayManager();

    std::vector<Leaderboard> m_LeaderboardDefinitions;
    std::vector<std::string> m_AchievementCommonNames;

    // Positions in the definitions, -1 when absent. A board by name is the first with that
    // CommonName (and scope, when one is given).
    int IndexOfLeaderboard(const Leaderboard* leaderboard) const;
    int IndexOfLeaderboardWithName(const std::string& boardName,
                                   std::optional<LeaderboardPlayerScope> scopeFilter = std::nullopt) const;
    int IndexOfAchievementWithName(const std::string& name) const;

    // The listed achievements of the progress, in its order, as parallel index and percentage
    // arrays; unlisted ids are skipped. Returns the count.
    int AchievementProgressToArrays(const AchievementProgress& progress, std::vector<int>& indices,
                                    std::vector<double>& percentages) const;
};

}  // namespace Kelvane::GameServices
