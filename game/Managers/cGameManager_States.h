// The game states, in the one list from which the enum and the names in logs and the run summary
// are expanded. Values are fixed; NONE is no state: the empty transition target, and "no follow-on
// state" for callers.
#pragma once

// clang-format off
#define CGAMEMANAGER_STATES(X) \
    X(LOADING, 0) \
    X(CHARACTER_SELECT_DISPLAY, 1) \
    X(RATE_ME_SCREEN, 2) \
    X(ALLOW_NOTIFICATIONS_SCREEN, 3) \
    X(SHOWING_ADS, 4) \
    X(ADS_SHOW_INTERSTITIAL_THEN_CARRY_ON, 5) \
    X(ADS_FOLLOW_ON_STATE, 6) \
    X(TRANSITION, 7) \
    X(FREE_GIFT_ENTER, 8) \
    X(TITLE_SCREEN, 9) \
    X(LEVEL_STARTING, 10) \
    X(PLAYING, 11) \
    X(DYING, 12) \
    X(LEVEL_COMPLETE, 13) \
    X(LEVEL_RETRY, 14) \
    X(CONTINUE_SCREEN, 15) \
    X(CONTINUE_RUN, 16) \
    X(LOCKER_SCREEN, 17) \
    X(DAILY_CHALLENGE_CONTINUE, 18) \
    X(STADIUM_SELECT_DISPLAY, 19) \
    X(SHOW_ADS_ON_RETRY, 20) \
    X(SHOW_ADS_ON_RETRY_COMPLETE, 21) \
    X(FREE_GIFT_LEAVE, 22) \
    X(NONE, 23)
// clang-format on
