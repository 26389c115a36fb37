// A page of the user interface, shown and hidden by its id through the page manager. The id
// vocabulary below names every screen of the game.
#pragma once

#include <cstdint>

#include "platform/engine/Component.h"

class cPage : public engine::Component {
public:
    enum class ePage : std::int32_t {
        NOT_SET = 0,
        CHARACTER_SELECT_SCREEN = 1,
        CHARACTER_WON_SCREEN = 2,
        CONTINUE_SCREEN = 3,
        CREDITS_SCREEN = 4,
        DISABLE_ADS_SCREEN = 5,
        FRAMERATE_OVERLAY_SCREEN = 6,
        FREE_GIFT_SCREEN = 7,
        UNUSED01_SCREEN = 8,
        GENERIC_CREDITS_SCREEN = 9,
        GENERIC_CURRENCY_SCREEN = 10,
        GENERIC_FULL_SCREEN_LAYOUT = 11,
        GENERIC_HUD_BOTTOM_LEFT_SCREEN = 12,
        GENERIC_HUD_BOTTOM_RIGHT_SCREEN = 13,
        GENERIC_ITEM_SCREEN = 14,
        GENERIC_LOCKER_SCREEN = 15,
        GENERIC_POPUP_SCREEN = 16,
        GENERIC_RESULTS_SCREEN = 17,
        GENERIC_SELECT_EQUIP_SCREEN = 18,
        GENERIC_SETTINGS_SCREEN = 19,
        GENERIC_TITLE_SCREEN = 20,
        GENERIC_TRANSITION_SCREEN = 21,
        LOCKER_SCREEN = 22,
        PURCHASE_IN_PROGRESS_SCREEN = 23,
        RATE_ME_SCREEN = 24,
        RESULTS_SCREEN = 25,
        SETTINGS_SCREEN = 26,
        TITLE_SCREEN = 27,
        TRANSITION_SCREEN = 28,
        VIDEO_LOADING_SCREEN = 29,
        ALLOW_NOTIFICATIONS_SCREEN = 30,
        GAMEPLAY_SCREEN = 31,
        GEM_SCREEN = 32,
        STARBAR_SCREEN = 33,
        DAILY_CHALLENGE_SCREEN = 34,
        PAUSE_SCREEN = 35,
        FREE_GEMS = 36,
        GEM_SHOP_SCREEN = 37,
        SET_UNLOCKED_SCREEN = 38,
        STADIUM_SELECT_SCREEN = 39,
        HIGH_SCORE_SCREEN = 40,
        NORMAL_LOSS_AVERSION_SCREEN = 41,
        PREMIUM_LOSS_AVERSION_SCREEN = 42,
        REMOVE_ADS_PURCHASE_SCREEN = 43,
        FTUE_POPUP_SCREEN = 44,
        SET_PURCHASE_SCREEN = 45,
        PREMIUM_GACHA_SCREEN = 46,
        TITLE_TUTORIAL_SCREEN = 47,
        SETTINGS_SCREEN_ANDROID = 48,
        DAILY_CHALLENGE_NOTIFICATION_SCREEN = 49,
        ON_FIRE_OVERLAY_SCREEN = 50,
        UNUSED02_SCREEN = 51,
        DEBUG_MENU_SCREEN = 52,
    };
};
