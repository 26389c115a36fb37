/*
 * Fills a row's labels and images from a social player. ChangeSocialPlayer stores the player,
 * board and display type, then refreshes name, picture, score, rank and backgrounds in turn. The
 * refresh methods read that stored state, so it has to be set before they run. ChangeSocialType
 * can also be called alone to redraw name and picture for another service. Labels and background
 * objects are optional, and a missing one is skipped.
 */
#include "modules/Social/cAvatarDisplay.h"

#include <string>

#include "framework/SocialPlay/SocialPlay.h"
#include "framework/SocialPlay/SocialPlayer.h"
#include "modules/Helpers/cGlobalData.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Label.h"
#include "platform/engine/RawImage.h"

namespace Varnel::VNSocial {

namespace {

using Kelvane::SocialPlay::SocialPlay;

// Accepts null, and calls the engine only when the state would really change.
void SetActive(engine::GameObject* object, bool active) {
    if (object && object->activeSelf() != active) object->SetActive(active);
}

}  // namespace

// Compares pointers, so it holds only for the registry's own player object; without a registry or
// a player the answer is false.
bool cAvatarDisplay::IsMe() const {
    const auto* registry = SocialPlay::Manager();
    return m_SocialPlayer && registry && registry->Me() == m_SocialPlayer;
}

void cAvatarDisplay::ResetToDefault() {
    m_SocialPlayer = nullptr;
    m_SocialType = eSocialType::SOCIAL_INVALID;
    m_Texture.reset();
    if (m_Avatar) m_Avatar->texture.reset();
    if (m_PlayerName) m_PlayerName->SetText("");
    if (m_AlternateFontText) m_AlternateFontText->SetText("");
    if (m_Score) m_Score->SetText("");
    if (m_Rank) m_Rank->SetText("");
    m_LeaderboardName.clear();
}

void cAvatarDisplay::ChangeSocialPlayer(Kelvane::SocialPlay::SocialPlayer* socialPlayer, eSocialType socialType,
                                        std::int32_t rank, eLeaderboardDisplayType displayType,
                                        const std::string& leaderboardName, std::int32_t historyIndex) {
    if (!socialPlayer) {
        ResetToDefault();
        return;
    }
    // Held as a raw pointer and not owned, so the player must outlive its use here.
    m_SocialPlayer = socialPlayer;
    m_LeaderboardName = leaderboardName;
    // UpdateScore chooses between weekly score and all-time best by this field, so it is set
    // before that call.
    m_DisplayType = displayType;
    ChangeSocialType(socialType);
    UpdateScore(leaderboardName, historyIndex);
    UpdateRank(rank);
    UpdateBackgrounds();
}

void cAvatarDisplay::ChangeSocialType(eSocialType socialType) {
    m_SocialType = socialType;
    UpdateName(socialType);
    UpdateAvatar(socialType);
}

void cAvatarDisplay::UpdateName(eSocialType socialType) {
    // m_PlayerName is required even when the alternate label takes the text, because it is cleared
    // at the end.
    if (!m_SocialPlayer || !m_PlayerName) return;
    std::string name;
    // The player's own caption is ours; any name a service reports is shown as it stands, tags included.
    bool ours = false;
    if (IsMe() && !m_MyName.empty()) {
        name = m_MyName;
        ours = true;
    } else {
        const auto& identity = m_SocialPlayer->GetPlayerData(socialType);
        switch (m_NameType) {
            case eNameType::FULL_NAME: name = identity.FullName(); break;
            case eNameType::LAST_NAME: name = identity.LastName; break;
            case eNameType::FIRST_NAME: name = identity.FirstName; break;
        }
    }
    // Only the beginning is compared, so a placeholder with something appended is replaced too.
    if (name.starts_with(kWaitingForName)) {
        name = "Waiting For Name";
        ours = true;
    }
    engine::Label& target = m_AlternateFontText ? *m_AlternateFontText : *m_PlayerName;
    // Set on each update, since the label may still carry the setting of the previous name.
    target.SetRichText(ours);
    target.SetText(std::move(name));
    if (m_AlternateFontText) m_PlayerName->SetText("");
}

void cAvatarDisplay::UpdateAvatar(eSocialType socialType) {
    // The person's picture on the row's service; the registry hands out its default picture where the
    // service has none.
    std::shared_ptr<engine::Texture> picture;
    if (m_SocialPlayer && m_SocialPlayer->GetAvatar(socialType, picture)) m_Texture = picture;
    if (m_Avatar) m_Avatar->texture = m_Texture;
}

void cAvatarDisplay::UpdateScore(const std::string& leaderboardName, std::int32_t historyIndex) {
    if (!m_SocialPlayer) return;
    // Passes the chosen number to the overload that writes the label.
    UpdateScore(m_DisplayType == eLeaderboardDisplayType::WEEKLY_SCORES
                    ? m_SocialPlayer->GetScore(leaderboardName, historyIndex)
                    : m_SocialPlayer->GetHighscore(leaderboardName));
}

void cAvatarDisplay::UpdateScore(std::int32_t score) {
    if (m_Score) {
        if (m_IncludeCommaSeperatorInScore)
            cGlobalData::SetFormattedNumber(m_Score.get(), score);
        else
            m_Score->SetText(std::to_string(score));
    }
    // Runs even without a score label, so the object follows the score on its own.
    SetActive(m_NoScoreSetObject.get(), score == 0);
}

void cAvatarDisplay::UpdateRank(std::int32_t rank) {
    if (m_Rank) m_Rank->SetText(std::to_string(rank));
}

void cAvatarDisplay::UpdateBackgrounds() {
    // With only one of the two backgrounds set, neither is touched.
    if (!m_MeBackgroundVarient || !m_FriendBackgroundVarient) return;
    const bool me = IsMe();
    SetActive(m_MeBackgroundVarient.get(), me);
    SetActive(m_FriendBackgroundVarient.get(), !me);
}

void cAvatarDisplay::SetVisible(bool visible) {
    if (gameObject().activeSelf() != visible) gameObject().SetActive(visible);
}

void cAvatarDisplay::SetCanvasGroup() {
    // A group that is already assigned is kept, and the component is looked up only when there is
    // none.
    if (!m_CanvasGroup) m_CanvasGroup = gameObject().GetComponent<engine::CanvasGroup>();
}

}  // namespace Varnel::VNSocial
