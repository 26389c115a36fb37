// The three quality levels, named where every module can see them; the game's quality manager
// decides which one is in force (UIGameValues::QualityLevel reads it).
#pragma once

#include <cstdint>

enum class eQualityLevel : std::int32_t { LOW = 0, MEDIUM = 1, HIGH = 2 };

// The level in force; HIGH (where the quality manager starts) while no manager answers.
eQualityLevel CurrentQualityLevel();
