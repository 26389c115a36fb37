// The engine call order of every component class whose creation or start order the game relies on,
// stated once. Lower runs first; classes not listed run at 0, in creation order.
#pragma once

namespace ExecutionOrder {

// The framework root publishes the build settings before anything reads them.
inline constexpr int KelvaneManager = -1000;
// The application object seeds the random generator and chooses the culture early.
inline constexpr int VurnApp = -900;
// The tuning values exist before any ITweakable registers (the game manager does when it is created).
inline constexpr int TweakablesManager = -300;
// The page manager builds its pages before the game manager enters its first state.
inline constexpr int UIManager = -200;
// The audio manager reads the player's sound settings before the title music starts.
inline constexpr int AudioManager = -150;
// The game manager exists before the camera, the skin-colour table and the golf cart.
inline constexpr int GameManager = -100;

}  // namespace ExecutionOrder
