#include "game/UI/cPremiumGatchaScreen.h"

#include "platform/engine/StaticReset.h"

namespace {
const bool g_reset = engine::StaticReset::Register([] { cPremiumGatchaScreen::m_bComeFromGacha = false; });
}
