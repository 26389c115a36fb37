/*
 * Turns an object kind into its enumerator's name, returned as a string literal that callers need
 * not free.
 */
#include "game/Managers/eObjectTypes.h"

const char* ToString(eObjectTypes type) {
    switch (type) {
        case eObjectTypes::NONE: return "NONE";
        case eObjectTypes::DEFENDER: return "DEFENDER";
        case eObjectTypes::STAR: return "STAR";
        case eObjectTypes::GEM: return "GEM";
        case eObjectTypes::FIELD: return "FIELD";
        case eObjectTypes::CHARGER: return "CHARGER";
        case eObjectTypes::HIGHSCORE_MARKER: return "HIGHSCORE_MARKER";
        case eObjectTypes::FTUE_POPUP_TRIGGERS: return "FTUE_POPUP_TRIGGERS";
        case eObjectTypes::TRAINING_DUMMY: return "TRAINING_DUMMY";
        case eObjectTypes::COUNT: return "COUNT";
        case eObjectTypes::GK_LOGO: return "GK_LOGO";
        case eObjectTypes::GOLF_CART: return "GOLF_CART";
    }
    // Reached by a number without an enumerator, such as 12. Leaving out a default case lets
    // compilers warn about a kind missing above.
    return "UNKNOWN";
}
