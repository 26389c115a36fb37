#include "game/Managers/cLockerManager.h"

#include "framework/Runtime/Main.h"
#include "platform/engine/Log.h"

void cLockerManager::Awake() { Main::LockerManager = this; }

void cLockerManager::AttemptToWatchVideo() { engine::Log::Info("cLockerManager: no video available for another locker"); }
