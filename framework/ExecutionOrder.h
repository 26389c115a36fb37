// The engine call order of the framework's component classes whose start order others rely on.
// Lower runs first; classes not listed run at 0, in creation order. game/ExecutionOrder.h checks how
// these fit with the other layers' orders.
#pragma once

namespace ExecutionOrder {

// The framework root publishes the build settings before anything reads them.
inline constexpr int KelvaneManager = -1000;
// The remote-data manager registers and loads its data sets in its Start, before the components
// that read a set at their own start (the tuning values, the analytics helper).
inline constexpr int RemoteDataManager = -800;
inline constexpr int GameAnalyticsHelper = -790;
// The consent hub signals once and never replays it, so it starts after every other start of its
// frame: the advert bridge, the analytics manager and the social-network start-up register first.
inline constexpr int PrivacyHelper = 30000;

}  // namespace ExecutionOrder
