// The summary's "social": how many people the registry knows, the social network's login state,
// whether the game services are signed in, and the bests on board "Main" (the player's own and the
// friends', highest first). Scores only: no names or ids leave through the summary.
#include <algorithm>
#include <functional>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/GameServices/GameServices.h"
#include "framework/Runtime/Main.h"
#include "framework/SocialPlay/SocialPlay.h"
#include "framework/SocialPlay/SocialPlayer.h"
#include "game/Managers/RunSummary.h"
#include "modules/Social/cFacebookManager.h"

namespace {

constexpr const char* kBoard = "Main";

const char* NetworkState() {
    const cFacebookManager* manager = Main::FacebookManager.get();
    if (manager && manager->IsLoggingIn()) return "logging_in";
    return manager && cFacebookManager::IsLoggedIn() ? "logged_in" : "logged_out";
}

const bool g_social = RunSummary::Register("social", [] {
    using Kelvane::SocialPlay::SocialPlay;
    const auto* registry = SocialPlay::Manager();
    std::vector<int> friends;
    int mine = 0;
    if (registry) {
        for (int i = 0; i < registry->GetNumberOfSocialPlayers(); ++i) {
            const auto* player = registry->GetPlayerAtIndex(i);
            if (player == registry->Me())
                mine = player->GetHighscore(kBoard);
            else
                friends.push_back(player->GetHighscore(kBoard));
        }
    }
    std::sort(friends.begin(), friends.end(), std::greater<>());
    nlohmann::ordered_json social;
    social["players"] = registry ? registry->GetNumberOfSocialPlayers() : 0;
    social["network"] = NetworkState();
    social["game_services"] = Kelvane::GameServices::GameServices::Agent().IsLoggedIn();
    social["my_best"] = mine;
    social["friends_best"] = friends;
    return social;
});

}  // namespace
