// Stand-in: one leaderboard row (the results' own score, the run's score-chase avatar), holding the
// person shown and writing their rank and score into its labels; no name, picture or background.
#pragma once

#include <cstdint>
#include <string>

#include "framework/SocialPlay/SocialTypes.h"
#include "modules/Social/cLeaderboardDisplay.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Label;
}
namespace Kelvane::SocialPlay {
class SocialPlayer;
}

namespace Varnel::VNSocial {

class cAvatarDisplay : public engine::Component {
public:
    using eSocialType = Kelvane::SocialPlay::eSocialType;
    using eLeaderboardDisplayType = cLeaderboardDisplay::eLeaderboardDisplayType;

    // Shows the person with the rank, and their best on the board as the score.
    void ChangeSocialPlayer(Kelvane::SocialPlay::SocialPlayer* socialPlayer, eSocialType socialType, std::int32_t rank,
                            eLeaderboardDisplayType displayType, const std::string& leaderboardName,
                            std::int32_t historyIndex);
    void UpdateScore(std::int32_t score);
    void UpdateRank(std::int32_t rank);

    // Set on the object; either may be missing.
    engine::Ref<engine::Label> m_ScoreText;
    engine::Ref<engine::Label> m_RankText;

    Kelvane::SocialPlay::SocialPlayer* m_SocialPlayer = nullptr;
    eSocialType m_SocialType = eSocialType::SOCIAL_INVALID;
    eLeaderboardDisplayType m_DisplayType = eLeaderboardDisplayType::ALL_TIME_HIGHSCORES;
    std::string m_LeaderboardName;
    std::int32_t m_Rank = 0;
    std::int32_t m_Score = 0;
};

}  // namespace Varnel::VNSocial
