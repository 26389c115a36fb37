// The run's tuning as set on the scene objects: the player's speed levels and curves, the
// difficulty settings and sequence, the on-fire rates, the running defenders' speeds and the
// tutorial script. Remote "tweakables" values replace some of these at run time.
#include "game/Gameplay/Character/cRunningBack.h"
#include "game/Managers/cObjectGenerationManager.h"
#include "game/Scenes/FieldData.h"
#include "platform/engine/AnimationCurve.h"

namespace {

using engine::AnimationCurve;
using engine::Keyframe;

// A quick start that eases into the top speed.
AnimationCurve AccelerationCurve() { return AnimationCurve({Keyframe{0, 0, 0, 2.f}, Keyframe{1, 1, 0.2f, 0}}); }

// Out to the widest point at half time, back in by the end, and exactly 0 from then on.
AnimationCurve SpinCurve() {
    return AnimationCurve({Keyframe{0, 0, 0, 4.f}, Keyframe{0.5f, 1, 0, 0}, Keyframe{1, 0, -4.f, 0}});
}

}  // namespace

void FillSpeedLevels(cRunningBack& player) {
    struct Level {
        float maxSpeed, timeToMax;
        int startDistance;
    };
    // The first level starts from a jog; each later one starts at the speed the one before reached.
    const Level levels[] = {{10, 3, 0}, {12, 4, 150}, {14, 4, 400}, {16, 5, 800}, {18, 5, 1400}, {20, 6, 2200}};
    player.m_RunningSpeedLevels.clear();
    for (const Level& l : levels) {
        cRunningBack::sSpeedLevel level;
        level.m_AccelerationCurve = AccelerationCurve();
        level.m_fMinSpeed = player.m_RunningSpeedLevels.empty() ? 4.f : 0.f;
        level.m_fMaxSpeed = l.maxSpeed;
        level.m_fTimeToMaxSpeed = l.timeToMax;
        level.m_nLevelStartDistance = l.startDistance;
        player.m_RunningSpeedLevels.push_back(level);
    }
    player.m_DefaultAccelerationCurve = AccelerationCurve();
    player.m_SpinCurve = SpinCurve();
}

void FillDifficulties(cObjectGenerationManager& generation) {
    using D = eDifficulties;
    struct Settings {
        D difficulty;
        int spawnChance, chargeChance, gap;
    };
    const Settings settings[] = {
        {D::TUTORIAL, 20, 1, 14}, {D::EASY, 28, 2, 11},     {D::MEDIUM, 36, 3, 9},
        {D::HARD, 46, 4, 7},      {D::VERY_HARD, 56, 5, 5}, {D::IMPOSSIBLE, 70, 7, 3},
    };
    generation.m_DifficultySettings.clear();
    for (const Settings& s : settings) {
        cObjectGenerationManager::sDifficultySettings entry;
        entry.m_Difficulty = s.difficulty;
        entry.m_nSetSpawnChance = s.spawnChance;
        entry.m_nChargeChance = s.chargeChance;
        entry.m_nSetSpawnCooldownUnits = s.gap;
        generation.m_DifficultySettings.push_back(std::move(entry));
    }
    generation.m_OnFireSpawnRateLevel.m_Difficulty = D::IMPOSSIBLE;
    generation.m_OnFireSpawnRateLevel.m_nSetSpawnChance = 85;
    generation.m_OnFireSpawnRateLevel.m_nChargeChance = 0;
    generation.m_OnFireSpawnRateLevel.m_nSetSpawnCooldownUnits = 2;

    generation.m_DifficultyLevels = {
        {D::EASY, 150}, {D::MEDIUM, 250}, {D::HARD, 400}, {D::VERY_HARD, 600}, {D::IMPOSSIBLE, 1000000},
    };
    // Speed, weight: most defenders stand, some jog towards the player.
    generation.m_DefenderSpeeds = {{0, 60}, {2, 25}, {4, 15}};
}

void FillTutorial(cObjectGenerationManager& generation) {
    using T = eFTUESets;
    // Pop-up numbers: 1 move right, 2 spin right, 3 move left, 4 spin left, 5 jump, 18 well done,
    // 20 how to play. A pop-up's marker stands 60 units ahead, one unit before the set after it.
    const cObjectGenerationManager::cFTUESet script[] = {
        {T::NONE, 0},         {T::POPUP, 20}, {T::NONE, 40},  {T::POPUP, 1}, {T::SET, 1}, {T::NONE, 30},
        {T::POPUP, 2},        {T::SET, 2},    {T::NONE, 30},  {T::POPUP, 3}, {T::SET, 3}, {T::NONE, 30},
        {T::POPUP, 4},        {T::SET, 4},    {T::NONE, 30},  {T::POPUP, 5}, {T::SET, 5}, {T::NONE, 30},
        {T::CHARGING_SET, 6}, {T::NONE, 45},  {T::POPUP, 18},
    };
    cObjectGenerationManager::cFTUERun run;
    run.m_FTUESets.assign(std::begin(script), std::end(script));
    generation.m_FTUERuns = {run};
}
