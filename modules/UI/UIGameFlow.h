// What the pages and buttons ask of the game's flow and input, which the game owns: the end of each
// page transition, the timed transition page, the input blocker of the interface's events, the
// native screen size, the few state changes a button starts, and the actions of the button ids that
// move the game's own states, run and screens. The game installs its answers once,
// from a static initialiser; without them (or without the game's managers) each call does nothing
// and each question answers no.
#pragma once

#include <functional>

#include "modules/UI/cPage.h"
#include "platform/engine/Math.h"

class cButton;

class UIGameFlow {
public:
    struct Source {
        std::function<void(cPage::ePage)> pageTransitionInEnded;
        std::function<void(cPage::ePage)> pageTransitionOutEnded;
        // The game manager's transition timer runs.
        std::function<bool()> isTransitioning;
        // The blocker that keeps the interface's events off while the transition page is up.
        std::function<void(bool)> setEventSystemBlocked;
        std::function<void()> resetInput;
        std::function<void()> pauseButtonDown;
        std::function<void()> startTitleState;
        // The results' retry: not back from the capsule draw, and the run starts again.
        // The quality manager's native resolution, (0, 0) when unknown.
        std::function<engine::Vector2()> nativeResolution;
        // Performs the button's action when its id is one of the game's; false for any other id.
        std::function<bool(cButton&)> buttonAction;
    };
    // Returns true so that it can initialise a static.
    static bool SetSource(Source source);

    static void PageTransitionInEnded(cPage::ePage page);
    static void PageTransitionOutEnded(cPage::ePage page);
    static bool IsTransitioning();
    static void SetEventSystemBlocked(bool blocked);
    static void ResetInput();
    static void PauseButtonDown();
    static void StartTitleState();
    static engine::Vector2 NativeResolution();
    static bool ButtonAction(cButton& button);
};
