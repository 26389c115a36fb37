// A label that fills itself: by its text type it shows a setting's on/off word, the run's distance,
// a reward amount or the high score, refreshed every frame while enabled, when it starts, when its
// page shows it, or on request.
#pragma once

#include <cstdint>
#include <string>

#include "modules/UI/cSpeedString.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Label;
}
class cSaveDataComponent_Player;

class cTextUpdater : public engine::Component {
public:
    enum class eText : std::int32_t {
        NOT_SET = 0,
        SETTINGS_MUSIC = 1,
        SETTINGS_REPLAYKIT = 2,
        SETTINGS_SFX = 3,
        CURRENT_SCORE = 4,
        CURRENT_MULTIPLIER = 5,
        CURRENT_DISTANCE = 6,
        RATE_ME_REWARD_AMOUNT = 7,
        FREE_GEMS_AMOUNT = 8,
        DISABLE_ADS_TIME = 9,
        RESULTS_HIGHSCORE = 10,
        COUNT = 11,
    };

    eText m_TextType = eText::NOT_SET;
    engine::Ref<engine::Label> m_Text;
    engine::Ref<cSaveDataComponent_Player> m_PlayerSaveData;
    // Refresh every frame.
    bool m_bUpdateEnabled = true;
    // Reachable through the page manager under its text type.
    bool m_bAccesFromManager = false;
    // Its page refreshes it on every show.
    bool m_bRefreshOnPageTransition = false;

    // Takes the label and, when marked for it, registers with the page manager; a type left unset is
    // logged and registers nowhere.
    void Awake() override;
    // Takes the player save, enables itself by m_bUpdateEnabled and refreshes once.
    void Start() override;
    void Update() override { RefreshText(); }

    void SetText(const std::string& text);
    // Nothing while the label or the player save is missing; types without a rule keep their text.
    void RefreshText();

private:
    // The text with its "{0}" replaced by the number.
    void SetNumberText(const std::string& text, std::int32_t number);

    cSpeedString m_Buffer{64};
};
