// The engine call order of the modules' component classes whose creation or start order others rely
// on. Lower runs first; game/ExecutionOrder.h checks how these fit with the other layers' orders.
#pragma once

namespace ExecutionOrder {

// The application object seeds the random generator and chooses the culture early.
inline constexpr int VurnApp = -900;
// The advert library's data set is read once the remote-data manager has registered its sets.
inline constexpr int RemoteAdFrameworkData = -780;
// The save-data manager loads every save (the store save among them) in its Start, before any
// component reads one in its own: the sound settings, the first title's prompt, the roster.
inline constexpr int SaveDataManager = -850;
// The page manager builds its pages before the game manager enters its first state.
inline constexpr int UIManager = -200;
// The audio manager reads the player's sound settings before the title music starts.
inline constexpr int AudioManager = -150;
// The store registers the catalogue when it is created, before the roster re-registers the
// characters paid with gems or videos.
inline constexpr int VurnStore = -140;
// The store's categories connect and tell their opening unlocks after the roster is set up.
inline constexpr int VurnStoreManager = 120;

}  // namespace ExecutionOrder
