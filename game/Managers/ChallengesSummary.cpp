// Adds the current daily challenges to the headless run's summary ("challenges"): each slot's type,
// progress and target; an empty list while there are no challenges.
#include "framework/Runtime/Main.h"
#include "game/Managers/RunSummary.h"
#include "game/Managers/cDailyChallengeManager.h"

namespace {
const bool g_challengesField = RunSummary::Register("challenges", [] {
    auto list = nlohmann::ordered_json::array();
    const cDailyChallengeManager* challenges = Main::DailyChallengeManager.get();
    if (!challenges || !challenges->HasChallenges()) return list;
    for (int n = 1; n <= cDailyChallengeManager::kChallenges; ++n) {
        const std::int32_t target = challenges->GetChallengeQuantity(n);
        list.push_back({{"type", cDailyChallengeManager::ChallengeName(challenges->GetChallengeType(n))},
                        {"progress", target - challenges->GetChallengeProgressQuantityRemaining(n)},
                        {"target", target}});
    }
    return list;
});
}  // namespace
