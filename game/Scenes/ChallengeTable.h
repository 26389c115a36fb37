// The daily challenges' table as the scene sets it: three tutorial rows, then three first-day rows,
// then a row for every type that counts, each reachable in one to five runs. The remote value
// "dailyChallenges" replaces and appends rows by index.
#pragma once

#include <vector>

#include "game/Managers/cDailyChallengeManager.h"

namespace ChallengeTable {

std::vector<cDailyChallengeManager::sDailyChallenge> Rows();

}  // namespace ChallengeTable
