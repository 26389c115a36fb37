/*
 * Tests object generation by handing it the player's position one unit at a time and looking at
 * what joins the queue of active objects. The fixture uses the game's pools and templates but
 * switches off whatever would blur a result: pickups, charging, cooldowns and the tutorial. A test
 * changes sets and settings, calls Begin to start the component and a run, and then drives
 * TrySpawnSet, mostly through SetStarts. The order counts, because starting builds the lookup and
 * the shuffle bags from the values set so far. Later changes go through Settings and need the bags
 * built again where a bag depends on them.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "framework/RemoteData/cRemoteData.h"
#include "framework/Runtime/Main.h"
#include "game/Managers/cObjectGenerationManager.h"
#include "game/Managers/cObjectPooling.h"
#include "game/Managers/cTweakablesManager.h"
#include "game/Scenes/FieldData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "tests/support/LogCapture.h"

using cSet = cObjectGenerationManager::cSet;
using D = eDifficulties;

namespace {

// Builds an obstacle set from a string, six characters to a row: 'D' is a defender and any other
// character an empty cell. Twelve characters therefore make two rows. The level of -1 leaves the
// set unlocked.
cSet Set(const std::string& cells, int weight = 1, bool allowCharge = false, bool chargeOnly = false, int level = -1) {
    cSet set;
    set.m_SetObjects.clear();
    for (char c : cells) set.m_SetObjects.push_back(c == 'D' ? eObjectTypes::DEFENDER : eObjectTypes::NONE);
    set.m_nRowCount = static_cast<int>(cells.size() / 6);
    set.m_nWeighting = weight;
    set.m_bAllowCharge = allowCharge;
    set.m_bChargeOnly = chargeOnly;
    set.m_nLockedToSpeedLevel = level;
    return set;
}

// Object generation with the game's pools and templates, no player and no save data: the tests
// hand it the units themselves. Pickups are off unless a test turns them on.
struct GenerationFixture : ::testing::Test {
    // Declared first, as the pointers below lead to components that live in it.
    engine::World world;
    cTweakablesManager* tweakables = nullptr;
    cObjectPooling* pooling = nullptr;
    cObjectGenerationManager* gen = nullptr;
    // Idle objects per pool before the run, for checking that ResetObjects gives everything back.
    std::map<eObjectTypes, int> startCounts;

    GenerationFixture() {
        RegisterFieldTemplates();
        world.BeginCreationGroup();
        tweakables = &engine::GameObject::Create("Tweakables").AddComponent<cTweakablesManager>();
        // Goes through pointers to the four pickup chances and sets each to 0, so that an object
        // in the queue comes from a set unless a test says otherwise.
        for (auto* chance : {&tweakables->m_nGemSpawnChance, &tweakables->m_nStarSpawnChance,
                             &tweakables->m_nGKLogoSpawnChance, &tweakables->m_nGolfCartSpawnChance})
            *chance = 0;
        pooling = &engine::GameObject::Create("Pools").AddComponent<cObjectPooling>();
        FillPools(*pooling);
        gen = &engine::GameObject::Create("Generation").AddComponent<cObjectGenerationManager>();
        FillDifficulties(*gen);
        FillTutorial(*gen);
        gen->m_Sets = {Set("..D...")};
        gen->m_bFTUEComplete = true;
        gen->m_nLowerDifficultyRuns = 0;
        gen->m_IndividualSetCooldownUnits = 0;
        // A single level long enough that the tests which keep it never leave EASY.
        gen->m_DifficultyLevels = {{D::EASY, 1000000}};
        for (auto& s : gen->m_DifficultySettings) s.m_nChargeChance = 0;
        world.EndCreationGroup();
    }
    // Starts the component (bags, lookup, field) and a run.
    void Begin() {
        // Counted before the step, because starting the component already takes field tiles from
        // the pools.
        for (const auto& p : pooling->m_Pools) startCounts[p.m_Type] = pooling->IdleCount(p.m_Type);
        world.Step(1 / 60.f);
        gen->EnableGeneration();
    }
    // The entry that a running generation uses. Entry 1 of m_DifficultySettings is its source for
    // EASY, but it is read at the start, so tests write there before Begin and here afterwards.
    cObjectGenerationManager::sDifficultySettings& Settings(D d) { return gen->m_DifficultySettingLookup.at(d); }
    // What the unit z placed: everything queued from 60 units ahead of it on (older objects lie
    // nearer, as long as sets are no deeper than the gaps between them).
    std::vector<const engine::GameObject*> PlacedAt(int z) const {
        std::vector<const engine::GameObject*> placed;
        // Entries can be null and are skipped. For z = 1 the limit is 61: a set placed now begins
        // there, while what came from earlier units lies nearer.
        for (const auto& o : gen->m_ActiveObjectsQueue)
            if (o && o->transform().localPosition.z >= static_cast<float>(z + gen->m_nSpawnUnitsInFrontOfPlayer))
                placed.push_back(o.get());
        return placed;
    }
    // The units at which something was placed.
    std::vector<int> SetStarts(int from, int to, float lookAhead = 0) {
        // This drives generation as well as recording it: each unit in the range is stepped once,
        // both ends included, so a range should not be repeated within a run. Pickups would count
        // as placed too.
        std::vector<int> starts;
        for (int z = from; z <= to; ++z) {
            gen->TrySpawnSet(z, lookAhead);
            if (!PlacedAt(z).empty()) starts.push_back(z);
        }
        return starts;
    }
    // Needs a queue that is not empty and whose last entry is not null.
    const engine::GameObject& Last() const { return *gen->m_ActiveObjectsQueue.back(); }
};

}  // namespace

TEST_F(GenerationFixture, ASetStartsAtMostOncePerDepthAndGap) {
    gen->m_Sets = {Set("..D.........")};  // two rows deep
    gen->m_DifficultySettings[1].m_nSetSpawnChance = 100;
    gen->m_DifficultySettings[1].m_nSetSpawnCooldownUnits = 3;
    Begin();
    std::vector<int> expected;
    // Two rows of depth plus a gap of 3 make 5 units from start to start: 1, 6, 11 and so on up to
    // 96.
    for (int z = 1; z <= 100; z += 5) expected.push_back(z);
    EXPECT_EQ(SetStarts(1, 100), expected);
    // The last set starts on unit 96 and lies 60 ahead, at 156. Its defender is in the third cell,
    // and cells run from x = -2 to 3, which puts it at x = 0.
    EXPECT_EQ(Last().transform().localPosition, (engine::Vector3{0, 0, 96 + 60}));
}

TEST_F(GenerationFixture, APlacedSetWaitsOutItsCooldownBeforeItIsPlacedAgain) {
    // The defenders stand in the first and last columns, so x alone, -2 or 3, tells which set was
    // placed.
    gen->m_Sets = {Set("D....."), Set(".....D")};
    gen->m_IndividualSetCooldownUnits = 4;
    gen->m_DifficultySettings[1].m_nSetSpawnChance = 100;
    gen->m_DifficultySettings[1].m_nSetSpawnCooldownUnits = 0;
    Begin();
    std::map<float, int> lastAt;  // set (by its column) -> unit it was last placed at
    int placed = 0;
    for (int z = 1; z <= 60; ++z) {
        gen->TrySpawnSet(z, 0);
        for (const engine::GameObject* o : PlacedAt(z)) {
            const float column = o->transform().localPosition.x;
            if (lastAt.count(column)) {
                // The gap between starts is 0 here, so only the set's own cooldown can hold it
                // back.
                EXPECT_GE(z - lastAt[column], 4) << "at " << z;
            }
            lastAt[column] = z;
            ++placed;
        }
    }
    // With a cooldown of 4 each set fits at most 15 times into 60 units, 30 for both. Twenty
    // leaves room for draws that do not alternate perfectly.
    EXPECT_GE(placed, 20);  // both sets take turns; neither is lost
}

TEST_F(GenerationFixture, TheChanceBagPlacesItsShareAndIsDrawnOnEveryUnit) {
    gen->m_DifficultySettings[1].m_nSetSpawnChance = 30;
    gen->m_DifficultySettings[1].m_nSetSpawnCooldownUnits = 0;
    Begin();
    // A chance of 30 is a bag of a hundred flags with 30 set, so each full hundred units gives
    // exactly 30 starts and not just about 30.
    EXPECT_EQ(SetStarts(1, 100).size(), 30u);
    EXPECT_EQ(SetStarts(101, 200).size(), 30u);

    // With a long gap fewer sets start, but the bag still runs through its hundred flags.
    Settings(D::EASY).m_nSetSpawnCooldownUnits = 50;
    // The new bag is full again, so the count of a hundred draws begins at unit 201.
    Settings(D::EASY).BuildBags();
    // Units 201 to 299 take 99 flags, and unit 300 takes the last. If units inside the gap drew
    // nothing, the bag would be far from finished.
    SetStarts(201, 299);
    EXPECT_FALSE(Settings(D::EASY).m_SetSpawnShuffleBag.HasFinished());
    SetStarts(300, 300);
    EXPECT_TRUE(Settings(D::EASY).m_SetSpawnShuffleBag.HasFinished());
}

TEST_F(GenerationFixture, AChargerComesThirtyUnitsAfterItIsScheduledAndTakesItsUnit) {
    // A full row, so the charging set itself leaves no empty cell for a pickup.
    gen->m_Sets = {Set("..D..."), Set("DDDDDD", 1, false, true)};
    gen->m_DifficultySettings[1].m_nSetSpawnChance = 0;
    // With the normal set chance at 0 and the charge chance at 100, a charge is scheduled whenever
    // none is waiting.
    gen->m_DifficultySettings[1].m_nChargeChance = 100;
    // A gem is now due on each unit, which makes a unit without one stand out.
    tweakables->m_nGemSpawnChance = 100;
    tweakables->m_nInitialGemSpawnDelay = 0;
    tweakables->m_nGemSpawnDelay = 0;
    Begin();
    std::vector<int> chargers, gemless;
    for (int z = 1; z <= 100; ++z) {
        gen->TrySpawnSet(z, 0);
        bool gem = false;
        for (const engine::GameObject* o : PlacedAt(z)) {
            // The charging row has six chargers; looking only at x = -2 counts it once.
            if (o->CompareTag("Charger") && o->transform().localPosition.x == -2) {
                chargers.push_back(z);
                EXPECT_EQ(o->transform().localPosition.z, static_cast<float>(z + 60));
            }
            gem = gem || o->CompareTag("Gem");
        }
        if (!gem) gemless.push_back(z);
    }
    // Scheduled on unit 1, the first comes on 31. The next is scheduled on 32 and comes on 62, and
    // the third goes from 63 to 93.
    EXPECT_EQ(chargers, (std::vector<int>{31, 62, 93}));
    EXPECT_EQ(gemless, chargers);  // no solo pickup on a charger's unit
}

TEST_F(GenerationFixture, NoSetStartsForThirtyFiveUnitsAfterTheOnFireRatesEnd) {
    gen->m_DifficultySettings[1].m_nSetSpawnChance = 100;
    gen->m_DifficultySettings[1].m_nSetSpawnCooldownUnits = 0;
    // The on-fire rates equal the normal ones, so the empty stretch below can only come from the
    // change between them.
    gen->m_OnFireSpawnRateLevel.m_nSetSpawnChance = 100;
    gen->m_OnFireSpawnRateLevel.m_nSetSpawnCooldownUnits = 0;
    Begin();
    gen->m_bUseOnFireRates = true;
    EXPECT_EQ(SetStarts(1, 10, 100).size(), 10u);
    // The look-ahead falls to 45 units: the rates end on unit 11, which counts as the first of the
    // 35 units without a set.
    const auto starts = SetStarts(11, 60, 45);
    // The test set this flag itself, and it is generation that has cleared it.
    EXPECT_FALSE(gen->m_bUseOnFireRates);
    ASSERT_FALSE(starts.empty());
    EXPECT_EQ(starts.front(), 11 + 34);
}

TEST_F(GenerationFixture, ASetLockedToASpeedLevelWaitsForThatLevel) {
    // The locked set has five times the weight of the other, so over 200 units it would certainly
    // show up if the lock were ignored.
    gen->m_Sets = {Set("D.....", 5, false, false, 2), Set(".....D")};
    gen->m_DifficultySettings[1].m_nSetSpawnChance = 100;
    gen->m_DifficultySettings[1].m_nSetSpawnCooldownUnits = 0;
    Begin();
    SetStarts(1, 200);
    // Without this, an empty queue would let the loop below pass with nothing checked.
    ASSERT_FALSE(gen->m_ActiveObjectsQueue.empty());
    for (const auto& o : gen->m_ActiveObjectsQueue) {
        if (o) {
            EXPECT_EQ(o->transform().localPosition.x, 3.f);
        }
    }
}

TEST_F(GenerationFixture, DifficultyFollowsTheSequenceAndTheFirstRunsPlayOneLower) {
    // The second number is a length, not a position: EASY covers units 0 to 9, HARD the next 20 up
    // to 29, and IMPOSSIBLE begins at 30.
    gen->m_DifficultyLevels = {{D::EASY, 10}, {D::HARD, 20}, {D::IMPOSSIBLE, 1000}};
    Begin();
    struct Step {
        int z;
        D expected;
    };
    for (const Step s : {Step{9, D::EASY}, Step{10, D::HARD}, Step{29, D::HARD}, Step{30, D::IMPOSSIBLE}}) {
        SetStarts(s.z, s.z);
        EXPECT_EQ(gen->m_CurrentDifficultySetting, s.expected) << s.z;
    }

    gen->m_nLowerDifficultyRuns = 5;  // no completed runs saved: this run is lower
    gen->EnableGeneration();
    // The new run goes back to the first level, and EASY lowered by one is TUTORIAL. From unit 10
    // the level is HARD, lowered to MEDIUM.
    EXPECT_EQ(gen->m_CurrentDifficultySetting, D::TUTORIAL);
    SetStarts(10, 10);
    EXPECT_EQ(gen->m_CurrentDifficultySetting, D::MEDIUM);

    testing_support::LogCapture log;
    // The sequence now begins with the lowest difficulty, which cannot be lowered: the setting
    // stays as the previous run left it and a message is logged.
    gen->m_DifficultyLevels = {{D::TUTORIAL, 10}, {D::EASY, 10}};
    gen->EnableGeneration();
    EXPECT_EQ(gen->m_CurrentDifficultySetting, D::MEDIUM);  // kept
    EXPECT_TRUE(log.Contains("Difficulty already set to Tutorial when attempting to lower"));
}

TEST_F(GenerationFixture, TheTutorialScriptSkipsItsFirstEntryAndPlacesMarkersAhead) {
    gen->m_bFTUEComplete = false;
    gen->m_Sets = {Set("..D...")};
    // Each entry is an action with its value, and the final 0 is the current position in the
    // script. That position moves on before an entry is read, so the popup 99 is never used.
    gen->m_FTUERuns = {{{{eFTUESets::POPUP, 99},
                         {eFTUESets::POPUP, 20},
                         {eFTUESets::POPUP, 3},
                         {eFTUESets::SET, 1},
                         {eFTUESets::NONE, 5}},
                        0}};
    Begin();
    SetStarts(1, 3);
    ASSERT_EQ(gen->m_ActiveObjectsQueue.size(), 3u);
    EXPECT_EQ(gen->m_FTUEPopups, (std::deque<int>{20, 3}));
    // Unit 1 places the marker for popup 20 at 27, only 26 ahead. Unit 2 places the one for popup
    // 3 at the usual 60, at 62, and unit 3 places the set at 63.
    EXPECT_EQ(gen->m_ActiveObjectsQueue[0]->transform().localPosition.z, 1 + 26.f);
    EXPECT_EQ(gen->m_ActiveObjectsQueue[1]->transform().localPosition.z, 2 + 60.f);
    EXPECT_TRUE(gen->m_ActiveObjectsQueue[2]->CompareTag("Dummy"));  // defenders are dummies in the tutorial
    SetStarts(4, 4);
    EXPECT_EQ(gen->m_nFTUEEndPosition, 4);
    // The closing NONE entry is read on unit 4 and its value of 5 is added: 4 + 5 = 9.
    EXPECT_EQ(gen->m_nNextEligibleSpawnPosition, 9);
    SetStarts(5, 50);  // the script has ended: nothing more
    for (const auto& o : gen->m_ActiveObjectsQueue) EXPECT_LE(o->transform().localPosition.z, 63.f);

    // Two popups are queued, so the third call meets an empty queue and must do nothing.
    gen->ShowNextFTUEPopup();
    gen->ShowNextFTUEPopup();
    gen->ShowNextFTUEPopup();  // an empty queue is never read
    EXPECT_TRUE(gen->m_FTUEPopups.empty());
    gen->ResetObjects();
    // A reset puts the script back to its beginning, so that the next run can play it again.
    EXPECT_EQ(gen->m_FTUERuns.front().m_nCurrentFTUESet, 0);
}

TEST_F(GenerationFixture, ObjectsAreRecycledBehindThePlayerAndThePoolsRefillAfterTheRun) {
    gen->m_Sets = {Set("..D...|...D..")};
    gen->m_DifficultySettings[1].m_nSetSpawnChance = 100;
    gen->m_DifficultySettings[1].m_nSetSpawnCooldownUnits = 2;
    Begin();
    EXPECT_EQ(gen->m_ActiveFieldQueue.size(), 8u);
    SetStarts(1, 1);
    ASSERT_EQ(gen->m_ActiveObjectsQueue.size(), 2u);
    const float first = gen->m_ActiveObjectsQueue.front()->transform().localPosition.z;  // 61
    gen->m_DifficultySettings[1].m_nSetSpawnChance = 0;
    // The lookup entry needs the new chance as well, and its bag must be rebuilt, or flags already
    // in it could still start sets while the player moves on.
    Settings(D::EASY).m_nSetSpawnChance = 0;
    Settings(D::EASY).BuildBags();
    // Steps up to unit 71, where the first object at 61 is exactly 10 behind and is still kept. On
    // unit 72 it is 11 behind and goes.
    SetStarts(2, static_cast<int>(first) + 10);
    EXPECT_EQ(gen->m_ActiveObjectsQueue.size(), 2u);  // not yet 10 units behind
    SetStarts(static_cast<int>(first) + 11, static_cast<int>(first) + 11);
    EXPECT_EQ(gen->m_ActiveObjectsQueue.size(), 1u);  // one per unit, from the front
    SetStarts(static_cast<int>(first) + 12, static_cast<int>(first) + 12);
    EXPECT_TRUE(gen->m_ActiveObjectsQueue.empty());

    // Tiles: the oldest goes 25 units behind its start, and eight stay laid.
    EXPECT_EQ(gen->m_ActiveFieldQueue.size(), 8u);
    EXPECT_GE(gen->m_ActiveFieldQueue.front()->transform().localPosition.z, first + 12 - 25);

    SetStarts(100, 100);
    gen->ResetObjects();
    // The run is over, so each pool, field tiles included, must hold as many idle objects as
    // before Begin.
    for (const auto& [type, count] : startCounts) EXPECT_EQ(pooling->IdleCount(type), count) << ToString(type);
    EXPECT_EQ(gen->m_NextFieldPosition.z, 0.f);
}

TEST_F(GenerationFixture, RemoteValuesApplyAndMalformedKeysKeepTheValuesInUse) {
    gen->m_Sets = {Set("..D..."), Set("...D..")};
    Begin();
    gen->m_nCurrentDifficultyLevel = 0;
    auto& holder = engine::GameObject::Create("RemoteData");
    auto& data = holder.AddComponent<Kelvane::RemoteData::cRemoteData>();
    // Good and bad keys are mixed on purpose: a malformed key must keep its own old value without
    // stopping the others from applying.
    data.SetData(
        "<tweakables>"
        "<easyDifficultySpawnChance>45</easyDifficultySpawnChance>"
        "<hardDifficultyChargeChance>150</hardDifficultyChargeChance>"
        "<difficultyLevels>1,100,3,200</difficultyLevels>"
        "<chargerSpeedRange>20,10</chargerSpeedRange>"
        "<defenderSpeeds>5,20000</defenderSpeeds>"
        "<sets>2,7,1,1,0</sets>"
        "<individualSetCooldown>4</individualSetCooldown>"
        "</tweakables>");
    testing_support::LogCapture log;
    gen->onRemoteDataProcessed(data, "tweakables");
    EXPECT_EQ(Settings(D::EASY).m_nSetSpawnChance, 45);
    // A chance of 150 is refused, and the value kept is the 0 that the fixture set.
    EXPECT_EQ(Settings(D::HARD).m_nChargeChance, 0);  // kept
    // The list is read in pairs of difficulty and length, so four numbers make two levels, and the
    // 3 is HARD.
    ASSERT_EQ(gen->m_DifficultyLevels.size(), 2u);
    EXPECT_EQ(gen->m_DifficultyLevels[1].m_DifficultySetting, D::HARD);
    EXPECT_EQ(gen->m_nFinalDifficultyLevelIndex, 1);
    // The range arrived as 20,10 and is put in ascending order, not refused.
    EXPECT_EQ(gen->m_fChargerSpeedRange, (engine::Vector2{10, 20}));
    // The 20000 makes the whole list malformed, so the 5 in front of it is not taken either.
    EXPECT_EQ(gen->m_DefenderSpeeds.size(), 3u);  // kept
    // Sets are numbered from 1 in the data, so set 2 is m_Sets[1]; the 7 is its new weight.
    EXPECT_EQ(gen->m_Sets[1].m_nWeighting, 7);
    EXPECT_EQ(gen->m_Sets[1].m_nLockedToSpeedLevel, 1);
    EXPECT_TRUE(gen->m_Sets[1].m_bAllowCharge);
    // The bag holds each set as often as its weight says: 1 for the first and 7 for the second.
    EXPECT_EQ(gen->m_nSetsBagCount, 8);
    EXPECT_EQ(gen->m_IndividualSetCooldownUnits, 4);
    EXPECT_TRUE(log.Contains("\"hardDifficultyChargeChance\" is malformed"));
    EXPECT_TRUE(log.Contains("\"defenderSpeeds\" is malformed"));

    // Bad lists change nothing; a shorter sequence clamps the level in use.
    gen->m_nCurrentDifficultyLevel = 1;
    // Each key is bad in its own way: 7 is no difficulty, there is no set 9, and x is no number.
    data.SetData(
        "<tweakables>"
        "<difficultyLevels>1,100,7,5</difficultyLevels>"
        "<sets>9,1,-1,0,0</sets>"
        "<lowerDifficultyRuns>x</lowerDifficultyRuns>"
        "</tweakables>");
    gen->onRemoteDataProcessed(data, "tweakables");
    EXPECT_EQ(gen->m_DifficultyLevels.size(), 2u);
    EXPECT_EQ(gen->m_Sets[1].m_nWeighting, 7);
    EXPECT_EQ(gen->m_nLowerDifficultyRuns, 0);
    data.SetData("<tweakables><difficultyLevels>4,50</difficultyLevels></tweakables>");
    gen->onRemoteDataProcessed(data, "config");  // another set: ignored
    EXPECT_EQ(gen->m_DifficultyLevels.size(), 2u);
    gen->onRemoteDataProcessed(data, "tweakables");
    // The new sequence has one level, so level 1 would lie past its end and falls back to 0.
    EXPECT_EQ(gen->m_nCurrentDifficultyLevel, 0);
    EXPECT_EQ(gen->m_nFinalDifficultyLevelIndex, 0);
}

TEST_F(GenerationFixture, TheGameTutorialScriptPlacesDummiesInItsSetsAndChargersInItsChargingSet) {
    FillObstacleSets(*gen);
    // The constructor has already filled in a tutorial; without clearing it the script would be
    // there twice.
    gen->m_FTUERuns.clear();
    FillTutorial(*gen);
    gen->m_bFTUEComplete = false;
    const auto& script = gen->m_FTUERuns.front().m_FTUESets;
    int chargerCells = 0, dummyCells = 0;
    // Starts at 1 because generation skips the first entry. Only entries that place a set are
    // counted, and their value is the set's number from 1.
    for (std::size_t i = 1; i < script.size(); ++i) {
        if (script[i].m_SetType != eFTUESets::SET && script[i].m_SetType != eFTUESets::CHARGING_SET) continue;
        for (eObjectTypes cell : gen->m_Sets.at(static_cast<std::size_t>(script[i].m_nValue - 1)).m_SetObjects)
            if (cell == eObjectTypes::DEFENDER)
                ++(script[i].m_SetType == eFTUESets::CHARGING_SET ? chargerCells : dummyCells);
    }
    ASSERT_GT(chargerCells, 0) << "the game's tutorial has a charging set";
    Begin();
    std::map<std::string, int> placed;
    // Runs until the script stands on its last entry. The limit of 2000 units stops the loop if
    // the script gets stuck, and the counts below would then show it.
    for (int z = 1; z <= 2000 && gen->m_FTUERuns.front().m_nCurrentFTUESet + 1 < static_cast<int>(script.size()); ++z) {
        // Taken afresh on each unit, because an object that was recycled can come back and must be
        // counted again.
        std::set<const engine::GameObject*> before;
        for (const auto& o : gen->m_ActiveObjectsQueue) before.insert(o.get());
        gen->TrySpawnSet(z, 0);
        for (const auto& o : gen->m_ActiveObjectsQueue)
            if (!before.contains(o.get())) ++placed[o->tag()];
    }
    EXPECT_EQ(placed["Charger"], chargerCells);
    EXPECT_EQ(placed["Dummy"], dummyCells);
    // Looking up a tag that was never placed gives 0, so this holds when no plain defender
    // appeared.
    EXPECT_EQ(placed["Defender"], 0);
}

TEST_F(GenerationFixture, EveryChargeOnlySetOfTheGameIsDrawnForCharging) {
    FillObstacleSets(*gen);
    Begin();
    std::set<int> drawn;
    // One draw per element goes through the whole bag once, so a set that is in it must turn up
    // among the results.
    for (int i = 0; i < gen->m_ChargingSetsBag.GetNumberOfElements(); ++i)
        drawn.insert(gen->m_ChargingSetsBag.GetNext());
    int chargeOnly = 0;
    for (std::size_t i = 0; i < gen->m_Sets.size(); ++i) {
        if (!gen->m_Sets[i].m_bChargeOnly) continue;
        ++chargeOnly;
        // The message numbers sets from 1, like the tutorial script and the remote data.
        EXPECT_TRUE(drawn.contains(static_cast<int>(i))) << "charge-only set " << i + 1 << " never charges";
    }
    // Guards against a pass with nothing checked, should the game's sets contain none for charging
    // only.
    EXPECT_GT(chargeOnly, 0);
}
