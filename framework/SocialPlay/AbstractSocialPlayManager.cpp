/*
 * Owns the list of known people and hands out raw pointers that last only while the owner keeps
 * the person. Awake builds the local player first; Start then works through the queue of start-up
 * components, which is static and so shared between registries. Service records come in through
 * AddSocialPlayer, which looks for a known person by id before making a new one, and merging and
 * removal find people by id too. Scores of the local player go through UpdateMyScore to
 * SocialPlayer and on to the services. Players of a global board live in separate lists that the
 * ordinary searches and counts do not read.
 */
#include "framework/SocialPlay/AbstractSocialPlayManager.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "framework/Crypto/SimplerAES.h"
#include "framework/SocialPlay/SocialPlay.h"
#include "framework/SocialPlay/SocialPlayer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/StaticReset.h"

namespace Kelvane::SocialPlay {
namespace {

// The constant exists only to run the registration during static initialisation. The callback puts
// both statics back to their starting state: no instance and an open, empty queue.
const bool g_reset = engine::StaticReset::Register([] {
    AbstractSocialPlayManager::Instance = nullptr;
    AbstractSocialPlayManager::ResetStartQueue();
});

std::string Field(const AbstractSocialPlayManager::Record& record, const std::string& key) {
    const auto it = record.find(key);
    return it == record.end() ? std::string() : it->second;
}

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares
// SocialPlayer and SimplerAES, and destroying a unique_ptr needs the complete type.
AbstractSocialPlayManager::AbstractSocialPlayManager() = default;
AbstractSocialPlayManager::~AbstractSocialPlayManager() = default;

// emplace replaces whatever was there with a new empty vector, so entries still waiting are
// dropped as well.
void AbstractSocialPlayManager::ResetStartQueue() { _componentsToAddOnStart.emplace(); }

void AbstractSocialPlayManager::Enqueue(AdditionalComponent component) {
    // An empty optional means the queue is closed, which differs from an open queue with nothing
    // in it. Start does not read the queue again after closing it, so a late entry is refused
    // here.
    if (!_componentsToAddOnStart) throw std::logic_error("AbstractSocialPlayManager has already started");
    _componentsToAddOnStart->push_back(std::move(component));
}

void AbstractSocialPlayManager::Awake() {
    if (Instance) engine::Log::Error("SocialPlayerManager already initialised", this);
    // A second registry logs the error but still takes over as Instance; OnDestroy is written to
    // cope with that.
    Instance = this;
    m_EncryptAssociatedIDs = false;
    SocialPlayers.clear();
    // Clearing the list destroys any earlier local player, so m_Me has to be set again straight
    // away. Being created first also puts the local player at index 0 until a sort moves it.
    m_Me = &CreatePlayer();
    if (cSocialPlayerData* self = m_Me->AddSocialAccount(eSocialType::SOCIAL_SELF, "Me", "Me", "Me"))
        SocialPlay::SelfService().UnpackExtras(*self, {});
    // A cipher that cannot be built must not stop the registry from waking, so the exception ends
    // here as a warning.
    try {
        SimplerAESEncryption = std::make_unique<Crypto::SimplerAES>();
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("SocialPlayerManager: no string cipher for associated ids: ") + e.what(), this);
    }
}

void AbstractSocialPlayManager::Start() {
    // The queue is static, so once one registry has closed it, the Start of a later registry
    // returns here and adds nothing.
    if (!_componentsToAddOnStart) return;
    // The destructor closes the queue on every way out, including an exception from a factory or
    // from AddComponent, so the entries cannot run twice.
    struct CloseQueue {
        ~CloseQueue() { _componentsToAddOnStart.reset(); }
    } close;
    for (AdditionalComponent& entry : *_componentsToAddOnStart) {
        engine::GameObject* target = &gameObject();
        // Each entry with a child name makes its own child object; two entries with the same name
        // call Create twice.
        if (entry.ChildObjectName) target = &engine::GameObject::Create(*entry.ChildObjectName, &transform());
        target->AddComponent(entry.Type());
    }
}

void AbstractSocialPlayManager::OnDestroy() {
    // An older registry may be destroyed after a newer one has replaced it. Without this test it
    // would unregister its successor.
    if (Instance.get() == this) Instance = nullptr;
}

SocialPlayer& AbstractSocialPlayManager::CreatePlayer() {
    // The new player builds its score maps from the boards as they are now; boards configured
    // later are unknown to it. It also keeps a pointer to this registry, through which it finds
    // out whether it is the local player.
    SocialPlayers.push_back(std::make_unique<SocialPlayer>(m_LeaderboardModes, this));
    return *SocialPlayers.back();
}

SocialPlayer& AbstractSocialPlayManager::AddPlayer() { return CreatePlayer(); }

// The pointers do not own the players, so the list is only good until the next removal.
std::vector<SocialPlayer*> AbstractSocialPlayManager::PlayerList() const {
    std::vector<SocialPlayer*> list;
    list.reserve(SocialPlayers.size());
    for (const auto& player : SocialPlayers) list.push_back(player.get());
    return list;
}

SocialPlayer* AbstractSocialPlayManager::GetPlayer(std::int32_t index) const {
    return index >= 0 && index < GetNumberOfPlayers() ? SocialPlayers[static_cast<std::size_t>(index)].get() : nullptr;
}

const cLeaderboardModes* AbstractSocialPlayManager::GetLeaderboardMode(const std::string& name) const {
    // The four-iterator form of std::equal returns false for names of different length, so a
    // prefix does not match. tolower is undefined for negative values, hence the casts to unsigned
    // char.
    const auto sameIgnoringCase = [&name](const cLeaderboardModes& mode) {
        return std::equal(name.begin(), name.end(), mode.m_LeaderboardName.begin(), mode.m_LeaderboardName.end(),
                          [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b)); });
    };
    const auto it = std::find_if(m_LeaderboardModes.begin(), m_LeaderboardModes.end(), sameIgnoringCase);
    // The result points into m_LeaderboardModes and is invalid once that vector grows or is
    // replaced.
    return it == m_LeaderboardModes.end() ? nullptr : &*it;
}

std::int32_t AbstractSocialPlayManager::GetNumberOfSocialPlayersForSocialService(eSocialType type) const {
    return GetNumberOfSocialPlayersForSocialService(std::vector<eSocialType>{type});
}

std::int32_t AbstractSocialPlayManager::GetNumberOfSocialPlayersForSocialService(const std::vector<eSocialType>& types) const {
    // A player on several of the given services is counted once, because the test asks whether any
    // of them matches.
    return static_cast<std::int32_t>(std::count_if(SocialPlayers.begin(), SocialPlayers.end(), [&types](const auto& p) {
        return p->IsConnectedToSocialService(types);
    }));
}

SocialPlayer* AbstractSocialPlayManager::GetPlayerAtIndexForSocialService(eSocialType type, std::int32_t index) const {
    return GetPlayerAtIndexForSocialService(std::vector<eSocialType>{type}, index);
}

SocialPlayer* AbstractSocialPlayManager::GetPlayerAtIndexForSocialService(const std::vector<eSocialType>& types,
                                                                          std::int32_t index) const {
    if (index < 0 || index >= GetNumberOfPlayers()) return nullptr;
    // index counts down only on matching players, since && skips the decrement for the others.
    // With index 1 and players on, off, on: the first lowers it to 0, the second is skipped, the
    // third finds 0 and is returned.
    for (const auto& player : SocialPlayers)
        if (player->IsConnectedToSocialService(types) && index-- == 0) return player.get();
    return nullptr;
}

bool AbstractSocialPlayManager::IsConnectedToSocialService(eSocialType type) const {
    return m_Me && m_Me->IsConnectedToSocialService(type);
}

SocialPlayer* AbstractSocialPlayManager::GetSocialPlayerWithID(const std::string& id, bool searchAdditionalIDs,
                                                               const std::vector<SocialPlayer*>* list) const {
    // all is filled only when no list was given, and players is bound by reference, so a caller's
    // list is not copied.
    const std::vector<SocialPlayer*> all = list ? std::vector<SocialPlayer*>{} : PlayerList();
    const std::vector<SocialPlayer*>& players = list ? *list : all;
    // Own ids are tried on every player before any associated id. A later player who owns the id
    // therefore wins over an earlier one who merely has it as an associated id.
    for (SocialPlayer* player : players)
        if (player->CheckForID(id)) return player;
    if (searchAdditionalIDs)
        for (SocialPlayer* player : players)
            if (player->CheckForAdditionalID(id)) return player;
    return nullptr;
}

SocialPlayer* AbstractSocialPlayManager::GetSocialPlayerWithID(eSocialType type, const std::string& id) const {
    // The two conditions are tested separately: the id may belong to another identity of the same
    // player than the one on this service.
    for (const auto& player : SocialPlayers)
        if (player->IsConnectedToSocialService(type) && player->CheckForID(id)) return player.get();
    return nullptr;
}

std::vector<std::string> AbstractSocialPlayManager::GetSocialPlayerIds(eSocialType type, bool excludeMe) const {
    std::vector<std::string> ids;
    // When the local player is not on the service, GetPlayerData answers with the shared empty
    // identity, so no check for a missing account is needed here.
    const std::string myId = m_Me && excludeMe ? m_Me->GetPlayerData(type).ID : std::string();
    for (const auto& player : SocialPlayers) {
        if (!player->IsConnectedToSocialService(type)) continue;
        const std::string& id = player->GetPlayerData(type).ID;
        // Players without an id on the service are left out even when excludeMe is false.
        if (id.empty() || (excludeMe && id == myId)) continue;
        ids.push_back(id);
    }
    return ids;
}

void AbstractSocialPlayManager::AddSocialPlayer(eSocialType type, const Record& record, bool isMe) {
    IService* service = SocialPlay::Service(type);
    if (service == nullptr) {
        engine::Log::Error("SocialPlayerManager: no service registered for the record", this);
        return;
    }
    // The not-installed filter applies to friends only; a record of the local player is taken
    // whatever the service says about it.
    if (!isMe && service->IsMarkedNotInstalled(record)) return;
    const std::string id = Field(record, "id");
    // Searching associated ids too lets a record join a person already known through another
    // service instead of making a duplicate.
    SocialPlayer* player = GetSocialPlayerWithID(id, true);
    // A match found by id is used first; only without one does the record go to the local player
    // (isMe) or to a new person.
    if (player == nullptr) player = isMe && m_Me ? m_Me : &CreatePlayer();
    // AddSocialAccount returns null if the person already has an identity on this service. That
    // identity is then left as it was, and no extras are unpacked over it.
    if (cSocialPlayerData* identity =
            player->AddSocialAccount(type, id, service->GetFirstName(record), service->GetLastName(record)))
        service->UnpackExtras(*identity, record);
}

// Works in a fixed order: copy identities, offer the scores, then strip p1. p1 itself stays in the
// list, because the caller may be walking it and has to act on bRemove.
void AbstractSocialPlayManager::MergeSocialPlayer(SocialPlayer* p1, const std::string& additionalId, bool& bRemove) {
    bRemove = false;
    if (p1 == nullptr) return;
    // Only own ids count here. A match on an associated id could be p1 itself or somebody merely
    // linked to the id.
    SocialPlayer* target = GetSocialPlayerWithID(additionalId, false);
    if (target == nullptr || target == p1) return;
    // Where both have an identity on the same service, the target keeps its own.
    target->AddPlayerDataToPlayer(p1->GetAllPlayerData());
    // The scores are offered through the normal rules, so the target keeps whichever value is
    // better in each slot. With 80 stored and 60 offered, 80 stays; the all-time best is raised by
    // the same call where needed.
    for (const auto& [name, slots] : p1->GetWeeklyScores())
        for (std::size_t i = 0; i < slots.size(); ++i)
            target->SetScore(slots[i].Score, name, static_cast<std::int32_t>(i), slots[i].AdditionalData,
                             slots[i].NativeRank, true, false);
    // The all-time bests need their own pass, since a best may be older than every score still
    // held in the history slots.
    for (const auto& [name, best] : p1->GetHighscores())
        target->SetHighscore(best.Score, name, best.AdditionalData, best.NativeRank);
    // The types are copied first because RemoveSocialAccount erases from the map that
    // GetAllPlayerData exposes.
    std::vector<eSocialType> types;
    for (const auto& [type, data] : p1->GetAllPlayerData()) types.push_back(type);
    for (eSocialType type : types) p1->RemoveSocialAccount(type);
    bRemove = p1->GetNumberOfSocialServices() == 0;
    // If the local player was folded away, the target takes over that role, and IsMe answers
    // accordingly from then on.
    if (p1 == m_Me) m_Me = target;
}

void AbstractSocialPlayManager::RemoveSocialPlayer(const SocialPlayer* player) {
    if (player == nullptr) return;
    // The list owns the players, so erasing destroys the person and every pointer to it dangles. A
    // pointer that is not in the list changes nothing.
    std::erase_if(SocialPlayers, [player](const auto& p) { return p.get() == player; });
}

void AbstractSocialPlayManager::RemoveSocialPlayer(eSocialType type, const std::string& id) {
    SocialPlayer* player = GetSocialPlayerWithID(id, false);
    if (player == nullptr) return;
    player->RemoveSocialAccount(type);
    // Somebody still known to another service stays in the list with the remaining identities.
    if (player->GetNumberOfSocialServices() == 0) RemoveSocialPlayer(player);
}

void AbstractSocialPlayManager::RemoveAllSocialPlayersWithService(eSocialType type) {
    // The Self identity cannot be removed from a player, so there is nothing to do for it.
    if (type == eSocialType::SOCIAL_SELF) return;
    // The ids are collected as copies first: RemoveSocialPlayer may erase from SocialPlayers,
    // which would break a loop running over it, and it destroys the identity that holds the id.
    std::vector<std::string> ids;
    for (const auto& player : SocialPlayers)
        if (player->IsConnectedToSocialService(type)) ids.push_back(player->GetPlayerData(type).ID);
    for (const std::string& id : ids) RemoveSocialPlayer(type, id);
}

void AbstractSocialPlayManager::RefreshAllAvatars(bool force) {
    for (const auto& player : SocialPlayers) player->UpdateAvatar(force);
}

void AbstractSocialPlayManager::RefreshAllAvatarsForSocialService(eSocialType type, bool force) {
    for (const auto& player : SocialPlayers) player->UpdateAvatarFromSocialService(type, force);
}

// Sorting moves the owning pointers, not the players, so m_Me and pointers held elsewhere stay
// valid. Indexes obtained before the sort do not.
void AbstractSocialPlayManager::Sort(PlayerOwners& players,
                                     const std::function<bool(const SocialPlayer*, const SocialPlayer*)>& less) {
    std::sort(players.begin(), players.end(), [&less](const auto& a, const auto& b) { return less(a.get(), b.get()); });
}

void AbstractSocialPlayManager::SortListByScore(const std::string& name, std::int32_t historyIndex, eEqualResult tie) {
    Sort(SocialPlayers, SocialPlayer::SortByLeaderboardScore(name, historyIndex, tie, true));
}

void AbstractSocialPlayManager::SortListByAllTimeHighScore(const std::string& name, eEqualResult tie) {
    Sort(SocialPlayers, SocialPlayer::SortByAllTimeHighscore(name, tie, true));
}

void AbstractSocialPlayManager::SortGlobalListByScore(eSocialType type, const std::string& name,
                                                      std::int32_t historyIndex, eEqualResult tie) {
    // find is used instead of [] because [] would create an empty list, and ClearGlobalPlayers
    // takes the presence of a list as its signal to call the service.
    const auto it = m_GlobalSocialPlayers.find(type);
    if (it != m_GlobalSocialPlayers.end()) Sort(it->second, SocialPlayer::SortByLeaderboardScore(name, historyIndex, tie, true));
}

void AbstractSocialPlayManager::SortGlobalListByAllTimeHighScore(eSocialType type, const std::string& name,
                                                                 eEqualResult tie) {
    const auto it = m_GlobalSocialPlayers.find(type);
    if (it != m_GlobalSocialPlayers.end()) Sort(it->second, SocialPlayer::SortByAllTimeHighscore(name, tie, true));
}

SocialPlayer* AbstractSocialPlayManager::AddGlobalSocialPlayer(eSocialType type, const std::string& id,
                                                               const std::string& username) {
    if (!IsConnectedToSocialService(type)) return nullptr;
    PlayerOwners& list = m_GlobalSocialPlayers[type];
    for (const auto& player : list)
        if (player->CheckForID(id)) return player.get();
    // These players are not added to SocialPlayers. The username serves as both first and last
    // name.
    list.push_back(std::make_unique<SocialPlayer>(m_LeaderboardModes, this));
    list.back()->AddSocialAccount(type, id, username, username);
    return list.back().get();
}

std::int32_t AbstractSocialPlayManager::GetNumberOfGlobalNativeSocialPlayers(eSocialType type,
                                                                             bool& needToAddMeAtEnd) const {
    needToAddMeAtEnd = false;
    if (!IsConnectedToSocialService(type)) return 0;
    const auto it = m_GlobalSocialPlayers.find(type);
    const std::int32_t size = it == m_GlobalSocialPlayers.end() ? 0 : static_cast<std::int32_t>(it->second.size());
    // m_Me cannot be null here, because IsConnectedToSocialService returns false without a local
    // player.
    const std::string& myId = m_Me->GetPlayerData(type).ID;
    const bool listed = it != m_GlobalSocialPlayers.end() &&
                        std::any_of(it->second.begin(), it->second.end(), [&](const auto& p) { return p->CheckForID(myId); });
    if (listed) return size;
    // The extra place matches GetPlayerAtIndexForGlobalSocialService. With three listed players
    // and the local player not among them the count is 4, and index 3 yields m_Me.
    needToAddMeAtEnd = true;
    return size + 1;
}

SocialPlayer* AbstractSocialPlayManager::GetPlayerAtIndexForGlobalSocialService(eSocialType type,
                                                                                std::int32_t index) const {
    const auto it = m_GlobalSocialPlayers.find(type);
    const std::int32_t size = it == m_GlobalSocialPlayers.end() ? 0 : static_cast<std::int32_t>(it->second.size());
    // This test does not look at whether the local player is already listed, so callers should
    // stay within the count from GetNumberOfGlobalNativeSocialPlayers. Without any list, index 0
    // gives m_Me.
    if (index == size) return m_Me;
    return index >= 0 && index < size ? it->second[static_cast<std::size_t>(index)].get() : nullptr;
}

std::int32_t AbstractSocialPlayManager::GetMyGlobalRank(eSocialType type) const {
    const auto it = m_MyGlobalRanks.find(type);
    return it == m_MyGlobalRanks.end() ? 1 : it->second;
}

void AbstractSocialPlayManager::ClearGlobalPlayers(eSocialType type) {
    if (!m_GlobalSocialPlayers.contains(type)) return;
    // A service that loads no global boards throws from this call, and the exception passes on to
    // the caller.
    if (IService* service = SocialPlay::Service(type)) service->ClearGlobalLoadedLeaderboards();
}

void AbstractSocialPlayManager::ResetAllScores() {
    if (!m_Me) return;
    // The Force methods are needed here, since SetScore would refuse a 0 below the stored score.
    // The two -1 values mark additional data and rank as not set.
    for (const cLeaderboardModes& board : m_LeaderboardModes) {
        for (std::int32_t slot = 0; slot < board.HistoryLength(); ++slot)
            m_Me->ForceScoreUpdate(0, board.m_LeaderboardName, slot, -1, -1);
        m_Me->ForceHighScoreUpdate(0, board.m_LeaderboardName, -1, -1);
    }
}

AbstractSocialPlayManager::eSetScoreResult AbstractSocialPlayManager::UpdateMyScore(std::int32_t score,
                                                                                    const std::string& leaderboardName,
                                                                                    std::int32_t historyIndex,
                                                                                    std::int32_t additionalData) {
    if (!m_Me) return eSetScoreResult::NO_CHANGE;
    // The -1 means that no rank is reported; the flags ask for the all-time best to be raised too
    // and for weekly boards to be written like the others.
    const eSetScoreResult result = m_Me->SetScore(score, leaderboardName, historyIndex, additionalData, -1, true, false);
    // Better additional data alone also counts as a change. The services receive the offered
    // score, not the stored one.
    if (result != eSetScoreResult::NO_CHANGE) m_Me->OnUpdateMyScore(score, leaderboardName, additionalData);
    return result;
}

}  // namespace Kelvane::SocialPlay
