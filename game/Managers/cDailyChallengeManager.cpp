/*
 * Holds the current set of daily challenges as points whose x is a row of the challenge table, y
 * the progress and z the progress last shown. Choosing rows, by flag or by draw, ends in one
 * assignment step that clears progress, sets the expiry and saves. Counters of a run and single
 * events both add progress through the same clamped step. Remote rows can replace or extend the
 * table while a set is running, so points are resolved to rows at each use, and the type flags are
 * rebuilt after each change of table or set.
 */
#include "game/Managers/cDailyChallengeManager.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

#include "framework/RemoteData/InvariantParse.h"
#include "framework/RemoteData/cRemoteData.h"
#include "framework/RemoteData/cRemoteDataManager.h"
#include "framework/Runtime/Main.h"
#include "game/ExecutionOrder.h"
#include "game/Gameplay/cRunData.h"
#include "game/Managers/TweakablesText.h"
#include "game/Managers/cGameManager.h"
#include "game/Managers/cTweakablesManager.h"
#include "game/UI/cDailyChallengesScreen.h"
#include "modules/Save/cSaveDataComponent_Player.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

namespace {

using eChallengeTypes = cDailyChallengeManager::eChallengeTypes;
using eCounting = cDailyChallengeManager::eCounting;
using Kelvane::RemoteData::InvariantParse;

// Names and values come from the same macro list, so both arrays have the same order and length.
constexpr const char* kNames[] = {CDAILYCHALLENGE_TYPES(RB_ENUM_LIST_NAME)};
constexpr std::int32_t kValues[] = {CDAILYCHALLENGE_TYPES(RB_ENUM_LIST_VALUE)};
// The list starts at NONE = -1, so the name of value v is at v + 1.
constexpr bool ValuesRunFromMinusOne() {
    for (std::size_t i = 0; i < std::size(kValues); ++i)
        if (kValues[i] != static_cast<std::int32_t>(i) - 1) return false;
    return true;
}
// ChallengeName finds a name by adding 1 to the value, so a gap or a changed order in the list
// must stop the build. The next check ties kLastType to the list: with NONE in front, the length
// is the last value plus 2.
static_assert(ValuesRunFromMinusOne());
static_assert(std::size(kValues) == cDailyChallengeManager::kLastType + 2);

constexpr const char* kRemoteKey = "dailyChallenges";
constexpr std::int32_t kDefaultRefreshMinutes = 1440;
constexpr int kDrawTries = 1000;

// The run counter a type reads: the run's total for types counted within one run, the count since
// the last check for types counted across runs.
const std::int32_t* RunCounter(const cRunData& run, eChallengeTypes type) {
    switch (type) {
        case eChallengeTypes::DISTANCE: return &run.m_nTotalDistance;
        case eChallengeTypes::ONFIRE: return &run.m_nTotalOnFire;
        case eChallengeTypes::GEMS: return &run.m_nTotalGems;
        case eChallengeTypes::STARS: return &run.m_nTotalStars;
        case eChallengeTypes::SMASH: return &run.m_nTotalSmash;
        case eChallengeTypes::KNOCKOUTS: return &run.m_nTotalKnockout;
        case eChallengeTypes::KNOCKOUTS_CHARGER: return &run.m_nTotalKnockoutCharger;
        case eChallengeTypes::DISTANCE_TOTAL: return &run.m_nDistance;
        case eChallengeTypes::GEMS_TOTAL: return &run.m_nGemCount;
        case eChallengeTypes::KNOCKOUTS_TOTAL: return &run.m_nKnockoutCount;
        case eChallengeTypes::SPIN_TOTAL: return &run.m_nSpinCount;
        case eChallengeTypes::STARS_TOTAL: return &run.m_nStarCount;
        case eChallengeTypes::DIE_DEFENDER_TOTAL: return &run.m_nDeathDefender;
        case eChallengeTypes::DIE_CHARGER_TOTAL: return &run.m_nDeathCharger;
        case eChallengeTypes::ONFIRE_TOTAL: return &run.m_nOnFireCount;
        case eChallengeTypes::SMASH_TOTAL: return &run.m_nSmashCount;
        case eChallengeTypes::KNOCKOUTS_CHARGER_TOTAL: return &run.m_nKnockoutChargerCount;
        default: return nullptr;
    }
}

// One bit per type, so a set of types fits one integer: type 3 gives 8. NONE and values outside
// the list give 0, which blocks nothing in a draw.
std::int32_t TypeBit(eChallengeTypes type) {
    const auto value = static_cast<std::int32_t>(type);
    return value >= 0 && value <= cDailyChallengeManager::kLastType ? std::int32_t{1} << value : 0;
}

// Null when there is no player save; callers then work on the challenges in memory alone.
cSaveDataComponent_Player::cSaveDataPlayer* PlayerSave() {
    return Main::SaveDataComponentPlayer ? &Main::SaveDataComponentPlayer->GetSaveData() : nullptr;
}

cRunData* RunData() { return Main::GameManager ? Main::GameManager->m_RunData.get() : nullptr; }

void AppendTwoDigits(cSpeedString& text, std::int32_t value) {
    if (value < 10) text.Append('0');
    text.Append(value);
}

}  // namespace

// Widened to 64 bits before the 1 is added, so that even the largest enum value cannot overflow on
// its way to the range check.
const char* cDailyChallengeManager::ChallengeName(eChallengeTypes type) {
    const auto index = static_cast<std::int64_t>(type) + 1;
    return index >= 0 && index < static_cast<std::int64_t>(std::size(kNames)) ? kNames[index] : "UNKNOWN";
}

// Decides which path may advance a type: GetRunChallengeData handles the first two groups,
// IncreaseChallengeData the event group. NEVER also keeps a type out of draws and out of remote
// rows, so a new type must be listed here before it can be used.
cDailyChallengeManager::eCounting cDailyChallengeManager::Counting(eChallengeTypes type) {
    switch (type) {
        case eChallengeTypes::DISTANCE:
        case eChallengeTypes::ONFIRE:
        case eChallengeTypes::GEMS:
        case eChallengeTypes::STARS:
        case eChallengeTypes::SMASH:
        case eChallengeTypes::KNOCKOUTS:
        case eChallengeTypes::KNOCKOUTS_CHARGER: return eCounting::WITHIN_ONE_RUN;
        case eChallengeTypes::DISTANCE_TOTAL:
        case eChallengeTypes::GEMS_TOTAL:
        case eChallengeTypes::KNOCKOUTS_TOTAL:
        case eChallengeTypes::SPIN_TOTAL:
        case eChallengeTypes::STARS_TOTAL:
        case eChallengeTypes::DIE_DEFENDER_TOTAL:
        case eChallengeTypes::DIE_CHARGER_TOTAL:
        case eChallengeTypes::ONFIRE_TOTAL:
        case eChallengeTypes::SMASH_TOTAL:
        case eChallengeTypes::KNOCKOUTS_CHARGER_TOTAL: return eCounting::ACROSS_RUNS;
        case eChallengeTypes::PLAY_RUN:
        case eChallengeTypes::UNLOCK_CHARACTERS:
        case eChallengeTypes::OPEN_CHAR_SELECT:
        case eChallengeTypes::EQUIP_CHARACTER:
        case eChallengeTypes::UNLOCK_STADIUM:
        case eChallengeTypes::OPEN_STADIUM_SELECT:
        case eChallengeTypes::EQUIP_STADIUM: return eCounting::BY_EVENT;
        default: return eCounting::NEVER;
    }
}

int cDailyChallengeManager::ExecutionOrder() const { return ExecutionOrder::DailyChallengeManager; }

void cDailyChallengeManager::Awake() {
    Main::DailyChallengeManager = this;
    engine::DontDestroyOnLoad(gameObject());
    m_nDailyChallengeCount = static_cast<std::int32_t>(m_DailyChallenges.size());
    if (const auto* save = PlayerSave()) {
        m_bFTUEComplete = save->GetDailyChallengeFTUEComplete();
        m_DailyChallengeExpireTime = engine::DateTime::FromTimePoint(save->GetCurrentDailyChallengeExpireDate());
        m_DailyChallengeExpireTicks = m_DailyChallengeExpireTime.Ticks();
        const std::vector<Point3>& saved = save->GetDailyChallenges();
        // A save with fewer entries than slots leaves the rest at the default point, and extra
        // entries are ignored.
        for (std::size_t i = 0; i < m_CurrentDailyChallenges.size(); ++i)
            m_CurrentDailyChallenges[i] = i < saved.size() ? saved[i] : Point3();
    }
    // Outside the save test, because the flags must match the slots in either case.
    UpdateFlags();
}

// A data set that is already held is applied at once; the registration then handles those that
// arrive later.
void cDailyChallengeManager::Start() {
    using Kelvane::RemoteData::cRemoteDataManager;
    if (cRemoteDataManager::Instance)
        if (auto* held = cRemoteDataManager::Instance->GetRemoteDataSetWithName(TweakablesText::kDataSetName))
            onRemoteDataProcessed(*held, TweakablesText::kDataSetName);
    m_RemoteData = cRemoteDataManager::RegisterComponent(
        [this](Kelvane::RemoteData::cRemoteData& data, const std::string& name) { onRemoteDataProcessed(data, name); },
        TweakablesText::kDataSetName);
}

// The registered callback captures this object, so the registration ends with it.
void cDailyChallengeManager::OnDestroy() { m_RemoteData.Reset(); }

// Remote rows ------------------------------------------------------------------------------------

void cDailyChallengeManager::onRemoteDataProcessed(Kelvane::RemoteData::cRemoteData& data, const std::string& name) {
    if (name != TweakablesText::kDataSetName) return;
    if (const auto value = TweakablesText(data).Text(kRemoteKey)) ApplyRemoteChallenges(*value);
}

// Rows are applied in order and each takes effect immediately. A row whose numbers parse but do
// not fit is skipped alone, while one without numeric index, type and target ends the reading; the
// rows applied before it stay.
void cDailyChallengeManager::ApplyRemoteChallenges(const std::string& value) {
    const auto skip = [](std::string_view row, const char* why) {
        engine::Log::Warning(std::string(kRemoteKey) + ": row \"" + std::string(row) + "\" skipped: " + why);
    };
    for (const std::string_view row : TweakablesText::Split(value, '|')) {
        const std::vector<std::string_view> fields = TweakablesText::Split(row, ',');
        // The field count is tested before any field is read, so a short row ends up in the same
        // error branch as one that does not parse.
        const auto index = fields.size() >= 5 ? InvariantParse::Int32(fields[0]) : std::nullopt;
        const auto type = fields.size() >= 5 ? InvariantParse::Int32(fields[1]) : std::nullopt;
        const auto target = fields.size() >= 5 ? InvariantParse::Int32(fields[2]) : std::nullopt;
        if (!index || !type || !target) {
            engine::Log::Error(std::string(kRemoteKey) + ": row \"" + std::string(row) +
                               "\" lacks a numeric index, type or target; the rows after it are not read");
            break;
        }
        const auto challengeType = static_cast<eChallengeTypes>(*type);
        const auto size = static_cast<std::int32_t>(m_DailyChallenges.size());
        // An index equal to the size appends, so the table grows without gaps. With 10 rows, index
        // 10 is added and makes 11; index 12 is then beyond the end and skipped.
        if (*index < 0) skip(row, "index below 0");
        else if (*index > size) skip(row, "index beyond the end of the table");
        else if (*type < 0 || *type > kLastType || Counting(challengeType) == eCounting::NEVER)
            skip(row, "type that is not counted");
        else if (*target < 1) skip(row, "target below 1");
        else {
            // Only the exact text "true" sets a flag; any other text counts as false.
            const sDailyChallenge challenge{challengeType, *target, fields[3] == "true", fields[4] == "true"};
            if (*index == size) m_DailyChallenges.push_back(challenge);
            else m_DailyChallenges[static_cast<std::size_t>(*index)] = challenge;
        }
    }
    m_nDailyChallengeCount = static_cast<std::int32_t>(m_DailyChallenges.size());
    // The table may now contain a row that was outside it, or the reverse, so the warning may be
    // given anew and the flags are read again from the new types.
    m_bLoggedRowOutsideTable = false;
    UpdateFlags();
}

// Sets -------------------------------------------------------------------------------------------

bool cDailyChallengeManager::DisplayDailyChallengeScreen() {
    const auto* save = PlayerSave();
    if (!save || !save->GetFTUERunsComplete()) return false;
    if (m_DailyChallengeExpireTicks == 0) {
        SetTutorialChallenges();
        return true;
    }
    return DailyChallengeRefreshRequired() || m_bDisplayAtNextRequest;
}

// Until the introduction is complete a set does not run out, whatever its expiry says.
bool cDailyChallengeManager::DailyChallengeRefreshRequired() const {
    return m_bFTUEComplete && engine::DateTime::Now() >= m_DailyChallengeExpireTime;
}

void cDailyChallengeManager::SetTutorialChallenges() {
    AssignFlaggedSet(&sDailyChallenge::m_TutorialChallenge, " Tutorials Challenges Not Found!");
}

void cDailyChallengeManager::SetDay1Challenges() {
    if (cRunData* run = RunData()) run->RefreshedChallenges();
    AssignFlaggedSet(&sDailyChallenge::m_Day1Challenge, " Day 1 Challenges Not Found!");
}

// Takes the first rows in table order that carry the flag, one for each slot. If the table has too
// few, the error tells how many were found and the slots left over point at row 0.
void cDailyChallengeManager::AssignFlaggedSet(bool sDailyChallenge::*flagged, const char* missingText) {
    std::array<std::int32_t, kChallenges> rows{};
    std::size_t found = 0;
    for (std::size_t i = 0; i < m_DailyChallenges.size() && found < rows.size(); ++i)
        if (m_DailyChallenges[i].*flagged) rows[found++] = static_cast<std::int32_t>(i);
    if (found < rows.size()) engine::Log::Error(std::to_string(found) + missingText, this);
    AssignSet(rows);
}

// Each draw is told the types already drawn, so that one set does not repeat a type. The flags of
// the previous set are still in m_CurrentDailyChallengeFlags at this point, because AssignSet
// replaces them only after the last draw.
void cDailyChallengeManager::RefreshDailyChallenges() {
    if (cRunData* run = RunData()) run->RefreshedChallenges();
    std::array<std::int32_t, kChallenges> rows{};
    std::int32_t drawn = 0;
    for (std::int32_t& row : rows) {
        row = DrawRow(drawn);
        // An empty table makes DrawRow return 0, which is not a valid row then, so the table is
        // tested before it is indexed.
        drawn |= TypeBit(m_DailyChallenges.empty() ? eChallengeTypes::NONE
                                                   : m_DailyChallenges[static_cast<std::size_t>(row)].m_ChallengeType);
    }
    AssignSet(rows);
}

// Draws at random among the rows that are outside the tutorial, can be counted and have an
// unblocked type. If the random tries fail, it scans the table in order with fewer and fewer
// rules, so the call ends with any table.
std::int32_t cDailyChallengeManager::DrawRow(std::int32_t drawnFlags) const {
    const auto count = std::min(m_nDailyChallengeCount, static_cast<std::int32_t>(m_DailyChallenges.size()));
    if (count <= 0) {
        engine::Log::Error("The challenge table is empty: no challenge to draw", this);
        return 0;
    }
    const auto usable = [&](std::int32_t index, std::int32_t blocked) {
        const sDailyChallenge& row = m_DailyChallenges[static_cast<std::size_t>(index)];
        return !row.m_TutorialChallenge && Counting(row.m_ChallengeType) != eCounting::NEVER &&
               (TypeBit(row.m_ChallengeType) & blocked) == 0;
    };
    // Types of the previous set and of this one are blocked alike. If the previous set had types 0
    // and 3 and type 5 is already drawn, the mask is 1 + 8 + 32 = 41.
    const std::int32_t allRules = m_CurrentDailyChallengeFlags | drawnFlags;
    for (int attempt = 0; attempt < kDrawTries; ++attempt) {
        const std::int32_t index = engine::Random::Range(0, count);
        if (usable(index, allRules)) return index;
    }
    // The table cannot supply a row by the rules: the rules give way one by one so the draw ends.
    const struct {
        std::int32_t blocked;
        const char* dropped;
    } fallbacks[] = {{allRules, nullptr},
                     {drawnFlags, "a type of the previous set"},
                     {0, "a type of the previous set or one already drawn"}};
    for (const auto& fallback : fallbacks)
        for (std::int32_t index = 0; index < count; ++index)
            if (usable(index, fallback.blocked)) {
                if (fallback.dropped)
                    engine::Log::Warning(std::string("The challenge table is too small to redraw: row ") +
                                             std::to_string(index) + " repeats " + fallback.dropped,
                                         this);
                return index;
            }
    engine::Log::Error("The challenge table holds no row to draw outside the tutorial", this);
    return 0;
}

// The one way a new set comes into force. The slots are filled first, as SaveChallenges writes
// them from memory and UpdateFlags reads their types.
void cDailyChallengeManager::AssignSet(const std::array<std::int32_t, kChallenges>& rows) {
    // Progress and last seen progress both start at zero.
    for (std::size_t i = 0; i < rows.size(); ++i) m_CurrentDailyChallenges[i] = Point3(rows[i], 0, 0);
    std::int32_t minutes = Main::TweakablesManager ? Main::TweakablesManager->m_nDailyChallengeRefreshTimeMinutes
                                                   : kDefaultRefreshMinutes;
    // A refresh time of zero or less would make the set expire as soon as it is assigned.
    if (minutes <= 0) minutes = kDefaultRefreshMinutes;
    const engine::DateTime now = engine::DateTime::Now();
    engine::DateTime expiry;
    try {
        expiry = now + engine::TimeSpan::FromMinutes(minutes);
    } catch (const std::out_of_range&) {
        // A refresh time too large for the date range gives the latest date there is instead of
        // ending the assignment.
        expiry = engine::DateTime(engine::DateTime::MaxTicks);
    }
    if (auto* save = PlayerSave()) {
        save->SetDailyChallengeExpireDate(expiry.ToTimePoint());
        save->SetDailyChallengeRewardCollected(false);
        SaveChallenges();
        // The save keeps whole seconds: the countdown runs to the same instant after a restart.
        expiry = engine::DateTime::FromTimePoint(save->GetCurrentDailyChallengeExpireDate());
    } else {
        // Without a save the fraction of a second is cut off here, so the countdown has the same
        // precision in both cases.
        expiry = engine::DateTime(expiry.Ticks() - expiry.Ticks() % engine::TimeSpan::TicksPerSecond);
    }
    m_DailyChallengeExpireTime = expiry;
    m_DailyChallengeExpireTicks = expiry.Ticks();
    // Cleared before UpdateFlags, which resolves the new rows and may have to warn about them.
    m_bLoggedRowOutsideTable = false;
    UpdateFlags();
}

// Slots whose row is outside the table add no bit when their row counts as none.
void cDailyChallengeManager::UpdateFlags() {
    m_CurrentDailyChallengeFlags = 0;
    for (int slot = 0; slot < kChallenges; ++slot) m_CurrentDailyChallengeFlags |= TypeBit(Row(slot).m_ChallengeType);
}

void cDailyChallengeManager::SaveChallenges() const {
    if (auto* save = PlayerSave())
        save->SetDailyChallenges({m_CurrentDailyChallenges.begin(), m_CurrentDailyChallenges.end()});
}

void cDailyChallengeManager::RefreshScreen() {
    if (m_DailyChallengeScreen) m_DailyChallengeScreen->RefreshPage();
}

// Returns a copy, so the result stays valid when remote rows change the table. The slot starts at
// 0 and is not checked here; callers pass only slots inside the set.
cDailyChallengeManager::sDailyChallenge cDailyChallengeManager::Row(int slot) const {
    const std::int32_t index = m_CurrentDailyChallenges[static_cast<std::size_t>(slot)].x;
    if (index >= 0 && index < static_cast<std::int32_t>(m_DailyChallenges.size()))
        return m_DailyChallenges[static_cast<std::size_t>(index)];
    // Getters call this often, so the warning is given once and not again until the table or the
    // set changes.
    if (!m_bLoggedRowOutsideTable) {
        m_bLoggedRowOutsideTable = true;
        engine::Log::Warning("A saved challenge names row " + std::to_string(index) +
                                 ", outside the challenge table; it counts as none until the next set",
                             this);
    }
    return {};
}

// Progress ---------------------------------------------------------------------------------------

bool cDailyChallengeManager::HasChallenges() const {
    return m_CurrentDailyChallenges[0].x != m_CurrentDailyChallenges[1].x;
}

// Adds in 64 bits and stops at the target: 80 + 35 with a target of 100 gives 100. Progress does
// not go down, even when a changed table has lowered the target below what was reached. Returns
// true when the target is met.
bool cDailyChallengeManager::AddProgress(Point3& challenge, std::int64_t amount, std::int32_t target) {
    const std::int64_t progress = std::min<std::int64_t>(std::int64_t{challenge.y} + amount, target);
    challenge.y = static_cast<std::int32_t>(std::max<std::int64_t>(progress, challenge.y));
    if (challenge.y < target) return false;
    m_bDisplayAtNextRequest = true;
    return true;
}

// Moves the results of a run into the challenges. Completed slots are passed over, so the result
// is true only if a challenge was completed by this call.
bool cDailyChallengeManager::GetRunChallengeData() {
    if (!HasChallenges()) return false;
    cRunData* run = RunData();
    bool completed = false;
    for (int slot = 0; slot < kChallenges && run; ++slot) {
        const sDailyChallenge row = Row(slot);
        Point3& challenge = m_CurrentDailyChallenges[static_cast<std::size_t>(slot)];
        if (challenge.y >= row.m_Quantity) continue;
        const std::int32_t* counter = RunCounter(*run, row.m_ChallengeType);
        if (!counter) continue;
        switch (Counting(row.m_ChallengeType)) {
            case eCounting::ACROSS_RUNS:
                // The counter holds just what came in since the last check, so it is added to the
                // saved progress. A negative count is taken as zero.
                completed |= AddProgress(challenge, std::max(*counter, 0), row.m_Quantity);
                break;
            case eCounting::WITHIN_ONE_RUN:
                // All or nothing: with a target of 500, a run of 480 leaves the progress as it
                // was, and one of 510 sets it to 500.
                if (*counter >= row.m_Quantity) completed |= AddProgress(challenge, row.m_Quantity, row.m_Quantity);
                break;
            default: break;
        }
    }
    SaveChallenges();
    // Must follow the loop, which reads these counters. Without the reset the next check would add
    // the same counts again.
    if (run) run->ResetChallengeData();
    return completed;
}

// Adds one step to each unfinished slot of this type. Types that are counted from a run are
// refused with an error, as their progress comes from GetRunChallengeData and would otherwise be
// counted by two paths.
bool cDailyChallengeManager::IncreaseChallengeData(eChallengeTypes type) {
    if (!HasChallenges()) return false;
    bool completed = false;
    for (int slot = 0; slot < kChallenges; ++slot) {
        const sDailyChallenge row = Row(slot);
        Point3& challenge = m_CurrentDailyChallenges[static_cast<std::size_t>(slot)];
        if (row.m_ChallengeType != type || challenge.y >= row.m_Quantity) continue;
        if (Counting(type) != eCounting::BY_EVENT) {
            engine::Log::Error(std::string("Challenge (") + ChallengeName(type) + ") is not designed to be increased here",
                               this);
            continue;
        }
        completed |= AddProgress(challenge, 1, row.m_Quantity);
    }
    SaveChallenges();
    return completed;
}

// The getters that take n count challenges from 1, while Row and the slot array count from 0. An n
// outside the set gives NONE, or zero in the getters below.
eChallengeTypes cDailyChallengeManager::GetChallengeType(int n) const {
    return n >= 1 && n <= kChallenges ? Row(n - 1).m_ChallengeType : eChallengeTypes::NONE;
}

std::int32_t cDailyChallengeManager::GetChallengeQuantity(int n) const {
    return n >= 1 && n <= kChallenges ? Row(n - 1).m_Quantity : 0;
}

float cDailyChallengeManager::GetChallengeProgressNormalised(int n) const {
    if (n < 1 || n > kChallenges) return 0;
    // At least 1, so that a row with quantity 0 does not divide by zero.
    const auto target = static_cast<float>(std::max(Row(n - 1).m_Quantity, 1));
    return std::clamp(static_cast<float>(m_CurrentDailyChallenges[static_cast<std::size_t>(n - 1)].y) / target, 0.f, 1.f);
}

// Subtracted in 64 bits and held at zero or above, since progress can exceed a target that remote
// rows have lowered: 100 reached of a target now 80 leaves 0, not -20.
std::int32_t cDailyChallengeManager::GetChallengeProgressQuantityRemaining(int n) const {
    if (n < 1 || n > kChallenges) return 0;
    const std::int64_t left =
        std::int64_t{Row(n - 1).m_Quantity} - m_CurrentDailyChallenges[static_cast<std::size_t>(n - 1)].y;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(left, 0, Row(n - 1).m_Quantity));
}

// Same scale as the current progress, but from z, so the two can be compared to show what was
// gained since the last look.
float cDailyChallengeManager::GetChallengeLastSeenProgressNormalised(int n) const {
    if (n < 1 || n > kChallenges) return 0;
    const auto target = static_cast<float>(std::max(Row(n - 1).m_Quantity, 1));
    return std::clamp(static_cast<float>(m_CurrentDailyChallenges[static_cast<std::size_t>(n - 1)].z) / target, 0.f, 1.f);
}

// Call this after the last seen progress has been read, because it makes both values equal. It is
// saved, so the gain is not shown again after a restart.
void cDailyChallengeManager::StoreLastSeenValues() {
    for (Point3& challenge : m_CurrentDailyChallenges) challenge.z = challenge.y;
    SaveChallenges();
}

bool cDailyChallengeManager::RewardWaitingToBeCollected() const {
    const auto* save = PlayerSave();
    if (save && save->GetDailyChallengeRewardCollected()) return false;
    for (int n = 1; n <= kChallenges; ++n)
        if (GetChallengeProgressNormalised(n) != 1.f) return false;
    return true;
}

// Completes the chosen slot by raising its progress to the target. m_nPendingChallengeToSkip
// counts from 0 and must be set beforehand; a value outside the set only logs a warning.
void cDailyChallengeManager::SkipChallenge() {
    if (m_nPendingChallengeToSkip < 0 || m_nPendingChallengeToSkip >= kChallenges) {
        engine::Log::Warning("No challenge chosen to skip: slot " + std::to_string(m_nPendingChallengeToSkip), this);
        return;
    }
    const auto slot = static_cast<std::size_t>(m_nPendingChallengeToSkip);
    m_CurrentDailyChallenges[slot].y = Row(m_nPendingChallengeToSkip).m_Quantity;
    SaveChallenges();
    RefreshScreen();
}

// Takes a slot counted from 0, unlike the getters that take n.
bool cDailyChallengeManager::IsChallengeComplete(int slot) const {
    if (slot < 0 || slot >= kChallenges) return false;
    return m_CurrentDailyChallenges[static_cast<std::size_t>(slot)].y >= Row(slot).m_Quantity;
}

void cDailyChallengeManager::ResetChallenge(int n) {
    if (n < 1 || n > kChallenges) return;
    m_CurrentDailyChallenges[static_cast<std::size_t>(n - 1)].y = 0;
    SaveChallenges();
    RefreshScreen();
}

// Countdown --------------------------------------------------------------------------------------

double cDailyChallengeManager::GetChallengeTimeRemaining() const {
    return (m_DailyChallengeExpireTime - engine::DateTime::Now()).TotalSeconds();
}

// Builds the text in a member and returns a reference to it, so the next call overwrites what an
// earlier one returned. Until the introduction is complete the text is empty.
const std::string& cDailyChallengeManager::GetChallengeTimeRemainingString() {
    if (!m_bFTUEComplete) {
        m_TimeRemainingString.Clear();
        return m_TimeRemainingString.ToString();
    }
    const engine::TimeSpan left = m_DailyChallengeExpireTime - engine::DateTime::Now();
    if (left.Ticks() <= 0) {
        m_TimeRemainingString.Set("0h : 0m : 0s");
        return m_TimeRemainingString.ToString();
    }
    m_TimeRemainingString.Clear();
    // Total hours, not hours of a day, so times beyond a day keep counting up: 93784 seconds left
    // read "26h:03m:04s". Minutes and seconds are the remainders within their hour and minute.
    AppendTwoDigits(m_TimeRemainingString, static_cast<std::int32_t>(left.Ticks() / engine::TimeSpan::TicksPerHour));
    m_TimeRemainingString.Append("h:");
    AppendTwoDigits(m_TimeRemainingString, left.Minutes());
    m_TimeRemainingString.Append("m:");
    AppendTwoDigits(m_TimeRemainingString, left.Seconds());
    m_TimeRemainingString.Append('s');
    return m_TimeRemainingString.ToString();
}
