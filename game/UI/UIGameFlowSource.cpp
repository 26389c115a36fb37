// Answers the interface's questions to the game: the game manager's page hooks, transition timer,
// pause and title state, the input manager's blocker and reset, and the quality manager's native
// resolution, each while its manager lives, and the game's half of the buttons' actions.
#include "framework/Runtime/Main.h"
#include "game/Managers/cGameManager.h"
#include "game/Managers/cInputManager.h"
#include "game/Managers/cQualityManager.h"
#include "game/UI/cButtonGameActions.h"
#include "modules/UI/UIGameFlow.h"

namespace {
const bool g_registered = UIGameFlow::SetSource({
    .pageTransitionInEnded =
        [](cPage::ePage page) {
            if (Main::GameManager) Main::GameManager->PageTransitionInEnded(page);
        },
    .pageTransitionOutEnded =
        [](cPage::ePage page) {
            if (Main::GameManager) Main::GameManager->PageTransitionOutEnded(page);
        },
    .isTransitioning = [] { return Main::GameManager && Main::GameManager->IsTransitioning(); },
    .setEventSystemBlocked =
        [](bool blocked) {
            if (Main::InputManager)
                Main::InputManager->SetInputBlockerActive(cInputManager::InputBlocker::GameEventSystem, blocked);
        },
    .resetInput =
        [] {
            if (Main::InputManager) Main::InputManager->ResetInput();
        },
    .pauseButtonDown =
        [] {
            if (Main::GameManager) Main::GameManager->PauseButtonDown();
        },
    .startTitleState =
        [] {
            if (Main::GameManager) Main::GameManager->StartState(cGameManager::eState::TITLE_SCREEN);
        },
    .nativeResolution = []() -> engine::Vector2 {
        return Main::QualityManager ? Main::QualityManager->m_NativeResolution : engine::Vector2{0, 0};
    },
    .buttonAction = &cButtonGameActions::Perform,
});
}  // namespace
