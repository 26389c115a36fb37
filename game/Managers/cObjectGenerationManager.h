// Object generation: builds the field in front of the running back. For every new whole unit the
// player reaches it lays field tiles ahead and recycles those behind, recycles the oldest spawned
// object once it is behind the player, and decides whether to place an obstacle set (rows of six
// columns of defenders, chargers and empty cells) drawn from weighted bags, paced by chance bags per
// difficulty, cooldowns and the previous set's depth; empty cells and single units carry pickups.
// Difficulty rises with distance, a player's first runs play one difficulty lower, and a scripted
// tutorial replaces all of it until the tutorial runs are complete.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "game/Managers/eDifficulties.h"
#include "game/Managers/eFTUESets.h"
#include "game/Managers/eObjectTypes.h"
#include "modules/Helpers/cShuffleBag.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace Kelvane::RemoteData {
class cRemoteData;
}

class cDefender;
class cObjectPooling;
class cTweakablesManager;

class cObjectGenerationManager : public engine::Component {
public:
    struct sDifficultySettings {
        eDifficulties m_Difficulty = eDifficulties::EASY;
        // Percentage chance, per eligible unit, that a set is placed.
        std::int32_t m_nSetSpawnChance = 0;
        cShuffleBag<bool> m_SetSpawnShuffleBag;
        // Percentage chance, per unit with no charger pending, that a charger is scheduled.
        std::int32_t m_nChargeChance = 0;
        cShuffleBag<bool> m_ChargeChanceShuffleBag;
        // Units left free after a set before the next may start.
        std::int32_t m_nSetSpawnCooldownUnits = 0;

        // Both bags: 100 flags each, the chance of them true.
        void BuildBags();
    };

    struct sDifficultyLevel {
        eDifficulties m_DifficultySetting = eDifficulties::EASY;
        // Units the level lasts.
        std::int32_t m_LevelDistance = 0;
    };

    class cSet {
    public:
        // Row by row, six cells per row (index = row * 6 + column).
        std::vector<eObjectTypes> m_SetObjects = std::vector<eObjectTypes>(6, eObjectTypes::NONE);
        std::int32_t m_nWeighting = 1;
        bool m_bAllowCharge = false;
        bool m_bChargeOnly = false;
        std::int32_t m_nRowCount = 1;
        // Placed only while the player is at this speed level; -1 = any.
        std::int32_t m_nLockedToSpeedLevel = -1;
        std::int32_t m_nCooldown = 0;
    };

    class cFTUESet {
    public:
        eFTUESets m_SetType = eFTUESets::NONE;
        // A gap in units, a 1-based set index, or a pop-up number.
        std::int32_t m_nValue = 0;
    };

    class cFTUERun {
    public:
        std::vector<cFTUESet> m_FTUESets;
        std::int32_t m_nCurrentFTUESet = 0;
    };

    static constexpr int kColumns = 6;

    // Per-run control by the game-state machine.
    void EnableGeneration();
    void DisableGeneration();
    void Continue();
    void ResetObjects();
    void TrySpawnField(std::int32_t z);
    // Once per new whole unit z the player reaches; lookAhead = the distance still to run on fire
    // or on the golf cart.
    void TrySpawnSet(std::int32_t z, float lookAhead);
    // The tutorial's end (its last pop-up).
    void SetFTUEComplete();
    void ShowNextFTUEPopup();
    // A training dummy was knocked over.
    void DefenderKnockout();
    // Hides a queued object (a reached tutorial marker); it stays queued.
    void DisableSpecificActiveObject(engine::Transform& t);
    void RegisterDefender(cDefender& defender);
    void DeregisterDefender(cDefender& defender);
    bool FTUEComplete() const { return m_bFTUEComplete; }
    void SetCurrentDifficultySetting();
    // Applies the keys of a "tweakables" document (a no-op for another set's name).
    void onRemoteDataProcessed(Kelvane::RemoteData::cRemoteData& data, const std::string& name);

    // Scene-set data.
    std::vector<sDifficultySettings> m_DifficultySettings;
    std::map<eDifficulties, sDifficultySettings> m_DifficultySettingLookup;
    std::int32_t m_nLowerDifficultyRuns = 5;
    std::vector<sDifficultyLevel> m_DifficultyLevels;
    std::int32_t m_nCurrentDifficultyLevel = 0;
    eDifficulties m_CurrentDifficultySetting = eDifficulties::EASY;
    std::int32_t m_nNextDifficultyLevelDistance = 0;
    std::int32_t m_nFinalDifficultyLevelIndex = 0;
    sDifficultySettings m_OnFireSpawnRateLevel;
    bool m_bUseOnFireRates = false;
    std::int32_t m_nOnFireCooldownUnits = 0;
    std::int32_t m_nChargingSetIndex = -1;
    std::int32_t m_nUnitsToSpawnCharger = 30;
    std::int32_t m_nUnitsToSpawnChargerCounter = 0;
    engine::Vector2 m_fChargerSpeedRange{12, 15};
    // (speed, weight) pairs of running defenders.
    std::vector<engine::Vector2> m_DefenderSpeeds;
    cShuffleBag<std::int32_t> m_DefenderSpeedIndexBag;
    std::vector<cSet> m_Sets;
    std::vector<std::int32_t> m_CooldownSets;
    std::int32_t m_IndividualSetCooldownUnits = 2;
    cShuffleBag<std::int32_t> m_SetsBag;
    std::int32_t m_nSetsBagCount = 0;
    cShuffleBag<std::int32_t> m_ChargingSetsBag;
    bool m_bFTUEComplete = false;
    bool m_bLowerDifficulty = false;
    std::deque<std::int32_t> m_FTUEPopups;
    std::vector<cFTUERun> m_FTUERuns;
    std::int32_t m_nFTUEEndPosition = 0;
    std::int32_t m_nNextEligibleSpawnPosition = 0;
    std::int32_t m_nSpawnUnitsInFrontOfPlayer = 60;
    std::int32_t m_nLastSetDepth = 0;
    std::deque<engine::Ref<engine::GameObject>> m_ActiveObjectsQueue;
    std::vector<engine::Ref<cDefender>> m_Defenders;
    std::int32_t m_nDefenderCount = 0;
    std::int32_t m_nFieldLength = 14;
    std::int32_t m_nActiveFields = 8;
    std::deque<engine::Ref<engine::GameObject>> m_ActiveFieldQueue;
    engine::Vector3 m_NextFieldPosition{0.5f, -1, 0};
    float m_nStarSpawnTimer = 0, m_nGemSpawnTimer = 0, m_nGKLogoSpawnTimer = 0, m_nGolfCartSpawnTimer = 0;
    std::int32_t m_nStarSpawnChance = 0, m_nGemSpawnChance = 0, m_nGKLogopawnChance = 0, m_nGolfCartSpawnChance = 0;
    cShuffleBag<std::int32_t> m_PickupSpawnLanes;
    std::int32_t m_nNextPickupSpawnLane = 0;
    engine::Ref<engine::GameObject> m_HighScoreMarker;
    engine::Ref<cTweakablesManager> m_TweakablesManager;
    engine::Ref<cObjectPooling> m_ObjectPooling;

    // Whether the tutorial's knockout pop-up has been shown while the application runs.
    static bool HaveShownKnockout();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void BuildSetBags();
    void BuildDefenderSpeedBag();
    void TryDespawnObjects(std::int32_t z);
    void TrySpawnFTUESet(std::int32_t z);
    void TrySpawnSoloPickup(std::int32_t z);
    void SpawnSet(std::int32_t index, std::int32_t z, bool overrideChargers);
    // The pickup of a roll (NONE for none); the chosen pickup's timer and the next lane move on.
    eObjectTypes RollPickup();
    // Back to its pool by its tag; objects of other tags are dropped.
    void ReturnToPool(engine::GameObject& object, bool includeHighScoreMarker);
    engine::GameObject* Spawn(eObjectTypes type, engine::Vector3 localPosition);
    sDifficultySettings* CurrentSettings();
    bool GolfCartRiding() const;
    std::int32_t PlayerSpeedLevel() const;
    void ApplyTweakables(Kelvane::RemoteData::cRemoteData& data);

    engine::Subscription m_RemoteData;
};
