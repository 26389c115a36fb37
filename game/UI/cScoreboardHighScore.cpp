#include "game/UI/cScoreboardHighScore.h"

void cScoreboardHighScore::RefreshText() {}
