/*
 * Stores achievement progress as per cent and remembers which values changed since they were last
 * sent. SetAchievementProgress converts, stores and marks; SubmitAchievements turns the marks into
 * one batch for the game services and clears them. ResubmitCompletedAchievements ignores the marks
 * and works from the stored values. Awake must run first, because it creates the payload that
 * GetSaveData dereferences. The marks are not part of the payload, so they do not survive a
 * restart.
 */
#include "modules/Save/cSaveDataComponent_Achievements.h"

#include <span>

#include "framework/GameServices/GameServices.h"
#include "framework/Runtime/Main.h"
#include "modules/Save/cSaveDataTypes.h"
#include "platform/serialization/MemberAccess.h"

namespace Varnel::SaveData {
namespace {

using Payload = cSaveDataComponent_Achievements::cSaveDataAchievements;
using serialization::PrimitiveType;

// The member name is what FromGraph searches for, and its position matches values[0] in
// WriteGraph; change them together, or saved progress is no longer found.
const serialization::ClassInfo& PayloadInfo() {
    static const serialization::ClassInfo info{std::string(Payload::StaticType().name),
                                               std::string(cSaveDataTypes::kLibrary),
                                               {"m_AchievementProgressData"},
                                               {serialization::MemberType::PrimitiveArray(PrimitiveType::Single)}};
    return info;
}

}  // namespace

// Position is the link to eAchievements: entry 3 belongs to ONFIRE, so reordering would credit
// progress to the wrong achievement.
const std::array<std::string, cSaveDataComponent_Achievements::cAchievements::ACHIEVEMENT_COUNT + 1>
    cSaveDataComponent_Achievements::cAchievements::achievementIDs_google{
        "rb_achievement_college_runner", "rb_achievement_professional_runner",
        "rb_achievement_superstar",      "rb_achievement_on_fire",
        "rb_achievement_new_friends",    "rb_achievement_ooh_shiny",
        "rb_achievement_dizzy",          "rb_achievement_rookie",
        "rb_achievement_feature_back",   "rb_achievement_legendary",
        "rb_achievement_location",       "invalid"};

const serialization::BoundType& Payload::StaticType() {
    static const serialization::BoundType type{"Varnel.SaveData.cSaveDataComponent_Achievements+cSaveDataAchievements",
                                               &cSaveData::StaticType()};
    return type;
}

std::unique_ptr<Payload> Payload::Create() {
    auto payload = std::make_unique<Payload>();
    payload->m_AchievementProgressData.assign(kNumProgressEntries, 0.f);
    return payload;
}

serialization::Node& Payload::WriteGraph(serialization::Graph& graph) const {
    serialization::Node& node = graph.AddClass(PayloadInfo());
    node.values[0] = serialization::Value::Of(
        &graph.AddPrimitiveArray(PrimitiveType::Single, std::span<const float>(m_AchievementProgressData)));
    return node;
}

std::unique_ptr<Payload> Payload::FromGraph(const serialization::Node& node) {
    auto payload = std::make_unique<Payload>();
    const auto* array =
        serialization::MemberAccess::PrimitiveArray(node, "m_AchievementProgressData", PrimitiveType::Single);
    // When the member is absent or not an array of singles, the vector stays empty. The size
    // checks elsewhere then make SetAchievementProgress return false and the submit loops do
    // nothing.
    if (array != nullptr) payload->m_AchievementProgressData = array->Elements<float>(PrimitiveType::Single);
    return payload;
}

void cSaveDataComponent_Achievements::Awake() {
    Main::SaveDataComponentAchievements = this;
    m_bAchievementChanged.fill(false);
    Load();
}

void cSaveDataComponent_Achievements::Load() {
    // A payload that is already there is kept, so calling this again does not wipe progress.
    if (!m_SaveData) m_SaveData = Payload::Create();
}

bool cSaveDataComponent_Achievements::SetAchievementProgress(int achievement, float progress, bool forceSubmit) {
    std::vector<float>& data = GetSaveData().m_AchievementProgressData;
    if (achievement < 0 || achievement >= cAchievements::ACHIEVEMENT_COUNT ||
        static_cast<std::size_t>(achievement) >= data.size()) {
        return false;
    }
    // The input is a fraction: 0.25 is stored as 25, while 1.5 gives 150 and is cut to 100.
    // Clamping comes before the comparison, so 1.2 on an achievement already at 100 counts as no
    // change and sets no mark.
    float p = progress * 100.f;
    if (p > 100.f) p = 100.f;
    if (p < 0.f) p = 0.f;
    const auto i = static_cast<std::size_t>(achievement);
    // Any difference counts, including a drop: 0.1 after 0.25 replaces 25 with 10.
    const bool changed = p != data[i];
    if (changed) {
        data[i] = p;
        m_bAchievementChanged[i] = true;
    }
    // Sends marks left by earlier calls too, even if this call changed nothing.
    if (forceSubmit) SubmitAchievements();
    return changed;
}

void cSaveDataComponent_Achievements::SubmitAchievements() {
    const std::vector<float>& data = GetSaveData().m_AchievementProgressData;
    std::vector<std::pair<std::string, double>> progress;
    for (std::size_t i = 0; i < m_bAchievementChanged.size() && i < data.size(); ++i) {
        if (!m_bAchievementChanged[i]) continue;
        progress.emplace_back(cAchievements::achievementIDs_google[i], data[i]);
        m_bAchievementChanged[i] = false;
    }
    if (!progress.empty()) Kelvane::GameServices::GameServices::Agent().SubmitAchievements(progress, true);
}

void cSaveDataComponent_Achievements::ResubmitCompletedAchievements() {
    const std::vector<float>& data = GetSaveData().m_AchievementProgressData;
    std::vector<std::pair<std::string, double>> progress;
    for (std::size_t i = 0; i < cAchievements::achievementIDs_google.size() && i < data.size(); ++i) {
        // The threshold is on the per cent scale: a fraction of 0.005 is stored as 0.5 and left
        // out, while 0.02 is stored as 2 and sent.
        if (data[i] >= 1.f) progress.emplace_back(cAchievements::achievementIDs_google[i], data[i]);
    }
    if (!progress.empty()) Kelvane::GameServices::GameServices::Agent().SubmitAchievements(progress, true);
}

}  // namespace Varnel::SaveData
