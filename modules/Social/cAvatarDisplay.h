// One leaderboard row: a person's picture, name, score and rank over a "me" or "friend" background.
// Also used alone for the player's own score on the results page and for the run's score chase.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/SocialPlay/SocialTypes.h"
#include "modules/Social/cLeaderboardDisplay.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Label;
class RawImage;
class Texture;
}  // namespace engine
namespace Kelvane::SocialPlay {
class SocialPlayer;
}

namespace Varnel::VNSocial {

class cAvatarDisplay : public engine::Component {
public:
    using eSocialType = Kelvane::SocialPlay::eSocialType;
    using eLeaderboardDisplayType = cLeaderboardDisplay::eLeaderboardDisplayType;
    enum class eNameType : std::int32_t { FIRST_NAME = 0, LAST_NAME = 1, FULL_NAME = 2 };

    // Names beginning so are placeholders of a service still fetching the real one.
    static constexpr const char* kWaitingForName = "WaitingForName";

    Kelvane::SocialPlay::SocialPlayer* m_SocialPlayer = nullptr;
    eLeaderboardDisplayType m_DisplayType = eLeaderboardDisplayType::ALL_TIME_HIGHSCORES;
    std::string m_LeaderboardName;
    engine::Ref<engine::CanvasGroup> m_CanvasGroup;
    engine::Ref<engine::RawImage> m_Avatar;
    engine::Ref<engine::GameObject> m_MeBackgroundVarient;
    engine::Ref<engine::GameObject> m_FriendBackgroundVarient;
    // Shown on the player's own row; empty: the name the service knows.
    std::string m_MyName = "Me";
    engine::Ref<engine::Label> m_PlayerName;
    // When set the name goes here instead (a font for scripts the name label's font lacks).
    engine::Ref<engine::Label> m_AlternateFontText;
    eNameType m_NameType = eNameType::FIRST_NAME;
    engine::Ref<engine::Label> m_Score;
    bool m_IncludeCommaSeperatorInScore = true;
    engine::Ref<engine::Label> m_Rank;
    eSocialType m_SocialType = eSocialType::SOCIAL_INVALID;
    std::shared_ptr<const engine::Texture> m_Texture;
    // Shown while the score is 0.
    engine::Ref<engine::GameObject> m_NoScoreSetObject;

    void Start() override { SetCanvasGroup(); }

    virtual void ResetToDefault();
    // No player resets the row; else name, picture, score, rank and backgrounds follow the player.
    void ChangeSocialPlayer(Kelvane::SocialPlay::SocialPlayer* socialPlayer, eSocialType socialType, std::int32_t rank,
                            eLeaderboardDisplayType displayType, const std::string& leaderboardName,
                            std::int32_t historyIndex);
    virtual void ChangeSocialType(eSocialType socialType);
    virtual void UpdateName(eSocialType socialType);
    virtual void UpdateAvatar(eSocialType socialType);
    virtual bool IsPlayerValid() const { return m_SocialPlayer != nullptr; }

    // The weekly slot's score for a weekly row, else the all-time best on the board.
    void UpdateScore(const std::string& leaderboardName, std::int32_t historyIndex);
    void UpdateScore(std::int32_t score);
    void UpdateRank(std::int32_t rank);
    void UpdateBackgrounds();
    void SetVisible(bool visible);
    bool IsTextureValid() const { return m_Texture != nullptr; }
    void SetCanvasGroup();

private:
    bool IsMe() const;
};

}  // namespace Varnel::VNSocial
