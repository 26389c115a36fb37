// The engine call order of every component class whose creation or start order the game relies on,
// stated once. Lower runs first; classes not listed run at 0, in creation order.
#pragma once

namespace ExecutionOrder {

// The framework root publishes the build settings before anything reads them.
inline constexpr int KelvaneManager = -1000;
// The application object seeds the random generator and chooses the culture early.
inline constexpr int VurnApp = -900;
// The save-data manager loads every save in its Start, before any component reads one in its own.
inline constexpr int SaveDataManager = -850;
// The remote-data manager registers and loads its data sets in its Start, before the components
// that read a set at their own start (the tuning values, the analytics helper).
inline constexpr int RemoteDataManager = -800;
inline constexpr int GameAnalyticsHelper = -790;
// The tuning values exist before any ITweakable registers (the game manager does when it is created).
inline constexpr int TweakablesManager = -300;
// The page manager builds its pages before the game manager enters its first state.
inline constexpr int UIManager = -200;
// The audio manager reads the player's sound settings before the title music starts.
inline constexpr int AudioManager = -150;
// The game manager exists before the camera, the skin-colour table and the golf cart.
inline constexpr int GameManager = -100;
// The skin-colour table and the golf cart register with the game manager when they are created.
inline constexpr int SkinColours = -90;
inline constexpr int GolfCart = -80;
// After the save-data manager's start: the stadium manager then builds
// the selected stadium, and the roster is set up before the store's categories connect and tell
// their opening unlocks.
inline constexpr int StadiumManager = 100;
inline constexpr int CharacterManager = 110;
inline constexpr int VurnStoreManager = 120;

}  // namespace ExecutionOrder
