// The run display's score-chase avatar: the next player on the board above the distance run so far,
// and, when asked, the distance still to run to pass them. Players come from the social-player
// registry, limited to the identity services set on the object.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/SocialPlay/SocialTypes.h"
#include "modules/Social/cLeaderboardDisplay.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
}
namespace Kelvane::SocialPlay {
class SocialPlayer;
}
namespace Varnel::VNSocial {
class cAvatarDisplay;
}

class cScoreChaseAvatar : public engine::Component {
public:
    enum class eDisplayType : std::int32_t { SHOW_HIGHSCORE = 0, SHOW_DIFFERENCE = 1 };
    using eSocialType = Kelvane::SocialPlay::eSocialType;

    // Takes the avatar display on its own object.
    void Start() override;
    // A new chase: nobody taken yet, hidden.
    void OnEnable() override;
    // Takes the next player once the distance reaches the one being chased.
    void Update() override;

    std::int32_t m_NextHighScore = 0;
    engine::Ref<Varnel::VNSocial::cAvatarDisplay> m_Avatar;
    Varnel::VNSocial::cLeaderboardDisplay::eLeaderboardDisplayType m_LeaderboardType =
        Varnel::VNSocial::cLeaderboardDisplay::eLeaderboardDisplayType::ALL_TIME_HIGHSCORES;
    std::string m_LeaderboardName = "Main";
    std::vector<eSocialType> m_SocialTypes;
    engine::Ref<engine::GameObject> m_DisplayObject;
    bool m_ShowMe = false;
    bool m_ShowMyHighscore = false;
    eDisplayType m_DisplayType = eDisplayType::SHOW_HIGHSCORE;
    bool m_bNoHigherPlayers = false;

private:
    void GetNextPlayer(std::int32_t distance);
    // A player above the distance.
    void Chase(Kelvane::SocialPlay::SocialPlayer& player, std::int32_t score);
    void Take(Kelvane::SocialPlay::SocialPlayer& player, std::int32_t score);
    void SetShown(bool shown);
    bool HasIdentity(const Kelvane::SocialPlay::SocialPlayer& player) const;

    // The registry's player count when a search last found nobody above the distance: no search
    // again until the count changes (or the page is shown again); -1 while someone is being chased.
    std::int32_t m_nPlayersWhenNoneFound = -1;
    // The chase's candidates, kept between searches so a search allocates nothing once warm.
    std::vector<Kelvane::SocialPlay::SocialPlayer*> m_Candidates;
};
