#include "game/UI/cGemDisplay.h"

void cGemDisplay::GemStoreActive(bool /*active*/) {}
