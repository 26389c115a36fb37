/*
 * Compares the run's distance with the score being chased and searches the registry again only
 * once that score is reached. A search gathers the candidates, orders them best first for the
 * all-time board and walks them from the back, so the nearest score above the distance is met
 * first. The target score, the no-higher flag and the remembered player count carry the outcome
 * between frames, and Update reads them to choose the number shown or to hide the avatar.
 */
#include "game/UI/cScoreChaseAvatar.h"

#include <algorithm>

#include "framework/Runtime/Main.h"
#include "framework/SocialPlay/SocialPlay.h"
#include "framework/SocialPlay/SocialPlayer.h"
#include "game/Gameplay/cRunData.h"
#include "game/Managers/cGameManager.h"
#include "modules/Social/cAvatarDisplay.h"
#include "platform/engine/GameObject.h"

namespace {

using Kelvane::SocialPlay::AbstractSocialPlayManager;
using Kelvane::SocialPlay::SocialPlay;
using Kelvane::SocialPlay::SocialPlayer;
using eLeaderboardDisplayType = Varnel::VNSocial::cLeaderboardDisplay::eLeaderboardDisplayType;

}  // namespace

void cScoreChaseAvatar::Start() { m_Avatar = gameObject().GetComponent<Varnel::VNSocial::cAvatarDisplay>(); }

void cScoreChaseAvatar::OnEnable() {
    m_bNoHigherPlayers = false;
    // Any distance from 0 up reaches a target of 0, so the first Update with a run searches at
    // once.
    m_NextHighScore = 0;
    m_nPlayersWhenNoneFound = -1;
    if (m_Avatar) SetShown(false);
}

void cScoreChaseAvatar::SetShown(bool shown) {
    if (m_DisplayObject) m_DisplayObject->SetActive(shown);
}

bool cScoreChaseAvatar::HasIdentity(const SocialPlayer& player) const {
    return std::any_of(m_SocialTypes.begin(), m_SocialTypes.end(),
                       [&player](eSocialType type) { return player.HasIdentity(type); });
}

void cScoreChaseAvatar::Update() {
    const cRunData* run = Main::GameManager ? Main::GameManager->m_RunData.get() : nullptr;
    if (!run) return;
    const std::int32_t d = run->m_nRunTotalDistance;
    if (d >= m_NextHighScore) {
        GetNextPlayer(d);
        if (m_bNoHigherPlayers && d >= m_NextHighScore && !m_ShowMyHighscore) SetShown(false);
    }
    if (m_DisplayObject && m_DisplayObject->activeSelf() && m_DisplayType == eDisplayType::SHOW_DIFFERENCE &&
        m_Avatar) {
        // With a target of 150 and a distance of 120 the avatar shows 30; with nobody left ahead,
        // the own-score mode shows the distance itself.
        if (d < m_NextHighScore) m_Avatar->UpdateScore(m_NextHighScore - d);
        else if (m_ShowMyHighscore) m_Avatar->UpdateScore(d);
    }
}

void cScoreChaseAvatar::GetNextPlayer(std::int32_t d) {
    AbstractSocialPlayManager* registry = SocialPlay::Manager();
    if (!registry) return;
    const std::int32_t count = registry->GetNumberOfPlayers();
    // Nobody was left to chase among these players.
    if (count == m_nPlayersWhenNoneFound) return;

    SocialPlayer* me = registry->Me();
    m_Candidates.clear();
    for (std::int32_t i = 0; i < count; ++i)
        if (SocialPlayer* player = registry->GetPlayer(i); player && HasIdentity(*player))
            m_Candidates.push_back(player);
    if (m_LeaderboardType == eLeaderboardDisplayType::ALL_TIME_HIGHSCORES)
        std::stable_sort(m_Candidates.begin(), m_Candidates.end(), [&](SocialPlayer* a, SocialPlayer* b) {
            const std::int32_t sa = a->GetHighscore(m_LeaderboardName);
            const std::int32_t sb = b->GetHighscore(m_LeaderboardName);
            // On equal scores the local player sorts first, so the backward walk meets the others
            // on that score sooner.
            return sa != sb ? sa > sb : a == me && b != me;
        });

    // With scores 300, 200 and 100 at distance 150, the walk skips 100 and chases 200; the search
    // made at 200 then takes 300.
    for (std::size_t i = m_Candidates.size(); i-- > 0;) {
        SocialPlayer& player = *m_Candidates[i];
        const std::int32_t s = player.GetHighscore(m_LeaderboardName);
        const bool isMe = &player == me;
        // The local player is chased, when allowed, only while ahead of the distance, as anyone is.
        const bool chaseable = s > d && (!isMe || m_ShowMe);
        if (i > 0) {
            m_bNoHigherPlayers = false;
            if (chaseable) return Chase(player, s);
            continue;
        }
        m_bNoHigherPlayers = true;
        if (s <= d) {
            // Everyone is passed: nobody to look for until someone joins.
            m_nPlayersWhenNoneFound = count;
            // Taking the distance itself as the target keeps Update in its own-score branch as the
            // run goes on.
            if (m_ShowMyHighscore && me) return Take(*me, d);
            return SetShown(false);
        }
        if (chaseable) return Chase(player, s);
    }
    m_nPlayersWhenNoneFound = count;
}

void cScoreChaseAvatar::Chase(SocialPlayer& player, std::int32_t score) {
    // Passing this player is the next reason to look.
    m_nPlayersWhenNoneFound = -1;
    Take(player, score);
}

void cScoreChaseAvatar::Take(SocialPlayer& player, std::int32_t score) {
    eSocialType shown = m_SocialTypes.empty() ? eSocialType::SOCIAL_INVALID : m_SocialTypes.front();
    // The first listed service, other than SOCIAL_SELF, that the player has wins; otherwise the
    // list's first entry stays.
    for (eSocialType type : m_SocialTypes)
        if (type != eSocialType::SOCIAL_SELF && player.HasIdentity(type)) {
            shown = type;
            break;
        }
    if (m_Avatar) m_Avatar->ChangeSocialPlayer(&player, shown, 0, m_LeaderboardType, m_LeaderboardName, 0);
    m_NextHighScore = score;
    SetShown(true);
}
