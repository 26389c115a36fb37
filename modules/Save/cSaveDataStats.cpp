/*
 * Keeps three lists of floats that share one index, the stat number: the current values, the
 * previous ones and the saved totals. Changes collect in the current list until a commit adds
 * their whole parts to the totals, moves them to the previous list, clears the current one and
 * saves, in that order. Loaded lists can have any length, so access by stat number is checked
 * against the real size, and the commits walk only as far as the lists reach. The payload's graph
 * is written by position and read by name.
 */
#include <algorithm>
#include <cmath>
#include <span>
#include <string>

#include "framework/Runtime/Main.h"
#include "modules/Helpers/IntegerMath.h"
#include "modules/Helpers/cGlobalData.h"
#include "modules/Save/cSaveDataComponent_Achievements.h"
#include "modules/Save/cSaveDataComponent_Stats.h"
#include "modules/Save/cSaveDataManager.h"
#include "modules/Save/cSaveDataTypes.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/serialization/MemberAccess.h"

using serialization::ClassInfo;
using serialization::MemberAccess;
using serialization::MemberType;
using serialization::PrimitiveType;
using serialization::Value;
using Payload = cSaveDataComponent_Stats::cSaveDataStats;

namespace {

const ClassInfo& PayloadInfo() {
    // The eight names, the eight types and the values in WriteGraph match by position; the float
    // lists sit at 0, 1 and 4. A change to one needs the same change in the other two.
    static const ClassInfo info = [] {
        const std::string library(Varnel::SaveData::cSaveDataTypes::kLibrary);
        const MemberType i32 = MemberType::Primitive(PrimitiveType::Int32);
        const MemberType floats = MemberType::PrimitiveArray(PrimitiveType::Single);
        return ClassInfo{
            std::string(Payload::StaticType().name),
            library,
            {"m_TempStats", "m_PreviousTempStats", "m_nSessionCount", "m_nNumberOfCompletedRuns", "m_SaveStats",
             "m_nFreeGemsCoreLoopsLeft", "m_nFreeGemsCoreLoopsTarget", "m_nInterstitialCoreLoops"},
            {floats, floats, i32, i32, floats, i32, i32, i32}};
    }();
    return info;
}

Value FloatArray(serialization::Graph& graph, const std::vector<float>& values) {
    return Value::Of(&graph.AddPrimitiveArray(PrimitiveType::Single, std::span<const float>(values)));
}

std::vector<float> ReadFloats(const serialization::Node& node, const char* member) {
    const serialization::Node* array = MemberAccess::PrimitiveArray(node, member, PrimitiveType::Single);
    // A missing member gives an empty list, which InBounds then refuses for every stat.
    return array != nullptr ? array->Elements<float>(PrimitiveType::Single) : std::vector<float>{};
}

// Passes only a stat below both STAT_COUNT and the list's own length, and logs each refusal. The
// sign is tested before the cast, which would turn -1 into a huge index.
bool InBounds(int stat, const std::vector<float>& entries) {
    if (stat >= 0 && stat < cSaveDataComponent_Stats::STAT_COUNT && static_cast<std::size_t>(stat) < entries.size()) {
        return true;
    }
    engine::Log::Error("Trying to access an out of bounds stat");
    return false;
}

void SaveGame() {
    // With no manager set, the commit still updates memory but writes no file.
    if (auto* manager = Main::SaveDataManager.get()) manager->SaveGame();
}

}  // namespace

const serialization::BoundType& Payload::StaticType() {
    static const serialization::BoundType type{"cSaveDataComponent_Stats+cSaveDataStats", &cSaveData::StaticType()};
    return type;
}

std::unique_ptr<Payload> Payload::Create() {
    auto payload = std::make_unique<Payload>();
    // The lengths are set here because ResetToDefault only refills the lists it finds.
    payload->m_TempStats.assign(m_NumStats, 0.f);
    payload->m_PreviousTempStats.assign(m_NumStats, 0.f);
    payload->m_SaveStats.assign(m_NumStats, 0.f);
    payload->ResetToDefault();
    return payload;
}

serialization::Node& Payload::WriteGraph(serialization::Graph& graph) const {
    serialization::Node& node = graph.AddClass(PayloadInfo());
    // A braced list is evaluated left to right, so the float arrays join the graph in the same
    // order as their members.
    node.values = {FloatArray(graph, m_TempStats),
                   FloatArray(graph, m_PreviousTempStats),
                   Value::Int32(m_nSessionCount),
                   Value::Int32(m_nNumberOfCompletedRuns),
                   FloatArray(graph, m_SaveStats),
                   Value::Int32(m_nFreeGemsCoreLoopsLeft),
                   Value::Int32(m_nFreeGemsCoreLoopsTarget),
                   Value::Int32(m_nInterstitialCoreLoops)};
    return node;
}

std::unique_ptr<Payload> Payload::FromGraph(const serialization::Node& node) {
    auto p = std::make_unique<Payload>();
    p->m_TempStats = ReadFloats(node, "m_TempStats");
    p->m_PreviousTempStats = ReadFloats(node, "m_PreviousTempStats");
    p->m_nSessionCount = MemberAccess::Int32(node, "m_nSessionCount", 0);
    p->m_nNumberOfCompletedRuns = MemberAccess::Int32(node, "m_nNumberOfCompletedRuns", 0);
    p->m_SaveStats = ReadFloats(node, "m_SaveStats");
    p->m_nFreeGemsCoreLoopsLeft = MemberAccess::Int32(node, "m_nFreeGemsCoreLoopsLeft", 0);
    p->m_nFreeGemsCoreLoopsTarget = MemberAccess::Int32(node, "m_nFreeGemsCoreLoopsTarget", 0);
    p->m_nInterstitialCoreLoops = MemberAccess::Int32(node, "m_nInterstitialCoreLoops", 0);
    return p;
}

// The pointer leads into m_TempStats and holds only until that list is resized or replaced. A
// refused stat has already been logged when null comes back.
float* Payload::TempEntry(int stat) {
    return InBounds(stat, m_TempStats) ? &m_TempStats[static_cast<std::size_t>(stat)] : nullptr;
}

void Payload::SetTempStat(int stat, float value, bool bOverwriteSaveData) {
    float* temp = TempEntry(stat);
    if (temp == nullptr) return;
    *temp = value;
    // The total is replaced by the value as given, fraction included, whereas AddTempToSaved adds
    // a truncated one. A saved list too short for the stat is passed over without a log entry.
    if (bOverwriteSaveData && static_cast<std::size_t>(stat) < m_SaveStats.size()) {
        m_SaveStats[static_cast<std::size_t>(stat)] = value;
    }
}

void Payload::SetTempStat(int stat, std::int32_t value, bool bOverwriteSaveData) {
    // A float holds whole numbers exactly up to 16,777,216; larger ones may be rounded.
    SetTempStat(stat, static_cast<float>(value), bOverwriteSaveData);
}

void Payload::IncreaseTempStat(int stat, float increaseValue) {
    if (float* temp = TempEntry(stat)) *temp += increaseValue;
}

void Payload::IncreaseTempStat(int stat, std::int32_t increaseValue) {
    IncreaseTempStat(stat, static_cast<float>(increaseValue));
}

float Payload::GetStatAsFloat(int stat, int statType) const {
    const std::vector<float>* entries = nullptr;
    switch (statType) {
        case TEMP_STAT: entries = &m_TempStats; break;
        case SAVE_STAT: entries = &m_SaveStats; break;
        case PREVIOUS_TEMP_STAT: entries = &m_PreviousTempStats; break;
        // Returning here means entries has been set whenever the last line uses it.
        default: engine::Log::Error("Trying to access an undefined stat: " + std::to_string(stat)); return 0.f;
    }
    return InBounds(stat, *entries) ? (*entries)[static_cast<std::size_t>(stat)] : 0.f;
}

std::int32_t Payload::GetStatAsInt(int stat, int statType) const {
    return IntegerMath::Truncate(GetStatAsFloat(stat, statType));
}

// The lists may differ in length, so the loop runs to the longer one and guards each access. With
// current {3, 5} and previous {9, 9, 9}, passing false leaves previous as {3, 5, 0} and current as
// {0, 0}; passing true leaves both all zero.
void Payload::ResetTempStats(bool bResetPreviousTempStats) {
    const std::size_t n = std::max(m_TempStats.size(), m_PreviousTempStats.size());
    for (std::size_t i = 0; i < n; ++i) {
        // The current value is copied before it is cleared below, since the previous list needs
        // it.
        const float temp = i < m_TempStats.size() ? m_TempStats[i] : 0.f;
        if (i < m_PreviousTempStats.size()) m_PreviousTempStats[i] = bResetPreviousTempStats ? 0.f : temp;
        if (i < m_TempStats.size()) m_TempStats[i] = 0.f;
    }
}

// Fractions of a run are dropped: only whole numbers reach the totals.
void Payload::AddTempToSaved() {
    const std::size_t n = std::min(m_TempStats.size(), m_SaveStats.size());
    // A current value of 7.9 takes a total of 20 to 27, and -2.5 would lower it by 2. The dropped
    // fraction is not carried over, because the commits clear the current list next.
    for (std::size_t i = 0; i < n; ++i) m_SaveStats[i] += std::trunc(m_TempStats[i]);
}

void Payload::CommitStatsToSaveData() {
    // Adding must come before the reset, which clears the values being added, and the save comes
    // last so the file holds the finished state.
    AddTempToSaved();
    ResetTempStats(false);
    SaveGame();
}

void Payload::CommitStatsToSaveDataWithAchievements() {
    AddTempToSaved();
    m_nNumberOfCompletedRuns = IntegerMath::Add(m_nNumberOfCompletedRuns, 1);
    // Counts down once per commit of this kind, from the 10 set by ResetToDefault.
    m_nFreeGemsCoreLoopsLeft = IntegerMath::Sub(m_nFreeGemsCoreLoopsLeft, 1);
    m_nInterstitialCoreLoops = IntegerMath::Add(m_nInterstitialCoreLoops, 1);
    const char* runsKey = cGlobalData::PREFS_KEY_RUNS_PER_SESSION;
    // This counter lives in the preferences, not in the payload. It is raised before SaveGame so
    // that the preferences flush there, when switched on, includes it.
    engine::PlayerPrefs::SetInt(runsKey, IntegerMath::Add(engine::PlayerPrefs::GetInt(runsKey, 0), 1));
    ResetTempStats(false);
    SaveGame();
    // Runs after the totals are updated and the save has returned; a save that throws skips it.
    if (auto* achievements = Main::SaveDataComponentAchievements.get()) achievements->ResubmitCompletedAchievements();
}

// Not saved here; the count goes out with the next save.
void Payload::IncreaseSessionCount() { m_nSessionCount = IntegerMath::Add(m_nSessionCount, 1); }

void Payload::ResetToDefault() {
    m_nNumberOfCompletedRuns = 0;
    m_nInterstitialCoreLoops = 0;
    // Ten calls of CommitStatsToSaveDataWithAchievements bring this to 0 if nothing else changes
    // it.
    m_nFreeGemsCoreLoopsLeft = 10;
    m_nFreeGemsCoreLoopsTarget = 0;
    std::fill(m_TempStats.begin(), m_TempStats.end(), 0.f);
    std::fill(m_PreviousTempStats.begin(), m_PreviousTempStats.end(), 0.f);
    std::fill(m_SaveStats.begin(), m_SaveStats.end(), 0.f);
}
