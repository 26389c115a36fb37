// The engine call order of every component class whose creation or start order the game relies on,
// stated once. Lower runs first; classes not listed run at 0, in creation order.
#pragma once

namespace ExecutionOrder {

// The framework root publishes the build settings before anything reads them.
inline constexpr int KelvaneManager = -1000;
// The application object seeds the random generator and chooses the culture early.
inline constexpr int VurnApp = -900;

}  // namespace ExecutionOrder
