/*
 * Converts the game's level number directly, so the enum's values must match it.
 */
#include "modules/Helpers/eQualityLevel.h"

#include "modules/UI/UIGameValues.h"

eQualityLevel CurrentQualityLevel() {
    const auto level = UIGameValues::QualityLevel();
    return level ? static_cast<eQualityLevel>(*level) : eQualityLevel::HIGH;
}
