/*
 * Keeps the player's saved progress in memory and converts it to and from a serialization graph.
 * On the way out WriteGraph places values by position, following the member list in PayloadInfo;
 * on the way back FromGraph finds each member by name and passes a fallback of 0 or false. Some
 * setters trigger a full save at once, while the score, spin, counter and expiry-date changes stay
 * in memory until a later save. Expiry parts and free-gift fields use -1 as their reset mark, and
 * the readers have to allow for it.
 */
#include <chrono>

#include "framework/Runtime/Main.h"
#include "modules/Helpers/IntegerMath.h"
#include "modules/Save/cSaveDataComponent_Player.h"
#include "modules/Save/cSaveDataManager.h"
#include "modules/Save/cSaveDataTypes.h"
#include "platform/serialization/MemberAccess.h"

using serialization::ClassInfo;
using serialization::MemberAccess;
using serialization::MemberType;
using serialization::PrimitiveType;
using serialization::Value;
using Payload = cSaveDataComponent_Player::cSaveDataPlayer;

namespace {

const std::string kLibrary(Varnel::SaveData::cSaveDataTypes::kLibrary);
constexpr const char* kPoint3 = "Point3";

// Names and types are parallel lists, and WriteGraph supplies x, y and z in this same order. The
// record is built on the first call and shared afterwards.
const ClassInfo& Point3Info() {
    static const ClassInfo info{
        kPoint3,
        kLibrary,
        {"x", "y", "z"},
        {MemberType::Primitive(PrimitiveType::Int32), MemberType::Primitive(PrimitiveType::Int32),
         MemberType::Primitive(PrimitiveType::Int32)}};
    return info;
}

// The element type refers to the class by name, so it must use the same name and library as
// Point3Info. ReadChallenges tests for that name too.
const MemberType& Point3Element() {
    static const MemberType type = MemberType::Class(kPoint3, kLibrary);
    return type;
}

// The members in stream order. The integers are listed by name once and read and written in a
// loop, so the order lives in one place.
const ClassInfo& PayloadInfo() {
    // Names and types pair up by position, nineteen of each, and WriteGraph fills v[0] to v[18] by
    // the same positions. A member added in the middle shifts every later index there, so all
    // three lists have to change together.
    static const ClassInfo info = [] {
        const MemberType i32 = MemberType::Primitive(PrimitiveType::Int32);
        const MemberType b = MemberType::Primitive(PrimitiveType::Boolean);
        return ClassInfo{
            std::string(Payload::StaticType().name),
            kLibrary,
            {"m_PlayerSettings", "m_HighScore", "m_nAccumulatedScore", "m_nAccumulatedSpins", "m_bFTUERunsComplete",
             "m_bDailyChallengeFTUEComplete", "m_bEquipCharacterFTUEComplete", "m_LastFreeGiftGiven",
             "m_LastFreeGiftIndex", "m_FreeGiftsRecieved", "m_nDailyChallenge_ExpireYear",
             "m_nDailyChallenge_ExpireMonth", "m_nDailyChallenge_ExpireDay", "m_nDailyChallenge_ExpireHour",
             "m_nDailyChallenge_ExpireMinute", "m_nDailyChallenge_ExpireSecond", "m_DailyChallenges",
             "m_DailyChallengesRewardCollected", "m_nGamesSinceLastCharacterUnlock"},
            {MemberType::PrimitiveArray(PrimitiveType::Boolean), i32, i32, i32, b, b, b, i32, i32, i32, i32, i32, i32,
             i32, i32, i32, MemberType::Class("Point3[]", kLibrary), b, i32}};
    }();
    return info;
}

// This is the full save, so one changed flag rewrites every component's file, not just the
// player's. Without a manager the change simply stays in memory, and a failed write is thrown
// through the setter that called this.
void SaveGame() {
    if (auto* manager = Main::SaveDataManager.get()) manager->SaveGame();
}

// The list's real length is checked as well as the constant, because a loaded list has whatever
// length the stream held. A list of 3 entries refuses index 3 even if the constant would allow it.
// The sign test comes first, since a negative index would turn into a huge size_t.
bool ValidSetting(const Payload& p, int playerSetting) {
    return playerSetting >= 0 && playerSetting < cSaveDataComponent_Player::PLAYER_SETTINGS_COUNT &&
           static_cast<std::size_t>(playerSetting) < p.m_PlayerSettings.size();
}

std::vector<Point3> ReadChallenges(const serialization::Node& node) {
    const serialization::Node* array = MemberAccess::Object(node, "m_DailyChallenges");
    std::vector<Point3> out;
    // A stream without this member gives an empty list, while a member of the wrong shape is an
    // error.
    if (array == nullptr) return out;
    // The kind is tested first, so elementType is read only from an array node.
    if (array->kind != serialization::NodeKind::Array || array->elementType->className != kPoint3) {
        throw serialization::SerializationException("m_DailyChallenges is not an array of Point3");
    }
    out.reserve(array->values.size());
    for (const Value& element : array->values) {
        // One bad element fails the whole read instead of being skipped, so positions in the list
        // still match positions in the stream.
        if (!element.IsObject() || !element.GetNode()->IsClass(kPoint3)) {
            throw serialization::SerializationException("m_DailyChallenges holds something other than a Point3");
        }
        const serialization::Node& p = *element.GetNode();
        out.emplace_back(MemberAccess::Int32(p, "x", 0), MemberAccess::Int32(p, "y", 0),
                         MemberAccess::Int32(p, "z", 0));
    }
    return out;
}

}  // namespace

// PayloadInfo writes this name into the stream, so it is part of the file format: after a change
// here, files written earlier would carry a different class name.
const serialization::BoundType& Payload::StaticType() {
    static const serialization::BoundType type{"cSaveDataComponent_Player+cSaveDataPlayer", &cSaveData::StaticType()};
    return type;
}

std::unique_ptr<Payload> Payload::Create() {
    auto payload = std::make_unique<Payload>();
    // Both lists get their length before ResetToDefault runs, because it fills what is there and
    // does not resize. The reset then adds the -1 marks to the gift and expiry fields.
    payload->m_PlayerSettings.assign(m_NumPlayerSettings, false);
    payload->m_DailyChallenges.assign(kNumDailyChallenges, Point3());
    payload->ResetToDefault();
    return payload;
}

serialization::Node& Payload::WriteGraph(serialization::Graph& graph) const {
    serialization::Node& node = graph.AddClass(PayloadInfo());
    // The references node and v stay in use while further nodes are added below, so the graph must
    // keep existing nodes in place as it grows.
    std::vector<Value>& v = node.values;
    const std::vector<bool>& settings = m_PlayerSettings;
    serialization::Node& settingsArray =
        graph.AddPrimitiveArray(PrimitiveType::Boolean, static_cast<std::uint32_t>(settings.size()));
    // A vector<bool> has no plain bool array to copy from, so each flag is written as its own
    // byte: true, false, true becomes 1, 0, 1.
    for (std::size_t i = 0; i < settings.size(); ++i) settingsArray.bytes[i] = settings[i] ? 1 : 0;
    serialization::Node& challenges =
        graph.AddArray(Point3Element(), static_cast<std::uint32_t>(m_DailyChallenges.size()));
    // Each challenge gets a node of its own, even when two hold equal numbers, and keeps its place
    // in the list.
    for (std::size_t i = 0; i < m_DailyChallenges.size(); ++i) {
        serialization::Node& p = graph.AddClass(Point3Info(), true);
        p.values = {Value::Int32(m_DailyChallenges[i].x), Value::Int32(m_DailyChallenges[i].y),
                    Value::Int32(m_DailyChallenges[i].z)};
        challenges.values[i] = Value::Of(&p);
    }
    // The index is the member's place in PayloadInfo. The challenges array was built earlier but
    // belongs in slot 16, between the expiry second and the reward flag.
    v[0] = Value::Of(&settingsArray);
    v[1] = Value::Int32(m_HighScore);
    v[2] = Value::Int32(m_nAccumulatedScore);
    v[3] = Value::Int32(m_nAccumulatedSpins);
    v[4] = Value::Boolean(m_bFTUERunsComplete);
    v[5] = Value::Boolean(m_bDailyChallengeFTUEComplete);
    v[6] = Value::Boolean(m_bEquipCharacterFTUEComplete);
    v[7] = Value::Int32(m_LastFreeGiftGiven);
    v[8] = Value::Int32(m_LastFreeGiftIndex);
    v[9] = Value::Int32(m_FreeGiftsRecieved);
    v[10] = Value::Int32(m_nDailyChallenge_ExpireYear);
    v[11] = Value::Int32(m_nDailyChallenge_ExpireMonth);
    v[12] = Value::Int32(m_nDailyChallenge_ExpireDay);
    v[13] = Value::Int32(m_nDailyChallenge_ExpireHour);
    v[14] = Value::Int32(m_nDailyChallenge_ExpireMinute);
    v[15] = Value::Int32(m_nDailyChallenge_ExpireSecond);
    v[16] = Value::Of(&challenges);
    v[17] = Value::Boolean(m_DailyChallengesRewardCollected);
    v[18] = Value::Int32(m_nGamesSinceLastCharacterUnlock);
    return node;
}

std::unique_ptr<Payload> Payload::FromGraph(const serialization::Node& node) {
    // Starts from a bare payload rather than Create, so list lengths come from the stream and the
    // -1 marks are not applied first.
    auto p = std::make_unique<Payload>();
    if (const auto* settings = MemberAccess::PrimitiveArray(node, "m_PlayerSettings", PrimitiveType::Boolean)) {
        p->m_PlayerSettings = settings->Elements<bool>(PrimitiveType::Boolean);
    }
    p->m_HighScore = MemberAccess::Int32(node, "m_HighScore", 0);
    p->m_nAccumulatedScore = MemberAccess::Int32(node, "m_nAccumulatedScore", 0);
    p->m_nAccumulatedSpins = MemberAccess::Int32(node, "m_nAccumulatedSpins", 0);
    p->m_bFTUERunsComplete = MemberAccess::Boolean(node, "m_bFTUERunsComplete", false);
    p->m_bDailyChallengeFTUEComplete = MemberAccess::Boolean(node, "m_bDailyChallengeFTUEComplete", false);
    p->m_bEquipCharacterFTUEComplete = MemberAccess::Boolean(node, "m_bEquipCharacterFTUEComplete", false);
    p->m_LastFreeGiftGiven = MemberAccess::Int32(node, "m_LastFreeGiftGiven", 0);
    p->m_LastFreeGiftIndex = MemberAccess::Int32(node, "m_LastFreeGiftIndex", 0);
    p->m_FreeGiftsRecieved = MemberAccess::Int32(node, "m_FreeGiftsRecieved", 0);
    // The fallback here is 0, not the reset mark -1. GetCurrentDailyChallengeExpireDate still
    // answers with its zero date, because year 0 is below its lowest accepted year.
    p->m_nDailyChallenge_ExpireYear = MemberAccess::Int32(node, "m_nDailyChallenge_ExpireYear", 0);
    p->m_nDailyChallenge_ExpireMonth = MemberAccess::Int32(node, "m_nDailyChallenge_ExpireMonth", 0);
    p->m_nDailyChallenge_ExpireDay = MemberAccess::Int32(node, "m_nDailyChallenge_ExpireDay", 0);
    p->m_nDailyChallenge_ExpireHour = MemberAccess::Int32(node, "m_nDailyChallenge_ExpireHour", 0);
    p->m_nDailyChallenge_ExpireMinute = MemberAccess::Int32(node, "m_nDailyChallenge_ExpireMinute", 0);
    p->m_nDailyChallenge_ExpireSecond = MemberAccess::Int32(node, "m_nDailyChallenge_ExpireSecond", 0);
    // An exception from here leaves through FromGraph, and the half-filled payload is destroyed
    // with its unique_ptr.
    p->m_DailyChallenges = ReadChallenges(node);
    p->m_DailyChallengesRewardCollected = MemberAccess::Boolean(node, "m_DailyChallengesRewardCollected", false);
    p->m_nGamesSinceLastCharacterUnlock = MemberAccess::Int32(node, "m_nGamesSinceLastCharacterUnlock", 0);
    return p;
}

bool Payload::GetPlayerSetting(int playerSetting) const {
    // An index outside the list reads as false, the same answer as a setting that is off.
    return ValidSetting(*this, playerSetting) && m_PlayerSettings[static_cast<std::size_t>(playerSetting)];
}

void Payload::SetPlayerSetting(int playerSetting, bool setting) {
    // A refused index returns before the save, so it costs no file writes.
    if (!ValidSetting(*this, playerSetting)) return;
    m_PlayerSettings[static_cast<std::size_t>(playerSetting)] = setting;
    SaveGame();
}

// The accumulated score grows on every call, record or not. With a high score of 100 and 250
// accumulated, a score of 80 gives 330 and false; a following 120 gives 450, a high score of 120
// and true. Equalling the record does not count as beating it. Nothing is saved here, so the
// caller has to arrange that.
bool Payload::TrySetHighScore(std::int32_t score) {
    m_nAccumulatedScore = IntegerMath::Add(m_nAccumulatedScore, score);
    if (score <= m_HighScore) return false;
    m_HighScore = score;
    return true;
}

// Returns the new total, but leaves saving to the caller.
std::int32_t Payload::AddSpins(std::int32_t spins) {
    m_nAccumulatedSpins = IntegerMath::Add(m_nAccumulatedSpins, spins);
    return m_nAccumulatedSpins;
}

// Saves even when the value has not changed, as do the two setters after it, so calling them
// repeatedly is costly.
void Payload::SetFTUERunsComplete(bool complete) {
    m_bFTUERunsComplete = complete;
    SaveGame();
}

void Payload::SetDailyChallengeFTUEComplete(bool complete) {
    m_bDailyChallengeFTUEComplete = complete;
    SaveGame();
}

void Payload::SetEquipCharacterFTUEComplete(bool complete) {
    m_bEquipCharacterFTUEComplete = complete;
    SaveGame();
}

std::int32_t Payload::CurrentTimeSeconds() {
    // Counts whole seconds from the start of 1970 in UTC; a moment 10.9 seconds in gives 10. The
    // free-gift time is stored in this unit.
    const auto seconds = std::chrono::floor<std::chrono::seconds>(engine::Clock::UtcNow()).time_since_epoch().count();
    return static_cast<std::int32_t>(seconds);
}

void Payload::GetLastFreeGiftData(std::int32_t& lastGivenTime, std::int32_t& timeSinceLastGift,
                                  std::int32_t& lastGivenIndex) const {
    lastGivenTime = m_LastFreeGiftGiven;
    // A gift given at 1000 and asked about at 1600 gives 600. After a reset the stored time is -1,
    // so the result is the current time plus one; callers can recognise that case by lastGivenTime
    // being -1.
    timeSinceLastGift = IntegerMath::Sub(CurrentTimeSeconds(), m_LastFreeGiftGiven);
    lastGivenIndex = m_LastFreeGiftIndex;
}

void Payload::SetLastFreeGiftData(std::int32_t lastGivenIndex) {
    // Index and time are both set before the save, so the file holds a matching pair.
    m_LastFreeGiftIndex = lastGivenIndex;
    m_LastFreeGiftGiven = CurrentTimeSeconds();
    SaveGame();
}

// Changes memory only; the new count reaches the file with the next save.
void Payload::IncreaseFreeGiftRecieved() { m_FreeGiftsRecieved = IntegerMath::Add(m_FreeGiftsRecieved, 1); }

// Rebuilds the expiry moment from its six stored parts. If any part is unset or impossible, the
// answer is the first day of year 1, which lies before any current time and so compares as
// expired.
engine::TimePoint Payload::GetCurrentDailyChallengeExpireDate() const {
    using namespace std::chrono;
    const engine::TimePoint zero = sys_days{year{1} / January / 1};
    const std::int32_t parts[] = {m_nDailyChallenge_ExpireYear,   m_nDailyChallenge_ExpireMonth,
                                  m_nDailyChallenge_ExpireDay,    m_nDailyChallenge_ExpireHour,
                                  m_nDailyChallenge_ExpireMinute, m_nDailyChallenge_ExpireSecond};
    for (std::int32_t part : parts) {
        // A single -1 is enough to treat the whole date as unset.
        if (part == -1) return zero;
    }
    // The ranges are tested before the chrono types are built, because month and day keep only
    // small numbers. A stored 300 might not survive the conversion, and ok() could then judge a
    // different value.
    if (m_nDailyChallenge_ExpireYear < 1 || m_nDailyChallenge_ExpireYear > 9999 || m_nDailyChallenge_ExpireMonth < 1 ||
        m_nDailyChallenge_ExpireMonth > 12 || m_nDailyChallenge_ExpireDay < 1 || m_nDailyChallenge_ExpireDay > 31) {
        return zero;
    }
    const year_month_day date{year{m_nDailyChallenge_ExpireYear},
                              month{static_cast<unsigned>(m_nDailyChallenge_ExpireMonth)},
                              day{static_cast<unsigned>(m_nDailyChallenge_ExpireDay)}};
    // ok() catches days the month does not have: 29 February passes for 2024 and fails for 2023.
    // The time limits also refuse hour 24 and second 60.
    if (!date.ok() || m_nDailyChallenge_ExpireHour < 0 || m_nDailyChallenge_ExpireHour > 23 ||
        m_nDailyChallenge_ExpireMinute < 0 || m_nDailyChallenge_ExpireMinute > 59 ||
        m_nDailyChallenge_ExpireSecond < 0 || m_nDailyChallenge_ExpireSecond > 59) {
        return zero;
    }
    return sys_days{date} + hours{m_nDailyChallenge_ExpireHour} + minutes{m_nDailyChallenge_ExpireMinute} +
           seconds{m_nDailyChallenge_ExpireSecond};
}

void Payload::SetDailyChallengeExpireDate(engine::TimePoint expireDate) {
    using namespace std::chrono;
    // Rounding down, not toward zero, keeps the time of day from going negative for moments before
    // 1970.
    const sys_days day = floor<days>(expireDate);
    const year_month_day date{day};
    const hh_mm_ss<milliseconds> time{expireDate - day};
    m_nDailyChallenge_ExpireYear = static_cast<int>(date.year());
    m_nDailyChallenge_ExpireMonth = static_cast<int>(static_cast<unsigned>(date.month()));
    m_nDailyChallenge_ExpireDay = static_cast<int>(static_cast<unsigned>(date.day()));
    m_nDailyChallenge_ExpireHour = static_cast<int>(time.hours().count());
    m_nDailyChallenge_ExpireMinute = static_cast<int>(time.minutes().count());
    // The fraction is dropped, so 12:30:45.900 is stored as 12:30:45 and reads back up to a second
    // early. This setter does not save.
    m_nDailyChallenge_ExpireSecond = static_cast<int>(time.seconds().count());
}

// The new list replaces the old one whole, whatever its length. Because this call saves, an expiry
// date set just before it goes to the file in the same save.
void Payload::SetDailyChallenges(std::vector<Point3> challenges) {
    m_DailyChallenges = std::move(challenges);
    SaveGame();
}

void Payload::SetDailyChallengeRewardCollected(bool collected) {
    m_DailyChallengesRewardCollected = collected;
    SaveGame();
}

// Like the other counters, this one waits in memory for the next save.
void Payload::IncrementGamesPlayedSinceCharacterUnlock() {
    m_nGamesSinceLastCharacterUnlock = IntegerMath::Add(m_nGamesSinceLastCharacterUnlock, 1);
}

void Payload::ResetToDefault() {
    // Filling keeps the list's length, so an empty list stays empty. The reset itself does not
    // save.
    std::fill(m_PlayerSettings.begin(), m_PlayerSettings.end(), false);
    m_FreeGiftsRecieved = 0;
    m_HighScore = 0;
    m_nAccumulatedScore = 0;
    m_nGamesSinceLastCharacterUnlock = 0;
    m_LastFreeGiftGiven = -1;
    m_LastFreeGiftIndex = -1;
    // With these marks in place GetCurrentDailyChallengeExpireDate returns its zero date until
    // SetDailyChallengeExpireDate stores a real one.
    m_nDailyChallenge_ExpireYear = -1;
    m_nDailyChallenge_ExpireMonth = -1;
    m_nDailyChallenge_ExpireDay = -1;
    m_nDailyChallenge_ExpireHour = -1;
    m_nDailyChallenge_ExpireMinute = -1;
    m_nDailyChallenge_ExpireSecond = -1;
    m_DailyChallengesRewardCollected = false;
    std::fill(m_DailyChallenges.begin(), m_DailyChallenges.end(), Point3());
}
