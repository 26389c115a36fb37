/*
 * Moves the best scores and the highest level between the save payload and the local social
 * player, in both directions. After a load the payload leads: its values wait behind
 * m_LoadedScoresPending until a local player exists, and Update and BeforeSave try the hand-over
 * again. Once that is done the player leads, and BeforeSave copies its values back into the
 * payload. Scores are matched to boards by position alone, so the order of the registry's board
 * list has to stay the same from one save to the next.
 */
#include "modules/Save/cSaveDataComponent_Scores.h"

#include <span>

#include "framework/Runtime/Main.h"
#include "framework/SocialPlay/SocialPlay.h"
#include "framework/SocialPlay/SocialPlayer.h"
#include "modules/Analytics/cAnalyticsManager.h"
#include "modules/Save/cSaveDataTypes.h"
#include "platform/serialization/ListForm.h"
#include "platform/serialization/MemberAccess.h"

namespace Varnel::SaveData {
namespace {

using Payload = cSaveDataComponent_Scores::cSaveDataScores;
using Kelvane::SocialPlay::AbstractSocialPlayManager;
using Kelvane::SocialPlay::SocialPlay;
using Kelvane::SocialPlay::SocialPlayer;

// The members stand in the order in which WriteGraph fills node.values, while FromGraph finds them
// by name, so a new or renamed member needs all three places changed together.
const serialization::ClassInfo& PayloadInfo() {
    static const serialization::ClassInfo info{
        std::string(Payload::StaticType().name),
        std::string(cSaveDataTypes::kLibrary),
        {"m_Scores", "m_HighestLevel"},
        {serialization::MemberType::SystemClass(serialization::ListForm::Int32List().name),
         serialization::MemberType::Primitive(serialization::PrimitiveType::Int32)}};
    return info;
}

SocialPlayer* Me() {
    AbstractSocialPlayManager* registry = SocialPlay::Manager();
    return registry != nullptr ? registry->Me() : nullptr;
}

}  // namespace

const serialization::BoundType& Payload::StaticType() {
    static const serialization::BoundType type{"Varnel.SaveData.cSaveDataComponent_Scores+cSaveDataScores",
                                               &cSaveData::StaticType()};
    return type;
}

std::unique_ptr<Payload> Payload::Create() {
    auto payload = std::make_unique<Payload>();
    payload->ResetToDefault();
    return payload;
}

serialization::Node& Payload::WriteGraph(serialization::Graph& graph) const {
    serialization::Node& node = graph.AddClass(PayloadInfo());
    node.values[0] =
        serialization::Value::Of(&serialization::ListForm::Build(graph, std::span<const std::int32_t>(m_Scores)));
    node.values[1] = serialization::Value::Int32(m_HighestLevel);
    return node;
}

std::unique_ptr<Payload> Payload::FromGraph(const serialization::Node& node) {
    auto payload = std::make_unique<Payload>();
    const serialization::Node* list =
        serialization::MemberAccess::Instance(node, "m_Scores", serialization::ListForm::Int32List().name);
    // A null list leaves m_Scores empty, because this path does not run ResetToDefault;
    // GrowToBoards fills it up before the scores are used.
    if (list != nullptr) payload->m_Scores = serialization::ListForm::ReadInt32(*list);
    payload->m_HighestLevel = serialization::MemberAccess::Int32(node, "m_HighestLevel", 0);
    return payload;
}

void Payload::GrowToBoards(std::size_t boards) {
    // Never shrinks: with 1000 entries and 12 boards nothing changes, and entries 12 to 999 keep
    // their values.
    if (m_Scores.size() < boards) m_Scores.resize(boards, 0);
}

void Payload::UpdateHighscores() {
    AbstractSocialPlayManager* registry = SocialPlay::Manager();
    SocialPlayer* me = Me();
    if (registry == nullptr || me == nullptr) return;
    const std::size_t boards = registry->m_LeaderboardModes.size();
    GrowToBoards(boards);
    for (std::size_t i = 0; i < boards; ++i)
        m_Scores[i] = me->GetHighscore(registry->m_LeaderboardModes[i].m_LeaderboardName);
}

void Payload::UpdateSocialData() {
    SocialPlayer* me = Me();
    m_HighestLevel = me != nullptr ? me->m_PlayerGameData.GetHighestLevel() : 0;
}

void Payload::LoadSocialPlayerHighscores() {
    AbstractSocialPlayManager* registry = SocialPlay::Manager();
    SocialPlayer* me = Me();
    if (registry == nullptr || me == nullptr) return;
    const std::size_t boards = registry->m_LeaderboardModes.size();
    GrowToBoards(boards);
    for (std::size_t i = 0; i < boards; ++i) {
        me->SetHighscore(m_Scores[i], registry->m_LeaderboardModes[i].m_LeaderboardName, -1, -1);
    }
}

void Payload::LoadSocialData() {
    using Kelvane::SocialPlay::cSocialPlayerGameData;
    if (SocialPlayer* me = Me()) {
        me->m_PlayerGameData.UpdateHighestLevel(m_HighestLevel,
                                                cSocialPlayerGameData::eUpdateDataRules::ONLY_IF_LARGER);
    }
}

void Payload::ResetToDefault() {
    // Without the clear, resize would keep the old scores and add zeros only behind them.
    m_Scores.clear();
    m_Scores.reserve(m_MaxNumLeaderboards);
    m_Scores.resize(m_MaxNumLeaderboards, 0);
    m_HighestLevel = 0;
}

void cSaveDataComponent_Scores::Awake() {
    Main::SaveDataComponentScores = this;
    m_SaveData = cSaveDataScores::Create();
}

void cSaveDataComponent_Scores::Update() {
    cSaveDataComponent::Update();
    if (m_LoadedScoresPending) HandOverLoadedScores();
}

void cSaveDataComponent_Scores::FileNotFound() { cAnalyticsManager::FlagNewUser(); }

bool cSaveDataComponent_Scores::HandOverLoadedScores() {
    // Both load methods return silently without a player, so this check keeps the flag from being
    // cleared before the scores have been delivered.
    if (Me() == nullptr) return false;
    GetSaveData().LoadSocialPlayerHighscores();
    GetSaveData().LoadSocialData();
    m_LoadedScoresPending = false;
    return true;
}

// Until the registry has taken the loaded scores, the payload itself is the truth and is written
// as it is.
void cSaveDataComponent_Scores::BeforeSave() {
    // Going on without a player would let UpdateSocialData set the loaded highest level to 0. When
    // the hand-over succeeds here, the player receives the loaded values first and the lines below
    // read them back.
    if (m_LoadedScoresPending && !HandOverLoadedScores()) return;
    GetSaveData().UpdateHighscores();
    GetSaveData().UpdateSocialData();
}

void cSaveDataComponent_Scores::AfterLoad() {
    // Set before the attempt, since the hand-over only ever clears the flag; a failed attempt
    // leaves it set for later.
    m_LoadedScoresPending = true;
    HandOverLoadedScores();
}

void cSaveDataComponent_Scores::AfterDelete() {
    // The player holds the running values, so old scores left there would return to the payload at
    // the next BeforeSave.
    if (SocialPlayer* me = Me()) me->ResetAllData();
}

}  // namespace Varnel::SaveData
