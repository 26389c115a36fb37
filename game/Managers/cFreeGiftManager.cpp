#include "game/Managers/cFreeGiftManager.h"

#include "framework/Runtime/Main.h"

void cFreeGiftManager::Awake() { Main::FreeGiftManager = this; }
