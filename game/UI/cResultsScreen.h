// The results page: counts the run's distance up over a second and a half, marks a new high score
// at the end of the count, posts the score to the board "Main" and saves the game each time it is
// shown, and keeps the local player's rank, the free gift and the sign-in buttons current.
#pragma once

#include <cstdint>
#include <memory>

#include "modules/UI/cSpeedString.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Label;
}  // namespace engine
namespace Varnel::VNSocial {
class cAvatarDisplay;
class cLeaderboardDisplay;
}  // namespace Varnel::VNSocial

class cResultsScreen : public engine::Component {
public:
    // The count-up's text before and after the number.
    static constexpr const char* kScorePrefix = "<size=55>            <size=200>";
    static constexpr const char* kScoreSuffix = "<size=55>yds";

    cResultsScreen();

    // The count from 0, the captions, the post and the save, the avatar and the gift.
    void OnEnable() override;
    // Stops the ticking.
    void OnDisable() override;
    void Update() override;
    // Bound to a control on the page; there is one board only.
    void SwitchLeaderboards() {}

    engine::Ref<engine::Label> m_ScoreText;
    std::unique_ptr<cSpeedString> m_ScoreString;
    engine::Ref<engine::GameObject> m_NewHighScoreText;
    engine::Ref<engine::GameObject> m_HighScoreText;
    engine::Ref<engine::Animator> m_HighScoreAnimator;
    const int ANIM_HIGHSCOREFLASH;
    engine::Ref<engine::GameObject> m_FB_Holder;
    engine::Ref<engine::GameObject> m_GC_Holder;
    engine::Ref<Varnel::VNSocial::cAvatarDisplay> m_MyFBScoreDisplay;
    engine::Ref<Varnel::VNSocial::cLeaderboardDisplay> m_FBLeaderboardDisplay;
    engine::Ref<engine::GameObject> m_PremiumGatchaButton;
    engine::Ref<engine::GameObject> m_PremiumGatchaCTAIcon;
    engine::Ref<engine::GameObject> m_NativeLoginButton;
    engine::Ref<engine::GameObject> m_NativeLeaderboardButton;
    engine::Ref<engine::Label> m_ExternalHighScoreText;
    std::int32_t m_FinalScore = 0;
    std::int32_t m_Highscore = 0;
    float m_ScoreTallyTime = 1.5f;
    float m_ScoreTallyTimer = 0;
    bool m_bFreeGiftAvailable = false;
    engine::Ref<engine::Button> m_FreeGiftButton;
    engine::Ref<engine::GameObject> m_FreeGiftCTA;
    engine::Ref<engine::GameObject> m_ConfettiPFX;

private:
    void ShowScore(std::int32_t value);
    void SetFreeGift(bool available);
    void UpdateMyRank();
    void TallyScore();
    bool NewHighScore() const;
};
