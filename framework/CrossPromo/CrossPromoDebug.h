// Stand-in: the cross-promotion log writer as the video player and its locations call it: one
// information line to the engine's log, tagged as the game's other log helpers tag theirs.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Log.h"

class CrossPromoDebug {
public:
    static void Log(std::string_view message) { engine::Log::Info("$!$CrossPromo$!$" + std::string(message)); }
};
