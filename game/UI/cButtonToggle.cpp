/*
 * Mirrors one stored player setting in a pair of sprites, drawn when the component is enabled and
 * again after a click on the button of the same object.
 */
#include "game/UI/cButtonToggle.h"

#include "framework/Runtime/Main.h"
#include "modules/Save/cSaveDataComponent_Player.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"

void cButtonToggle::Start() {
    if (auto* button = gameObject().GetComponent<engine::Button>())
        m_Click = button->onClick.Connect([this] { Refresh(); });
}

void cButtonToggle::Refresh() {
    using Player = cSaveDataComponent_Player;
    int setting;
    // A button type without a setting here leaves both sprites as they are.
    switch (m_ButtonType) {
        case cButton::eButton::TOGGLE_REPLAY_KIT: setting = Player::PLAYER_HAS_ENABLED_REPLAYKIT; break;
        case cButton::eButton::TOGGLE_MUSIC: setting = Player::PLAYER_HAS_DISBLED_AUDIO; break;
        case cButton::eButton::TOGGLE_SFX: setting = Player::PLAYER_HAS_DISBLED_SFX; break;
        default: return;
    }
    const Player* player = Main::SaveDataComponentPlayer.get();
    // Without a save component the sprites keep their present look.
    if (!player) return;
    const bool on = player->GetSaveData().GetPlayerSetting(setting);
    if (m_ToggleOnSprite) m_ToggleOnSprite->SetActive(on);
    if (m_ToggleOffSprite) m_ToggleOffSprite->SetActive(!on);
}
