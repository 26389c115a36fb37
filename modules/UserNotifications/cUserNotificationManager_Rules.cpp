// The notification rules: which definitions suit the player's social situation, asked of the
// social-player registry. Without a registry only the rules a player with no login passes hold.
#include "framework/SocialPlay/SocialPlay.h"
#include "framework/SocialPlay/SocialPlayer.h"
#include "modules/UserNotifications/cUserNotificationManager.h"

using Kelvane::SocialPlay::AbstractSocialPlayManager;
using Kelvane::SocialPlay::eSocialType;
using Kelvane::SocialPlay::SocialPlayer;

namespace {

constexpr eSocialType kFacebook = eSocialType::SOCIAL_FACEBOOK;
constexpr eSocialType kGameServices = eSocialType::SOCIAL_NATIVE;

// A null player counts as being on neither service, so the leaderboard rules can pass a registry
// slot straight in and dereference it only after this returns true.
bool OnOutsideService(const SocialPlayer* player) {
    return player && (player->IsConnectedToSocialService(kFacebook) || player->IsConnectedToSocialService(kGameServices));
}

// Facebook's first name first, else the game services'.
std::string OutsideFirstName(const SocialPlayer& player) {
    // The fallback does not check the game-services login, so callers first make sure the player
    // is on an outside service.
    if (player.IsConnectedToSocialService(kFacebook)) return player.GetPlayerData(kFacebook).FirstName;
    return player.GetPlayerData(kGameServices).FirstName;
}

}  // namespace

// Tells whether one rule holds and, for rules that involve a person, also fills in the name the
// text will show. A name is written only just before returning true, so a failed rule leaves names
// untouched. When several rules of a definition set the same name, the last one wins.
bool cUserNotificationManager::PassRule(eNotificationRule rule, const std::string& leaderboardName,
                                        NotificationTextSubstitutions& names) {
    using R = eNotificationRule;
    AbstractSocialPlayManager* registry = Kelvane::SocialPlay::SocialPlay::Manager();
    // Without an own player the leaderboard is not consulted and no name is filled in.
    if (!registry || !registry->Me())
        return rule == R::REQUIRE_NO_FACEBOOK_LOGIN || rule == R::REQUIRE_NO_SOCIAL_LOGIN ||
               rule == R::REQUIRE_NO_FRIENDS_AT_ALL_IN_ANY_SERVICE || rule == R::REQUIRE_COMPLETE_LEVELS;
    const SocialPlayer& me = *registry->Me();
    // The mode may be null for an unknown leaderboard. The login rules ignore it, but sorted()
    // dereferences it, so each case that sorts has to test mode first.
    const auto* mode = registry->GetLeaderboardMode(leaderboardName);
    const auto sorted = [&] {
        registry->SortListByScore(mode->m_LeaderboardName, 0, AbstractSocialPlayManager::eEqualResult::ME_FIRST);
    };
    switch (rule) {
        case R::REQUIRE_NO_FACEBOOK_LOGIN: return !me.IsConnectedToSocialService(kFacebook);
        case R::REQUIRE_FACEBOOK_LOGIN:
            if (!me.IsConnectedToSocialService(kFacebook)) return false;
            names.PlayerName = me.GetPlayerData(kFacebook).FirstName;
            return true;
        case R::REQUIRE_ANY_SOCIAL_LOGIN:
            // One service still counts as not logged in; login starts at the second.
            // REQUIRE_NO_SOCIAL_LOGIN is the exact opposite, so one of the two holds for any
            // count.
            if (me.GetNumberOfSocialServices() < 2) return false;
            names.PlayerName = OutsideFirstName(me);
            return true;
        case R::REQUIRE_NO_SOCIAL_LOGIN: return me.GetNumberOfSocialServices() < 2;
        case R::REQUIRE_WEEKLY_TOURNAMENT: return mode && mode->m_IsWeeklyTournament;
        case R::REQUIRE_NO_FRIENDS_ON_FACEBOOK:
            // The count includes the player: 1 means no friends, 2 means one friend. A count of 0
            // passes neither this rule nor the next.
            return mode && registry->GetNumberOfSocialPlayersForSocialService(kFacebook) == 1;
        case R::REQUIRE_AT_LEAST_1_FACEBOOK_FRIEND:
            return mode && registry->GetNumberOfSocialPlayersForSocialService(kFacebook) > 1;
        // The negation makes a missing leaderboard pass as having no friends, whereas the Facebook
        // rule above fails without one.
        case R::REQUIRE_NO_FRIENDS_AT_ALL_IN_ANY_SERVICE: return !(mode && registry->GetNumberOfSocialPlayers() > 1);
        case R::REQUIRE_AT_LEAST_1_FRIEND_ON_ANY_SERVICE: return mode && registry->GetNumberOfSocialPlayers() > 1;
        case R::REQUIRE_TOP_OF_FACEBOOK_LEADERBOARD: {
            if (!mode) return false;
            // The index reads below rely on the order this sort leaves, with ties asked to put the
            // player first.
            sorted();
            if (registry->GetNumberOfSocialPlayersForSocialService(kFacebook) <= 1) return false;
            // Players are compared by address, so the registry has to list the same object that
            // Me() returns.
            if (registry->GetPlayerAtIndexForSocialService(kFacebook, 0) != &me) return false;
            const SocialPlayer* second = registry->GetPlayerAtIndexForSocialService(kFacebook, 1);
            if (!second) return false;
            names.FriendName = second->GetPlayerData(kFacebook).FirstName;
            return true;
        }
        case R::REQUIRE_NOT_TOP_OF_FACEBOOK_LEADERBOARD: {
            if (!mode) return false;
            sorted();
            const SocialPlayer* first = registry->GetPlayerAtIndexForSocialService(kFacebook, 0);
            // A player alone on the list is first and fails here, so with no rival neither the top
            // nor the not-top rule passes.
            if (!first || first == &me) return false;
            names.FriendName = first->GetPlayerData(kFacebook).FirstName;
            return true;
        }
        case R::REQUIRE_TOP_OF_LEADERBOARD: {
            if (!mode) return false;
            sorted();
            if (registry->GetNumberOfSocialPlayers() <= 1 || registry->GetPlayerAtIndex(0) != &me) return false;
            const SocialPlayer* second = registry->GetPlayerAtIndex(1);
            // The runner-up may be on neither outside service and then has no first name to show,
            // so the rule fails instead of producing a text without a friend.
            if (!OnOutsideService(second)) return false;
            names.FriendName = OutsideFirstName(*second);
            return true;
        }
        case R::REQUIRE_NOT_TOP_OF_LEADERBOARD: {
            if (!mode) return false;
            sorted();
            const SocialPlayer* first = registry->GetPlayerAtIndex(0);
            if (!first || first == &me || !OnOutsideService(first)) return false;
            names.FriendName = OutsideFirstName(*first);
            return true;
        }
        case R::REQUIRE_COMPLETE_LEVELS: return true;
    }
    return false;
}
