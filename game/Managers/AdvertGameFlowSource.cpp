// Answers the advert manager's questions to the game: whether adverts may be shown, from the game
// manager, and the input manager's blocker of adverts, each while its manager lives.
#include "framework/Runtime/Main.h"
#include "game/Managers/cGameManager.h"
#include "game/Managers/cInputManager.h"
#include "modules/AdFramework/AdvertGameFlow.h"

namespace {
const bool g_registered = AdvertGameFlow::SetSource({
    .shouldShowAdverts = [] { return Main::GameManager && Main::GameManager->ShouldShowAdverts(); },
    .blockInputForAdvert =
        [] {
            if (Main::InputManager)
                Main::InputManager->SetInputBlockerActive(cInputManager::InputBlocker::AdFramework, true);
        },
});
}  // namespace
