#include "modules/Social/cAvatarDisplay.h"

#include "framework/SocialPlay/SocialPlayer.h"
#include "platform/engine/Label.h"

namespace Varnel::VNSocial {

void cAvatarDisplay::ChangeSocialPlayer(Kelvane::SocialPlay::SocialPlayer* socialPlayer, eSocialType socialType,
                                        std::int32_t rank, eLeaderboardDisplayType displayType,
                                        const std::string& leaderboardName, std::int32_t) {
    m_SocialPlayer = socialPlayer;
    m_SocialType = socialType;
    m_DisplayType = displayType;
    m_LeaderboardName = leaderboardName;
    UpdateRank(rank);
    UpdateScore(socialPlayer ? socialPlayer->GetHighscore(leaderboardName) : 0);
}

void cAvatarDisplay::UpdateScore(std::int32_t score) {
    if (m_Score == score && m_ScoreText && !m_ScoreText->text().empty()) return;
    m_Score = score;
    if (m_ScoreText) m_ScoreText->SetText(std::to_string(score));
}

void cAvatarDisplay::UpdateRank(std::int32_t rank) {
    m_Rank = rank;
    if (m_RankText) m_RankText->SetText(std::to_string(rank));
}

}  // namespace Varnel::VNSocial
