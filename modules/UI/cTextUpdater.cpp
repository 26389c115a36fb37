/*
 * Writes the text that belongs to the component's type into the label on the same object. Awake
 * finds the label and may register the component with the page manager, and Start fetches the
 * player's save data and fills the label for the first time. RefreshText can be called again
 * whenever a value may have changed, and reads the current values each time.
 */
#include "modules/UI/cTextUpdater.h"

#include "framework/Runtime/Main.h"
#include "localisation/ScriptLocalization.h"
#include "modules/Helpers/RunProgress.h"
#include "modules/Save/cSaveDataComponent_Player.h"
#include "modules/UI/UIGameValues.h"
#include "modules/UI/cUIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Label.h"
#include "platform/engine/Log.h"

void cTextUpdater::Awake() {
    m_Text = gameObject().GetComponent<engine::Label>();
    if (m_TextType == eText::NOT_SET) {
        engine::Log::Error("Text type not set!" + gameObject().name(), &gameObject());
        // Without a type there is no key to register under.
        return;
    }
    if (m_bAccesFromManager && Main::UIManager) Main::UIManager->RegisterText(m_TextType, this);
}

void cTextUpdater::Start() {
    // Must come before RefreshText, which does nothing without the save data.
    m_PlayerSaveData = Main::SaveDataComponentPlayer;
    SetEnabled(m_bUpdateEnabled);
    RefreshText();
}

void cTextUpdater::SetText(const std::string& text) {
    if (m_Text) m_Text->SetText(text);
}

void cTextUpdater::SetNumberText(const std::string& text, std::int32_t number) {
    m_Buffer.Set(text);
    // Every "{0}" in the text becomes the number, so the bare pattern "{0}" with 250 shows "250";
    // a text without the mark is shown as it is.
    m_Buffer.Replace("{0}", std::to_string(number));
    SetText(m_Buffer.ToString());
}

void cTextUpdater::RefreshText() {
    if (!m_Text || !m_PlayerSaveData) return;
    using Player = cSaveDataComponent_Player;
    const auto& player = m_PlayerSaveData->GetSaveData();
    const auto onOff = [&](int setting) {
        // The settings store that a sound is disabled, so a set value reads as Off.
        SetText(player.GetPlayerSetting(setting) ? ScriptLocalization::UI_General::Off()
                                                 : ScriptLocalization::UI_General::On());
    };
    switch (m_TextType) {
        case eText::SETTINGS_MUSIC: onOff(Player::PLAYER_HAS_DISBLED_AUDIO); break;
        case eText::SETTINGS_SFX: onOff(Player::PLAYER_HAS_DISBLED_SFX); break;
        case eText::CURRENT_SCORE: SetText("CURRENT_SCORE - NO LONGER USED"); break;
        case eText::CURRENT_DISTANCE: SetNumberText("{0}", RunProgress::TotalDistance()); break;
        case eText::RATE_ME_REWARD_AMOUNT: SetNumberText("{0}", UIGameValues::RateMeRewardAmount()); break;
        case eText::FREE_GEMS_AMOUNT:
            SetNumberText(ScriptLocalization::UI_FreeGemsPopup::FreeGemsDescription(),
                          UIGameValues::FreeGemsVideoReward());
            break;
        case eText::DISABLE_ADS_TIME: {
            // A placement that quotes no reward still offers one unit of advert-free time.
            const std::int32_t hours = UIGameValues::DisableAdsVideoReward();
            SetNumberText(ScriptLocalization::UI_Adverts::DisableAdsDescription(), hours == 0 ? 1 : hours);
            break;
        }
        case eText::RESULTS_HIGHSCORE:
            SetNumberText(ScriptLocalization::UI_ResultsScreen::Highscore(), UIGameValues::LastHighscore());
            break;
        // Types without a case keep the text the label already has.
        default: break;
    }
}
