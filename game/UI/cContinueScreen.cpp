#include "game/UI/cContinueScreen.h"

void cContinueScreen::TappedScreen() {}
