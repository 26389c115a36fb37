// Tells the modules how far the run in progress has gone: the game manager's run data, while the
// game manager lives.
#include "framework/Runtime/Main.h"
#include "game/Gameplay/cRunData.h"
#include "game/Managers/cGameManager.h"
#include "modules/Helpers/RunProgress.h"

namespace {
const bool g_registered = RunProgress::SetTotalDistanceSource([]() -> std::int32_t {
    const cGameManager* game = Main::GameManager.get();
    return game != nullptr && game->m_RunData ? game->m_RunData->m_nRunTotalDistance : 0;
});
}  // namespace
