/*
 * Fills the pooled rows with the platform game service's players and slots the local player in by
 * their own best. A request empties the list, drops the registry's old native players and asks the
 * service for scores. The refresh then sorts the registry, sizes the pool, fills the rows and
 * positions them, in that order, since filling walks only the rows that already exist.
 */
#include "modules/Social/cLeaderboardDisplay_GlobalNative.h"

#include <algorithm>
#include <vector>

#include "framework/GameServices/GameServices.h"
#include "framework/SocialPlay/SocialPlay.h"
#include "framework/SocialPlay/SocialPlayer.h"
#include "modules/Social/cAvatarDisplay.h"

namespace Varnel::VNSocial {

namespace {

using Kelvane::SocialPlay::SocialPlay;
using Kelvane::SocialPlay::SocialPlayer;
using eEqualResult = Kelvane::SocialPlay::AbstractSocialPlayManager::eEqualResult;

}  // namespace

void cLeaderboardDisplay_GlobalNative::RequestRefresh(bool force) {
    ResetLeaderboardItems();
    ShowFacebookLoginIncentive(false);
    ShowGameCenterLoginIncentive(false);
    ShowRefreshDisplay(true);
    // A full timer makes the first attempt due at once; without force it keeps whatever time it
    // had gathered.
    if (force) m_InitalRefreshRequestTimer = m_TimeBetweenInitialRefreshRequests;
    m_RefreshQueued = true;
    auto& agent = Kelvane::GameServices::GameServices::Agent();
    // With no board of this name nothing is cleared or asked for, so the queued refresh works from
    // the players already registered.
    if (auto* board = agent.GetLeaderboardWithName(m_LeaderboardName)) {
        // Cleared before the request, so scores that arrive in answer to it are not wiped.
        if (auto* registry = SocialPlay::Manager()) registry->ClearGlobalPlayers(eSocialType::SOCIAL_NATIVE);
        board->ForceAllowRefresh();
        agent.GetLeaderboardScores(board);
    }
}

void cLeaderboardDisplay_GlobalNative::RefreshLeaderboard() {
    auto* registry = SocialPlay::Manager();
    if (!registry) {
        ResetLeaderboardItems();
        return;
    }
    SortPlayers(*registry);
    // An empty board still needs one row: 0 becomes 1, and a count of 1 is filled with the local
    // player alone.
    const std::int32_t count =
        std::max(1, registry->GetNumberOfGlobalNativeSocialPlayers(eSocialType::SOCIAL_NATIVE, m_bNeedToAddMeAtEnd));
    GrowPool(count);
    // Resetting after the pool has grown covers the new rows too; populating then switches on just
    // the rows it fills.
    ResetLeaderboardItems();
    PopulateLeaderboard(count);
    ShowGameCenterLoginIncentive(true);
    PositionLeaderboardItems();
    AfterRefresh();
}

void cLeaderboardDisplay_GlobalNative::PopulateLeaderboard(std::int32_t numDisplayItemsNeeded) {
    m_NumActiveItems = 0;
    auto* registry = SocialPlay::Manager();
    if (!registry) return;
    SocialPlayer* me = registry->Me();
    std::vector<cAvatarDisplay*> rows;
    std::int32_t i = 0;
    for (auto& [item, avatar] : m_LeaderboardItems) {
        const std::int32_t index = i++;
        // Pushed before any skip, null or not, so that rows[k] is the row at index k when the
        // shift below looks upwards.
        rows.push_back(avatar.get());
        if (!avatar || index >= numDisplayItemsNeeded) continue;
        if (numDisplayItemsNeeded == 1) {
            // A one-row board is the local player alone, with their own best, outside the count.
            avatar->SetVisible(true);
            avatar->ChangeSocialPlayer(me, eSocialType::SOCIAL_SELF, 1, m_DisplayType,
                                       m_GetMyHighscoreFromLeaderboardName, m_HistoryIndex);
            continue;
        }
        SocialPlayer* player = registry->GetPlayerAtIndexForGlobalSocialService(eSocialType::SOCIAL_NATIVE, index);
        if (!player) continue;
        if (player != me) {
            avatar->SetVisible(true);
            avatar->ChangeSocialPlayer(player, eSocialType::SOCIAL_NATIVE, index + 1, m_DisplayType, m_LeaderboardName,
                                       m_HistoryIndex);
            ++m_NumActiveItems;
            continue;
        }
        // Must come before the best is read below, as it writes the copied score into this board.
        // The player is non-null here and equals me, so me needs no check.
        if (!m_GetMyHighscoreFromLeaderboardName.empty())
            me->SetScoreFromExternalSource(me->GetHighscore(m_GetMyHighscoreFromLeaderboardName), m_LeaderboardName,
                                           0, 0, -1, true, false);
        const std::int32_t my = me->GetHighscore(m_LeaderboardName);
        // Rows above with a lower best move down one; the local player takes the last freed place.
        std::int32_t at = index;
        // Example: the local player is at index 3 with 500, below 900, 400 and 300. The 300 goes
        // to row 3 as rank 4, the 400 to row 2 as rank 3, and the player lands in row 1 as rank 2.
        // Equal scores stop the climb.
        while (at > 0 && rows[at - 1] && rows[at - 1]->m_SocialPlayer &&
               rows[at - 1]->m_SocialPlayer->GetHighscore(m_LeaderboardName) < my) {
            cAvatarDisplay* above = rows[at - 1];
            rows[at]->SetVisible(true);
            rows[at]->ChangeSocialPlayer(above->m_SocialPlayer, eSocialType::SOCIAL_NATIVE, at + 1, m_DisplayType,
                                         m_LeaderboardName, m_HistoryIndex);
            --at;
        }
        // A player who moved up is ranked by the new row; one who stayed shows the rank the
        // registry reports.
        const std::int32_t rank = at < index ? at + 1 : registry->GetMyGlobalRank(eSocialType::SOCIAL_NATIVE);
        rows[at]->SetVisible(true);
        rows[at]->ChangeSocialPlayer(me, eSocialType::SOCIAL_NATIVE, rank, m_DisplayType, m_LeaderboardName,
                                     m_HistoryIndex);
        ++m_NumActiveItems;
    }
}

}  // namespace Varnel::VNSocial
