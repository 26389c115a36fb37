// Shared game data and helpers: preference key names, setting a render layer on an object tree, and
// number and time formatting into one shared character buffer (main thread only).
#pragma once

#include <string>

#include "modules/UI/cSpeedString.h"

namespace engine {
class Label;
class Transform;
}  // namespace engine

class cGlobalData {
public:
    static constexpr const char* PREF_KEY_QUALITY_LEVEL = "prefs_key_quality_level";
    static constexpr const char* PREFS_KEY_RUNS_PER_SESSION = "prefs_key_runs_per_session";
    static constexpr const char* PREFS_BOARD_STORE_SCROLL = "prefs_board_store_scroll";
    static constexpr const char* PREFS_FREE_GEMS_POPUP_SEEN = "prefs_free_gems_popup_seen";

    // The engine's render layer named "UI", looked up once.
    static int Layer_UI();

    // The object's layer, then each child's in child order, depth first.
    static void SetLayerRecursively(engine::Transform* objectTransform, int newLayer);

    // Clears the buffer and writes the number grouped with the chosen culture's separator (1,234,567).
    static void FormatNumber(int number, cSpeedString& speedString);
    static void SetFormattedNumber(cSpeedString& speedString, int number) { FormatNumber(number, speedString); }
    // Formats into the shared buffer and shows it on the label (a missing label is left alone).
    static void SetFormattedNumber(engine::Label* textObject, int number);

    // Writes the time, rounded up to whole seconds, into the shared buffer: hh:mm:ss from an hour
    // on (whatever bIncludeHours says), else mm:ss, with "00:" in front when bIncludeHours.
    static void FormatTime(float seconds, bool bIncludeHours);
    static std::string GetFormattedTime(float seconds, bool bIncludeHours);
    static void SetFormattedTime(engine::Label* textObject, float seconds, bool bIncludeHours);

    // The shared buffer the formatters fill.
    static cSpeedString& SpeedString() { return m_SpeedString; }

private:
    static inline cSpeedString m_SpeedString{64};
};
