/*
 * Lays field tiles and fills them ahead of the player with sets of defenders and pickups, all
 * taken from object pools. Start builds the weighted bags and the difficulty lookup, and
 * EnableGeneration prepares a run. TrySpawnSet then does the work for a position z: it recycles
 * what lies behind, advances difficulty and cooldowns, and may spawn a charging set, a regular set
 * or a single pickup. Spawned objects wait in a queue in spawn order, which despawning and
 * resetting empty from the front. Update moves the defenders and runs down the pickup timers.
 */
#include "game/Managers/cObjectGenerationManager.h"

#include <algorithm>
#include <cmath>

#include "framework/RemoteData/cRemoteData.h"
#include "framework/RemoteData/cRemoteDataManager.h"
#include "framework/Runtime/Main.h"
#include "game/Gameplay/Character/cRunningBack.h"
#include "game/Gameplay/Misc/cDefender.h"
#include "game/Gameplay/Misc/cGolfCart.h"
#include "game/Gameplay/cRunData.h"
#include "game/Managers/TweakablesText.h"
#include "game/Managers/cGameManager.h"
#include "game/Managers/cObjectPooling.h"
#include "game/Managers/cTweakablesManager.h"
#include "modules/Save/cSaveDataComponent_Player.h"
#include "modules/Save/cSaveDataComponent_Stats.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

using Kelvane::RemoteData::cRemoteData;
using Kelvane::RemoteData::cRemoteDataManager;

namespace {

constexpr std::int32_t kDespawnUnitsBehind = 10;
constexpr std::int32_t kFieldUnitsBehind = 25;
// The on-fire rates end once the look-ahead has shrunk to the spawn distance less this margin:
// with a spawn distance of 40, at 25 or below.
constexpr std::int32_t kOnFireLookAheadMargin = 15;
constexpr std::int32_t kOnFireCooldownUnits = 35;

void FillChanceBag(cShuffleBag<bool>& bag, std::int32_t chance) {
    bag.Clear();
    // The chance is a percentage from 0 to 100: 30 adds 30 true and 70 false entries. A value
    // outside that range would make one of the counts negative.
    bag.Add(true, chance);
    bag.Add(false, 100 - chance);
}

void Place(engine::GameObject& object, engine::Vector3 localPosition) {
    object.transform().localPosition = localPosition;
}

}  // namespace

void cObjectGenerationManager::sDifficultySettings::BuildBags() {
    FillChanceBag(m_SetSpawnShuffleBag, m_nSetSpawnChance);
    FillChanceBag(m_ChargeChanceShuffleBag, m_nChargeChance);
}

void cObjectGenerationManager::Awake() {
    Main::ObjectGenerationManager = this;
    m_TweakablesManager = Main::TweakablesManager;
}

void cObjectGenerationManager::Start() {
    m_ObjectPooling = Main::ObjectPooling;
    BuildSetBags();
    // The bags must be built before the lookup below is filled, because the lookup holds copies
    // and spawning draws from those copies. A later change to m_DifficultySettings alone does not
    // reach the spawning code.
    for (sDifficultySettings& settings : m_DifficultySettings) settings.BuildBags();
    m_OnFireSpawnRateLevel.BuildBags();
    BuildDefenderSpeedBag();
    // Without any levels this is -1, which keeps TrySpawnSet from ever advancing the difficulty.
    m_nFinalDifficultyLevelIndex = static_cast<std::int32_t>(m_DifficultyLevels.size()) - 1;
    m_DifficultySettingLookup.clear();
    for (const sDifficultySettings& settings : m_DifficultySettings)
        m_DifficultySettingLookup[settings.m_Difficulty] = settings;
    TrySpawnField(0);
    if (Main::SaveDataComponentPlayer)
        m_bFTUEComplete = Main::SaveDataComponentPlayer->GetSaveData().GetFTUERunsComplete();

    // The set held now counts from the first run, network or not; later downloads arrive as events.
    if (cRemoteDataManager::Instance)
        if (cRemoteData* held = cRemoteDataManager::Instance->GetRemoteDataSetWithName(TweakablesText::kDataSetName))
            ApplyTweakables(*held);
    m_RemoteData = cRemoteDataManager::RegisterComponent(
        [this](cRemoteData& data, const std::string& name) { onRemoteDataProcessed(data, name); },
        TweakablesText::kDataSetName);

    if (m_TweakablesManager) {
        const cTweakablesManager& t = *m_TweakablesManager;
        // The first pickup of each kind waits for its initial delay; after that RollPickup adds
        // the regular delay.
        m_nGemSpawnTimer = t.m_nInitialGemSpawnDelay;
        m_nStarSpawnTimer = t.m_nInitialStarSpawnDelay;
        m_nGKLogoSpawnTimer = t.m_nInitialGKLogoSpawnDelay;
        m_nGolfCartSpawnTimer = t.m_nInitialGolfCartSpawnDelay;
        m_nGemSpawnChance = t.m_nGemSpawnChance;
        m_nStarSpawnChance = t.m_nStarSpawnChance;
        m_nGKLogopawnChance = t.m_nGKLogoSpawnChance;
        m_nGolfCartSpawnChance = t.m_nGolfCartSpawnChance;
        m_PickupSpawnLanes.Clear();
        for (int column = 0; column < kColumns; ++column)
            m_PickupSpawnLanes.Add(column, t.m_LaneSpawnWeighting[static_cast<std::size_t>(column)]);
    }
    // The lane is drawn ahead of the roll, so SpawnSet can tell which empty cell may hold the next
    // pickup.
    m_nNextPickupSpawnLane = m_PickupSpawnLanes.GetNext();
    SetEnabled(false);
}

void cObjectGenerationManager::BuildSetBags() {
    m_SetsBag.Clear();
    m_ChargingSetsBag.Clear();
    for (std::size_t i = 0; i < m_Sets.size(); ++i) {
        const cSet& set = m_Sets[i];
        const auto index = static_cast<std::int32_t>(i);
        // A plain set goes only into the regular bag, a charge-only set only into the charging
        // bag, and a set that allows charging into both. The bags hold indices, so the cooldowns
        // stay in m_Sets.
        if (!set.m_bChargeOnly) m_SetsBag.Add(index, set.m_nWeighting);
        if (set.m_bAllowCharge || set.m_bChargeOnly) m_ChargingSetsBag.Add(index, set.m_nWeighting);
    }
    m_nSetsBagCount = m_SetsBag.GetNumberOfElements();
}

void cObjectGenerationManager::BuildDefenderSpeedBag() {
    m_DefenderSpeedIndexBag.Clear();
    // In each entry x is the speed and y its weight, cut to a whole number: 2.7 counts as 2.
    for (std::size_t i = 0; i < m_DefenderSpeeds.size(); ++i)
        m_DefenderSpeedIndexBag.Add(static_cast<std::int32_t>(i), static_cast<std::int32_t>(m_DefenderSpeeds[i].y));
}

void cObjectGenerationManager::Update() {
    m_nDefenderCount = static_cast<std::int32_t>(m_Defenders.size());
    // Works on a copy because a defender may register or deregister during its update, which would
    // invalidate a loop over the member.
    const auto defenders = m_Defenders;
    for (const engine::Ref<cDefender>& defender : defenders)
        if (defender) defender->DefenderUpdate();
    // The pickup timers stand still until m_bFTUEComplete is set.
    if (!m_bFTUEComplete) return;
    const float dt = engine::Time::deltaTime();
    m_nStarSpawnTimer -= dt;
    m_nGemSpawnTimer -= dt;
    m_nGKLogoSpawnTimer -= dt;
    m_nGolfCartSpawnTimer -= dt;
}

// ---- per-run control ----

void cObjectGenerationManager::EnableGeneration() {
    m_nCurrentDifficultyLevel = 0;
    const std::int32_t completedRuns =
        Main::SaveDataComponentStats ? Main::SaveDataComponentStats->GetNumberOfCompletedRuns() : 0;
    // Must be set before SetCurrentDifficultySetting, which reads it. With a limit of 3, the runs
    // started after 0, 1 and 2 completed runs are made easier.
    m_bLowerDifficulty = completedRuns < m_nLowerDifficultyRuns;
    SetCurrentDifficultySetting();
    m_nFTUEEndPosition = 0;
    // The first threshold is the first level's own length; TrySpawnSet adds the length of each
    // further level to it.
    m_nNextDifficultyLevelDistance = m_DifficultyLevels.empty() ? 0 : m_DifficultyLevels.front().m_LevelDistance;
    if (!m_bFTUEComplete && Main::GameManager && Main::GameManager->m_RunningBack)
        Main::GameManager->m_RunningBack->m_bInputLocked = true;
    const std::int32_t highScore =
        Main::SaveDataComponentPlayer ? Main::SaveDataComponentPlayer->GetSaveData().GetHighScore() : 0;
    if (highScore > 0 && m_ObjectPooling) {
        // A marker still held is reused instead of popping a second one. It is not added to the
        // active queue, so ResetObjects returns it through this reference.
        if (!m_HighScoreMarker)
            if (engine::Transform* marker = m_ObjectPooling->Pop(eObjectTypes::HIGHSCORE_MARKER))
                m_HighScoreMarker = &marker->gameObject();
        if (m_HighScoreMarker) {
            m_HighScoreMarker->SetActive(true);
            // The score is used directly as a z position, so the marker stands where the best run
            // ended.
            Place(*m_HighScoreMarker, {0, 0, static_cast<float>(highScore)});
        }
    }
    SetEnabled(m_bFTUEComplete);
}

void cObjectGenerationManager::DisableGeneration() {
    SetEnabled(false);
    // The objects stay in the queue and on the field; only the defenders and chargers react.
    // Continue or ResetObjects takes them away later.
    for (const auto& object : m_ActiveObjectsQueue) {
        if (!object) continue;
        if (object->CompareTag("Defender") || object->CompareTag("Charger"))
            if (cDefender* defender = object->GetComponent<cDefender>()) defender->Celebrate();
    }
}

void cObjectGenerationManager::Continue() {
    while (!m_ActiveObjectsQueue.empty()) {
        // Copies the reference before the pop, which destroys the queue's entry.
        engine::Ref<engine::GameObject> object = m_ActiveObjectsQueue.front();
        m_ActiveObjectsQueue.pop_front();
        if (object) ReturnToPool(*object, true);
    }
    // Only the objects are removed: field tiles, difficulty level and the next spawn position
    // carry on from before.
    SetEnabled(true);
}

void cObjectGenerationManager::ResetObjects() {
    while (!m_ActiveObjectsQueue.empty()) {
        engine::Ref<engine::GameObject> object = m_ActiveObjectsQueue.front();
        m_ActiveObjectsQueue.pop_front();
        // Passes false because the high score marker is returned separately below, through its own
        // reference.
        if (object) ReturnToPool(*object, false);
    }
    while (!m_ActiveFieldQueue.empty()) {
        engine::Ref<engine::GameObject> tile = m_ActiveFieldQueue.front();
        m_ActiveFieldQueue.pop_front();
        if (tile && m_ObjectPooling) m_ObjectPooling->Push(tile->transform(), eObjectTypes::FIELD);
    }
    if (m_HighScoreMarker && m_ObjectPooling)
        m_ObjectPooling->Push(m_HighScoreMarker->transform(), eObjectTypes::HIGHSCORE_MARKER);
    m_HighScoreMarker.Reset();
    m_NextFieldPosition.z = 0;
    m_nNextEligibleSpawnPosition = 0;
    // The indices stay in m_CooldownSets. The next regular TrySpawnSet counts them below zero and
    // drops them before it draws a set.
    for (std::int32_t index : m_CooldownSets)
        if (index >= 0 && index < static_cast<std::int32_t>(m_Sets.size()))
            m_Sets[static_cast<std::size_t>(index)].m_nCooldown = 0;
    if (!m_bFTUEComplete) {
        // While m_bFTUEComplete is unset, the first scripted run starts over from its first set.
        if (!m_FTUERuns.empty()) m_FTUERuns.front().m_nCurrentFTUESet = 0;
        m_FTUEPopups.clear();
    }
}

void cObjectGenerationManager::ReturnToPool(engine::GameObject& object, bool includeHighScoreMarker) {
    if (!m_ObjectPooling) return;
    const std::string& tag = object.tag();
    eObjectTypes type = eObjectTypes::NONE;
    // The tag alone decides which pool an object returns to. An object with an unlisted tag is not
    // pushed anywhere, and neither is a marker when the caller excludes it.
    if (tag == "Star") type = eObjectTypes::STAR;
    else if (tag == "Gem") type = eObjectTypes::GEM;
    else if (tag == "GK_Logo") type = eObjectTypes::GK_LOGO;
    else if (tag == "Golf_Cart") type = eObjectTypes::GOLF_CART;
    else if (tag == "Charger" || tag == "Defender") {
        // Deactivated before the push, so a defender is shut down by the time the pool takes it
        // back.
        if (cDefender* defender = object.GetComponent<cDefender>()) defender->Deactivate();
        type = tag == "Charger" ? eObjectTypes::CHARGER : eObjectTypes::DEFENDER;
    } else if (tag == "Dummy") type = eObjectTypes::TRAINING_DUMMY;
    else if (tag == "HighScoreMarker" && includeHighScoreMarker) type = eObjectTypes::HIGHSCORE_MARKER;
    else if (tag == "FTUEPopup") type = eObjectTypes::FTUE_POPUP_TRIGGERS;
    if (type != eObjectTypes::NONE) m_ObjectPooling->Push(object.transform(), type);
}

// ---- field and despawning ----

void cObjectGenerationManager::TrySpawnField(std::int32_t z) {
    // The pool may not have been available in Start, so it is looked up again here.
    if (!m_ObjectPooling) m_ObjectPooling = Main::ObjectPooling;
    if (!m_ObjectPooling) return;
    while (!m_ActiveFieldQueue.empty()) {
        const engine::Ref<engine::GameObject>& oldest = m_ActiveFieldQueue.front();
        // Tiles are queued in field order, so the loop can stop at the first one still in range.
        // At z 100 a tile at 74 is recycled and one at 75 stays.
        if (oldest && !(oldest->transform().localPosition.z < static_cast<float>(z - kFieldUnitsBehind))) break;
        // The push comes before the pop because oldest refers to the queue's own entry.
        if (oldest) m_ObjectPooling->Push(oldest->transform(), eObjectTypes::FIELD);
        m_ActiveFieldQueue.pop_front();
    }
    while (static_cast<std::int32_t>(m_ActiveFieldQueue.size()) < m_nActiveFields) {
        engine::Transform* tile = m_ObjectPooling->Pop(eObjectTypes::FIELD);
        // The next position has not moved yet, so a later call resumes at the same spot and leaves
        // no gap in the field.
        if (!tile) return;
        tile->localPosition = m_NextFieldPosition;
        m_NextFieldPosition.z += static_cast<float>(m_nFieldLength);
        m_ActiveFieldQueue.emplace_back(&tile->gameObject());
    }
}

void cObjectGenerationManager::TryDespawnObjects(std::int32_t z) {
    while (!m_ActiveObjectsQueue.empty() && !m_ActiveObjectsQueue.front()) m_ActiveObjectsQueue.pop_front();
    if (m_ActiveObjectsQueue.empty()) return;
    engine::Ref<engine::GameObject> oldest = m_ActiveObjectsQueue.front();
    // Looks only at the front and removes at most one object per call. At z 100 an object at 89
    // goes back and one at 90 stays.
    if (!(oldest->transform().localPosition.z < static_cast<float>(z - kDespawnUnitsBehind))) return;
    m_ActiveObjectsQueue.pop_front();
    ReturnToPool(*oldest, true);
}

// ---- spawning ----

cObjectGenerationManager::sDifficultySettings* cObjectGenerationManager::CurrentSettings() {
    // Gives a pointer into the lookup, so draws advance the stored bags. It is null when the
    // current difficulty has no settings, which callers must check.
    auto it = m_DifficultySettingLookup.find(m_CurrentDifficultySetting);
    return it == m_DifficultySettingLookup.end() ? nullptr : &it->second;
}

bool cObjectGenerationManager::GolfCartRiding() const {
    return Main::GameManager && Main::GameManager->m_GolfCart && Main::GameManager->m_GolfCart->IsRiding();
}

std::int32_t cObjectGenerationManager::PlayerSpeedLevel() const {
    return Main::GameManager && Main::GameManager->m_RunningBack
               ? Main::GameManager->m_RunningBack->m_nCurrentSpeedLevel
               : 0;
}

void cObjectGenerationManager::SetCurrentDifficultySetting() {
    if (m_DifficultyLevels.empty()) return;
    const std::size_t index = static_cast<std::size_t>(std::clamp<std::int32_t>(
        m_nCurrentDifficultyLevel, 0, static_cast<std::int32_t>(m_DifficultyLevels.size()) - 1));
    const eDifficulties d = m_DifficultyLevels[index].m_DifficultySetting;
    // There is no step below TUTORIAL, so the setting chosen earlier stays in force.
    if (m_bLowerDifficulty && d == eDifficulties::TUTORIAL) {
        engine::Log::Error("Difficulty already set to Tutorial when attempting to lower", this);
        return;
    }
    // Lowering subtracts one from the enum value, which relies on the difficulties being declared
    // in ascending order without gaps.
    m_CurrentDifficultySetting = m_bLowerDifficulty ? static_cast<eDifficulties>(static_cast<std::int32_t>(d) - 1) : d;
}

void cObjectGenerationManager::TrySpawnSet(std::int32_t z, float lookAhead) {
    // Field and despawning come first because they are needed on every path, including the early
    // returns below.
    TrySpawnField(z);
    TryDespawnObjects(z);
    if (!m_bFTUEComplete) {
        TrySpawnFTUESet(z);
        return;
    }
    if (Main::GameManager && Main::GameManager->m_RunData) Main::GameManager->m_RunData->AddDistance();

    // The set cooldowns, the charger countdown and the on-fire cooldown all fall by one per call,
    // not by the change in z, so their lengths hold as distances only with one call per unit
    // travelled.
    if (m_bUseOnFireRates && lookAhead <= static_cast<float>(m_nSpawnUnitsInFrontOfPlayer - kOnFireLookAheadMargin)) {
        m_bUseOnFireRates = false;
        m_nOnFireCooldownUnits = kOnFireCooldownUnits;
    }

    if (m_nCurrentDifficultyLevel < m_nFinalDifficultyLevelIndex &&
        z - m_nFTUEEndPosition >= m_nNextDifficultyLevelDistance) {
        ++m_nCurrentDifficultyLevel;
        SetCurrentDifficultySetting();
        m_nNextDifficultyLevelDistance +=
            m_DifficultyLevels[static_cast<std::size_t>(m_nCurrentDifficultyLevel)].m_LevelDistance;
    }

    // Goes backwards so that erasing an entry does not shift those still to be visited.
    for (auto i = static_cast<std::int32_t>(m_CooldownSets.size()) - 1; i >= 0; --i) {
        const std::int32_t index = m_CooldownSets[static_cast<std::size_t>(i)];
        if (index < 0 || index >= static_cast<std::int32_t>(m_Sets.size())) {
            m_CooldownSets.erase(m_CooldownSets.begin() + i);
            continue;
        }
        cSet& set = m_Sets[static_cast<std::size_t>(index)];
        // Counted down before the draw below: a set given a cooldown of 3 can be drawn again on
        // the third call after it spawned.
        if (--set.m_nCooldown <= 0) m_CooldownSets.erase(m_CooldownSets.begin() + i);
    }

    sDifficultySettings* current = CurrentSettings();
    if (m_nUnitsToSpawnChargerCounter <= 0) {
        // A successful roll picks the charging set now but only starts the countdown. With a
        // countdown of 5, the set appears on the fifth call after this one, and regular sets go on
        // spawning in between.
        if (current && current->m_ChargeChanceShuffleBag.GetNext() && m_ChargingSetsBag.GetNumberOfElements() > 0) {
            m_nUnitsToSpawnChargerCounter = m_nUnitsToSpawnCharger;
            m_nChargingSetIndex = m_ChargingSetsBag.GetNext();
        }
    } else if (--m_nUnitsToSpawnChargerCounter == 0) {
        if (m_nChargingSetIndex >= 0) SpawnSet(m_nChargingSetIndex, z, true);
        m_nChargingSetIndex = -1;
        // Ends the call so that no regular set or single pickup lands on top of the charging set.
        return;
    }

    bool eligible = z >= m_nNextEligibleSpawnPosition;
    if (m_nOnFireCooldownUnits > 0) {
        --m_nOnFireCooldownUnits;
        // Only the call that brings the counter to 0 may spawn again. The call that sets it to 35
        // already takes one off, so 34 calls are held back and the 35th is free.
        eligible = eligible && m_nOnFireCooldownUnits == 0;
    }

    const bool onFireRates = m_bUseOnFireRates || GolfCartRiding();
    sDifficultySettings* rates = onFireRates ? &m_OnFireSpawnRateLevel : current;
    // Drawn before eligibility is tested, so the bag moves on even when no set may spawn yet.
    const bool flag = rates && rates->m_SetSpawnShuffleBag.GetNext();

    if (eligible && flag) {
        const std::int32_t level = PlayerSpeedLevel();
        // The number of draws is limited, so the loop ends even when every set is cooling down or
        // locked to another speed level. A lock of -1 fits any level.
        for (std::int32_t draw = 0; draw < m_nSetsBagCount; ++draw) {
            const std::int32_t index = m_SetsBag.GetNext();
            if (index < 0 || index >= static_cast<std::int32_t>(m_Sets.size())) continue;
            const cSet& set = m_Sets[static_cast<std::size_t>(index)];
            if ((set.m_nLockedToSpeedLevel != -1 && set.m_nLockedToSpeedLevel != level) || set.m_nCooldown > 0)
                continue;
            SpawnSet(index, z, false);
            break;
        }
        // A golf cart ride borrows the on-fire spawn chance above, but the gap still comes from
        // the current difficulty unless the on-fire rates themselves are active.
        const sDifficultySettings* gapOf = m_bUseOnFireRates ? &m_OnFireSpawnRateLevel : current;
        // At z 100, a set 6 rows deep with a gap of 4 makes 110 the next position where a set may
        // start.
        m_nNextEligibleSpawnPosition = z + m_nLastSetDepth + (gapOf ? gapOf->m_nSetSpawnCooldownUnits : 0);
    }

    TrySpawnSoloPickup(z);
}

engine::GameObject* cObjectGenerationManager::Spawn(eObjectTypes type, engine::Vector3 localPosition) {
    if (!m_ObjectPooling) return nullptr;
    engine::Transform* t = m_ObjectPooling->Pop(type);
    if (!t) return nullptr;
    engine::GameObject& object = t->gameObject();
    // Added at the back, which keeps the queue in spawn order for TryDespawnObjects.
    m_ActiveObjectsQueue.emplace_back(&object);
    Place(object, localPosition);
    return &object;
}

void cObjectGenerationManager::SpawnSet(std::int32_t index, std::int32_t z, bool overrideChargers) {
    if (index < 0 || index >= static_cast<std::int32_t>(m_Sets.size())) return;
    cSet& set = m_Sets[static_cast<std::size_t>(index)];
    bool pickupPlaced = false;
    for (std::size_t i = 0; i < set.m_SetObjects.size(); ++i) {
        // The objects are stored row by row, so the remainder is the lane and the quotient the
        // row. Column 0 stands at x -2 and column 2 in the middle; with z 100 and a spawn distance
        // of 40, row 2 lies at 142.
        const int column = static_cast<int>(i % kColumns);
        const int row = static_cast<int>(i / kColumns);
        const engine::Vector3 at{static_cast<float>(column - 2), 0,
                                 static_cast<float>(z + m_nSpawnUnitsInFrontOfPlayer + row)};
        eObjectTypes type = set.m_SetObjects[i];
        if (type == eObjectTypes::NONE) {
            // An empty cell may get a pickup only in the lane drawn ahead. A hit redraws that
            // lane, so pickupPlaced is what keeps a second pickup out of the same set.
            if (column != m_nNextPickupSpawnLane || !m_bFTUEComplete || pickupPlaced) continue;
            type = RollPickup();
            if (type == eObjectTypes::NONE) continue;
            pickupPlaced = true;
        } else if (type == eObjectTypes::DEFENDER) {
            // A charging set charges in the tutorial too; only its standing defenders become dummies.
            if (overrideChargers) type = eObjectTypes::CHARGER;
            else if (!m_bFTUEComplete) type = eObjectTypes::TRAINING_DUMMY;
        }
        engine::GameObject* object = Spawn(type, at);
        // An empty pool leaves a hole in the set; the remaining cells are still filled.
        if (!object) continue;
        if (type == eObjectTypes::CHARGER) {
            if (cDefender* charger = object->GetComponent<cDefender>())
                charger->Setup(engine::Random::Range(m_fChargerSpeedRange.x, m_fChargerSpeedRange.y));
        } else if (type == eObjectTypes::DEFENDER) {
            if (cDefender* defender = object->GetComponent<cDefender>()) {
                // Stays 0 when the speed bag has no entries.
                float speed = 0;
                if (m_bFTUEComplete && m_DefenderSpeedIndexBag.GetNumberOfElements() > 0) {
                    const std::int32_t pick = m_DefenderSpeedIndexBag.GetNext();
                    if (pick >= 0 && pick < static_cast<std::int32_t>(m_DefenderSpeeds.size()))
                        speed = m_DefenderSpeeds[static_cast<std::size_t>(pick)].x;
                }
                defender->Setup(speed);
            }
        }
    }
    m_nLastSetDepth = set.m_nRowCount;
    // A charging set gets no cooldown, so the same set can still be drawn as a regular one
    // straight afterwards.
    if (!overrideChargers) {
        set.m_nCooldown = m_IndividualSetCooldownUnits;
        m_CooldownSets.push_back(index);
    }
}

eObjectTypes cObjectGenerationManager::RollPickup() {
    // One roll serves all four kinds in a set order. With gem chance 20, star chance 30 and both
    // timers due, a roll of 10 gives a gem and 25 gives a star.
    const int d = engine::Random::Range(0, 100);
    const cTweakablesManager* t = m_TweakablesManager.get();
    eObjectTypes chosen = eObjectTypes::NONE;
    if (m_nGemSpawnTimer <= 0 && d < m_nGemSpawnChance) {
        chosen = eObjectTypes::GEM;
        // Adds to the timer instead of setting it, so lateness is made up: a timer at -2 with a
        // delay of 10 restarts at 8.
        m_nGemSpawnTimer += t ? t->m_nGemSpawnDelay : 0;
    } else if (m_nStarSpawnTimer <= 0 && d < m_nStarSpawnChance) {
        chosen = eObjectTypes::STAR;
        m_nStarSpawnTimer += t ? t->m_nStarSpawnDelay : 0;
    } else if (m_nGKLogoSpawnTimer <= 0 && d < m_nGKLogopawnChance) {
        chosen = eObjectTypes::GK_LOGO;
        m_nGKLogoSpawnTimer += t ? t->m_nGKLogoSpawnDelay : 0;
    } else if (m_nGolfCartSpawnTimer <= 0 && d < m_nGolfCartSpawnChance) {
        chosen = eObjectTypes::GOLF_CART;
        m_nGolfCartSpawnTimer += t ? t->m_nGolfCartSpawnDelay : 0;
    }
    if (chosen != eObjectTypes::NONE) m_nNextPickupSpawnLane = m_PickupSpawnLanes.GetNext();
    return chosen;
}

void cObjectGenerationManager::TrySpawnSoloPickup(std::int32_t z) {
    // Read before the roll, because a hit in RollPickup replaces it with the lane for the
    // following pickup.
    const std::int32_t lane = m_nNextPickupSpawnLane;
    const eObjectTypes type = RollPickup();
    if (type == eObjectTypes::NONE) return;
    Spawn(type, {static_cast<float>(lane - 2), 0, static_cast<float>(z + m_nSpawnUnitsInFrontOfPlayer)});
}

void cObjectGenerationManager::DisableSpecificActiveObject(engine::Transform& t) {
    for (const auto& object : m_ActiveObjectsQueue)
        if (object.get() == &t.gameObject()) {
            // The object is only switched off. It keeps its place in the queue and goes back to
            // its pool when it falls behind or the objects are cleared.
            object->SetActive(false);
            return;
        }
}

void cObjectGenerationManager::RegisterDefender(cDefender& defender) {
    for (const auto& d : m_Defenders)
        if (d.get() == &defender) return;
    m_Defenders.emplace_back(&defender);
    m_nDefenderCount = static_cast<std::int32_t>(m_Defenders.size());
}

void cObjectGenerationManager::DeregisterDefender(cDefender& defender) {
    // Sweeps out references to destroyed defenders at the same time.
    std::erase_if(m_Defenders, [&](const engine::Ref<cDefender>& d) { return !d || d.get() == &defender; });
    m_nDefenderCount = static_cast<std::int32_t>(m_Defenders.size());
}
