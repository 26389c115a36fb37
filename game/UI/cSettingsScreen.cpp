/*
 * Registers both settings pages and sets the haptic controls from device support and the saved
 * setting.
 */
#include "game/UI/cSettingsScreen.h"

#include "framework/Runtime/Main.h"
#include "game/UI/cSettingsScreenAndroid.h"
#include "haptics/Trembrel.h"
#include "modules/Save/cSaveDataComponent_Player.h"
#include "platform/engine/GameObject.h"

void cSettingsScreen::OnAwake() { Main::SettingsScreen = this; }

// Replaces the base registration rather than adding to it, so this page does not overwrite
// Main::SettingsScreen.
void cSettingsScreenAndroid::OnAwake() { Main::SettingsScreenAndroid = this; }

void cSettingsScreen::Refresh() {
    if (!Trembrel::Instance().m_bUseHapticFeedback) {
        if (m_HapticButton) m_HapticButton->SetActive(false);
        return;
    }
    // Without a player save, feedback counts as turned on and the marker stays hidden.
    const bool disabled = Main::SaveDataComponentPlayer && Main::SaveDataComponentPlayer->GetSaveData().GetPlayerSetting(
                                                               cSaveDataComponent_Player::PLAYER_HAS_HAPTIC_DISABLED);
    if (m_HapticDisabledHolder) m_HapticDisabledHolder->SetActive(disabled);
    if (m_HapticButton) m_HapticButton->SetActive(true);
}
