// Feeds arbitrary bytes to the daily challenges as the remote value "dailyChallenges", over a table
// of a few rows: whatever the rows, the table keeps only challenges that count with a target of at
// least 1, its count follows its size, and a redraw then ends with three rows of the table.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/Managers/cDailyChallengeManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace {

using T = cDailyChallengeManager::eChallengeTypes;

cDailyChallengeManager& Manager() {
    static engine::World* world = [] {
        engine::Log::SetPrintLevel(engine::Log::Level::Silent);
        return new engine::World();
    }();
    static cDailyChallengeManager& manager =
        engine::GameObject::Create("DailyChallengeManager").AddComponent<cDailyChallengeManager>();
    (void)world;
    manager.m_DailyChallenges = {{T::PLAY_RUN, 2, true, false},
                                 {T::DISTANCE, 200, true, false},
                                 {T::GEMS_TOTAL, 15, true, false},
                                 {T::OPEN_CHAR_SELECT, 1, false, true},
                                 {T::SMASH, 3, false, false}};
    manager.m_nDailyChallengeCount = 5;
    return manager;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    cDailyChallengeManager& manager = Manager();
    manager.ApplyRemoteChallenges(std::string(reinterpret_cast<const char*>(data), size));
    if (manager.m_nDailyChallengeCount != static_cast<std::int32_t>(manager.m_DailyChallenges.size())) std::abort();
    for (const auto& row : manager.m_DailyChallenges)
        if (row.m_Quantity < 1 ||
            cDailyChallengeManager::Counting(row.m_ChallengeType) == cDailyChallengeManager::eCounting::NEVER)
            std::abort();
    manager.RefreshDailyChallenges();
    for (const Point3& challenge : manager.m_CurrentDailyChallenges)
        if (challenge.x < 0 || challenge.x >= manager.m_nDailyChallengeCount) std::abort();
    return 0;
}
