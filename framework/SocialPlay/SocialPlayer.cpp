/*
 * Keeps one person's identities, keyed by service, beside a row of history slots and an all-time
 * best for each board. Adding an account links its id with the person's other identities, so the
 * person can also be found by an associated id. Offered scores pass through rules that let in only
 * improvements or first values, while the Force methods overwrite. Whether this is the local
 * player is asked of the registry, not stored here. The comparers built here serve the registry's
 * sorting.
 */
#include "framework/SocialPlay/SocialPlayer.h"

#include <algorithm>

#include "framework/SocialPlay/SocialPlay.h"

namespace Kelvane::SocialPlay {
namespace {

void AddUnique(std::vector<std::string>& ids, const std::string& id) {
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
}

bool Contains(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Shared by the weekly and the external rules: each value is replaced on its own condition.
bool ApplySlotRules(cSocialPlayerScores& stored, std::int32_t score, std::int32_t additionalData,
                    std::int32_t nativeRank, bool write) {
    // A higher score wins, but a lower rank does, and -1 stands for no value. With 100 / 5 / 10
    // stored as score, data and rank, an offer of 90 / 7 / 4 leaves 100 / 7 / 4 and counts as a
    // change.
    const bool scoreChanged = score > stored.Score;
    const bool dataChanged = additionalData > stored.AdditionalData || (additionalData != -1 && stored.AdditionalData == -1);
    const bool rankChanged = nativeRank != -1 && (nativeRank < stored.NativeRank || stored.NativeRank == -1);
    // With write false the caller learns whether the offer would be an improvement while the slot
    // stays as it is.
    if (write) {
        if (scoreChanged) stored.Score = score;
        if (dataChanged) stored.AdditionalData = additionalData;
        if (rankChanged) stored.NativeRank = nativeRank;
    }
    return scoreChanged || dataChanged || rankChanged;
}

SocialPlayer::Comparer MakeComparer(std::function<std::int32_t(const SocialPlayer*)> scoreOf,
                                    SocialPlayer::eEqualResult tie, bool descending) {
    // The local player is looked up once, when the comparer is made. A comparer kept past a change
    // of the local player would place ties by the old one.
    const AbstractSocialPlayManager* registry = SocialPlay::Manager();
    const SocialPlayer* me = registry ? registry->Me() : nullptr;
    return [scoreOf = std::move(scoreOf), tie, descending, me](const SocialPlayer* a, const SocialPlayer* b) {
        // A sort needs a strict order, so an element must never come before itself.
        if (a == b) return false;
        const std::int32_t sa = scoreOf(a), sb = scoreOf(b);
        if (sa != sb) return descending ? sa > sb : sa < sb;
        // Only equal scores get here, and the tie rule ignores descending. If both have 50 under
        // ME_FIRST, the local player comes before anybody else, and two other players stay equal.
        switch (tie) {
            case SocialPlayer::eEqualResult::ME_FIRST: return a == me && b != me;
            case SocialPlayer::eEqualResult::ME_LAST: return b == me && a != me;
            case SocialPlayer::eEqualResult::FIRST_FOUND: break;
        }
        return false;
    };
}

}  // namespace

SocialPlayer::SocialPlayer(const std::vector<cLeaderboardModes>& boards, const AbstractSocialPlayManager* registry)
    : m_Registry(registry) {
    // Only the boards named here ever get entries: the setters look names up without inserting, so
    // scores for an unknown board are dropped. The bare [] expression creates an entry with
    // default values.
    for (const cLeaderboardModes& board : boards) {
        _playerHighscores[board.m_LeaderboardName];
        _playerScores[board.m_LeaderboardName].resize(static_cast<std::size_t>(board.HistoryLength()));
    }
}

// Compares addresses, so the answer moves to another player as soon as the registry's local player
// changes, as it can in a merge.
bool SocialPlayer::IsMe() const { return m_Registry != nullptr && m_Registry->Me() == this; }

// Without a registry, or for a board that is not configured, the board counts as not weekly.
bool SocialPlayer::IsWeekly(const std::string& name) const {
    const cLeaderboardModes* mode = m_Registry ? m_Registry->GetLeaderboardMode(name) : nullptr;
    return mode != nullptr && mode->m_IsWeeklyTournament;
}

// The one place where board name and slot range are checked; the slot getters and setters rely on
// its null result. The pointer reaches into the slot vector.
cSocialPlayerScores* SocialPlayer::Slot(const std::string& name, std::int32_t slot) {
    const auto it = _playerScores.find(name);
    if (it == _playerScores.end() || slot < 0 || static_cast<std::size_t>(slot) >= it->second.size()) return nullptr;
    return &it->second[static_cast<std::size_t>(slot)];
}

const cSocialPlayerScores* SocialPlayer::Slot(const std::string& name, std::int32_t slot) const {
    // Casting away const is harmless because the other overload only looks up and changes nothing.
    return const_cast<SocialPlayer*>(this)->Slot(name, slot);
}

// Identities -------------------------------------------------------------------------------------

cSocialPlayerData* SocialPlayer::AddSocialAccount(eSocialType type, const std::string& id,
                                                  const std::string& firstName, const std::string& lastName) {
    // try_emplace leaves an existing identity untouched, and the null result tells the caller that
    // nothing was added.
    const auto [it, added] = _playerData.try_emplace(type);
    if (!added) return nullptr;
    it->second.ID = id;
    it->second.FirstName = firstName;
    it->second.LastName = lastName;
    ResolveAdditionalIDs();
    return &it->second;
}

// Gives each identity the ids of the others. Identities with ids 1, 2 and 3 end up with the
// associated ids 2 and 3, 1 and 3, 1 and 2. Running it again adds no duplicates.
void SocialPlayer::ResolveAdditionalIDs() {
    std::vector<std::string> ownIds;
    for (const auto& [type, data] : _playerData) ownIds.push_back(data.ID);
    for (const std::string& id : ownIds) AddAdditionalSocialID(id);
}

void SocialPlayer::AddAdditionalSocialID(const std::string& id) {
    // An identity does not list its own id as an associated one.
    for (auto& [type, data] : _playerData)
        if (data.ID != id) AddUnique(data.AdditionalIDs, id);
}

void SocialPlayer::RemoveSocialAccount(eSocialType type) {
    // The Self identity is permanent, so a request to remove it is ignored.
    if (type == eSocialType::SOCIAL_SELF) return;
    const auto it = _playerData.find(type);
    if (it == _playerData.end()) return;
    // Copied before the erase, which destroys the string, because the loop below still needs it.
    const std::string formerId = it->second.ID;
    _playerData.erase(it);
    // A former account must be free to come back as somebody else's identity.
    for (auto& [other, data] : _playerData) std::erase(data.AdditionalIDs, formerId);
}

bool SocialPlayer::IsConnectedToSocialService(eSocialType type) const { return _playerData.contains(type); }

bool SocialPlayer::IsConnectedToSocialService(const std::vector<eSocialType>& types) const {
    return std::any_of(types.begin(), types.end(), [this](eSocialType t) { return IsConnectedToSocialService(t); });
}

// Never returns null: for a service the person is not on, the caller gets a shared empty identity
// that it can read without a check.
const cSocialPlayerData& SocialPlayer::GetPlayerData(eSocialType type) const {
    const auto it = _playerData.find(type);
    return it == _playerData.end() ? SocialPlay::NoPlayerData() : it->second;
}

cSocialPlayerData* SocialPlayer::GetPlayerDataForID(const std::string& id) {
    for (auto& [type, data] : _playerData)
        if (data.ID == id) return &data;
    return nullptr;
}

// Null means not on the service; an empty list means on the service with no other ids known.
const std::vector<std::string>* SocialPlayer::GetAdditionalIDsForService(eSocialType type) const {
    const auto it = _playerData.find(type);
    return it == _playerData.end() ? nullptr : &it->second.AdditionalIDs;
}

bool SocialPlayer::CheckForID(const std::string& id) const {
    return std::any_of(_playerData.begin(), _playerData.end(), [&id](const auto& e) { return e.second.ID == id; });
}

bool SocialPlayer::CheckForAdditionalID(const std::string& id) const {
    return std::any_of(_playerData.begin(), _playerData.end(),
                       [&id](const auto& e) { return Contains(e.second.AdditionalIDs, id); });
}

// Adds to the caller's map without clearing it. Self is left out, as its id means nothing outside
// the game.
void SocialPlayer::GetConnectedServicesIDs(std::map<eSocialType, std::string>& ids) const {
    for (const auto& [type, data] : _playerData)
        if (type != eSocialType::SOCIAL_SELF) ids[type] = data.ID;
}

void SocialPlayer::AddPlayerDataToPlayer(const std::map<eSocialType, cSocialPlayerData>& data) {
    // An identity already held for the same service wins over the incoming one.
    for (const auto& [type, identity] : data) _playerData.try_emplace(type, identity);
}

// Identities carry no picture yet, so every identity counts as lacking one and `force` changes nothing.
void SocialPlayer::UpdateAvatar(bool force) {
    for (const auto& [type, data] : _playerData) UpdateAvatarFromSocialService(type, force);
}

void SocialPlayer::UpdateAvatarFromSocialService(eSocialType type, bool force) {
    const auto it = _playerData.find(type);
    if (it == _playerData.end() || (!force && it->second.Avatar())) return;
    if (IService* service = SocialPlay::Service(type)) service->UpdateAvatar(it->second);
}

// False has two meanings for the output: if the person is not on the service, texture is left as
// it was; if neither an avatar nor a default picture exists, it is null.
bool SocialPlayer::GetAvatar(eSocialType type, std::shared_ptr<engine::Texture>& texture) const {
    const auto it = _playerData.find(type);
    if (it == _playerData.end()) return false;
    texture = it->second.Avatar();
    if (!texture) {
        const AbstractSocialPlayManager* registry = SocialPlay::Manager();
        texture = registry ? registry->GetDefaultTexture() : nullptr;
    }
    return texture != nullptr;
}

void SocialPlayer::OnUpdateMyScore(std::int32_t score, const std::string& name, std::int32_t additionalData) {
    // Works on a copy of the types, so a service that adds or removes an account while handling
    // the score cannot break the loop.
    std::vector<eSocialType> types;
    for (const auto& [type, data] : _playerData) types.push_back(type);
    for (eSocialType type : types)
        if (IService* service = SocialPlay::Service(type)) service->OnUpdateMyScore(score, name, additionalData);
}

// Scores -----------------------------------------------------------------------------------------

std::int32_t SocialPlayer::GetScore(const std::string& name, std::int32_t slot) const {
    const cSocialPlayerScores* s = Slot(name, slot);
    return s ? s->Score : 0;
}

std::int32_t SocialPlayer::GetRank(const std::string& name, std::int32_t slot) const {
    const cSocialPlayerScores* s = Slot(name, slot);
    // A missing slot gives 0, whereas a slot whose rank was reset gives the -1 stored in it.
    return s ? s->NativeRank : 0;
}

std::int32_t SocialPlayer::GetHighscore(const std::string& name) const {
    const auto it = _playerHighscores.find(name);
    return it == _playerHighscores.end() ? 0 : it->second.Score;
}

// Tries the slot first and the all-time best only if the slot offer was an improvement. The result
// names the strongest effect, so HIGHSCORE_UPDATED replaces SCORE_UPDATED.
SocialPlayer::eSetScoreResult SocialPlayer::SetScore(std::int32_t score, const std::string& name, std::int32_t slot,
                                                     std::int32_t additionalData, std::int32_t nativeRank,
                                                     bool updateHighscore, bool ignoreIfWeeklyLeaderboard) {
    cSocialPlayerScores* stored = Slot(name, slot);
    if (stored == nullptr) return eSetScoreResult::NO_CHANGE;
    const bool weekly = IsWeekly(name);
    // For a weekly board with ignoreIfWeeklyLeaderboard set, the offer is judged but not stored.
    // The all-time best may still rise, and the result still reports a change.
    const bool changed = ApplySlotRules(*stored, score, additionalData, nativeRank, !(weekly && ignoreIfWeeklyLeaderboard));
    if (!changed) return eSetScoreResult::NO_CHANGE;
    eSetScoreResult result = eSetScoreResult::SCORE_UPDATED;
    if (updateHighscore && SetHighscore(score, name, additionalData, nativeRank) == eSetScoreResult::HIGHSCORE_UPDATED)
        result = eSetScoreResult::HIGHSCORE_UPDATED;
    // Only slot 0 of a weekly board notifies the handlers, so filling in older weeks stays silent.
    if (weekly && !ignoreIfWeeklyLeaderboard && slot == 0) {
        // The handlers are copied so that one of them may subscribe or unsubscribe during the
        // calls.
        const auto handlers = ReceivedNewWeeklyHighscore;
        for (const auto& handler : handlers) handler(*this, score);
    }
    return result;
}

SocialPlayer::eSetScoreResult SocialPlayer::SetHighscore(std::int32_t score, const std::string& name,
                                                         std::int32_t additionalData, std::int32_t nativeRank) {
    const auto it = _playerHighscores.find(name);
    if (it == _playerHighscores.end()) return eSetScoreResult::NO_CHANGE;
    cSocialPlayerScores& best = it->second;
    bool changed = false;
    if (score > best.Score) best.Score = score, changed = true;
    // Stricter than the slot rule: additional data must be above 0, so an offered 0 replaces a
    // stored -1 in a slot but not here.
    if (additionalData > 0 && additionalData > best.AdditionalData) best.AdditionalData = additionalData, changed = true;
    // A stored -1 means no rank yet, so any reported rank replaces it.
    if (nativeRank != -1 && (nativeRank < best.NativeRank || best.NativeRank == -1))
        best.NativeRank = nativeRank, changed = true;
    return changed ? eSetScoreResult::HIGHSCORE_UPDATED : eSetScoreResult::NO_CHANGE;
}

SocialPlayer::eSetScoreResult SocialPlayer::SetScoreFromExternalSource(std::int32_t score, const std::string& name,
                                                                       std::int32_t slot, std::int32_t additionalData,
                                                                       std::int32_t nativeRank, bool updateHighscore,
                                                                       bool ignoreIfWeeklyLeaderboard) {
    // The local player takes the full path with weekly handling and notifications. For others the
    // slot is always written, no handler is called and ignoreIfWeeklyLeaderboard has no effect.
    if (IsMe())
        return SetScore(score, name, slot, additionalData, nativeRank, updateHighscore, ignoreIfWeeklyLeaderboard);
    cSocialPlayerScores* stored = Slot(name, slot);
    if (stored == nullptr || !ApplySlotRules(*stored, score, additionalData, nativeRank, true))
        return eSetScoreResult::NO_CHANGE;
    if (updateHighscore && SetHighscore(score, name, additionalData, nativeRank) == eSetScoreResult::HIGHSCORE_UPDATED)
        return eSetScoreResult::HIGHSCORE_UPDATED;
    return eSetScoreResult::SCORE_UPDATED;
}

void SocialPlayer::ForceScoreUpdate(std::int32_t score, const std::string& name, std::int32_t slot,
                                    std::int32_t additionalData, std::int32_t nativeRank) {
    // Replaces all three values without comparing, so this can lower a score. An unknown board or
    // slot is ignored.
    if (cSocialPlayerScores* s = Slot(name, slot)) *s = {score, additionalData, nativeRank};
}

void SocialPlayer::ForceHighScoreUpdate(std::int32_t score, const std::string& name, std::int32_t additionalData,
                                        std::int32_t nativeRank) {
    const auto it = _playerHighscores.find(name);
    if (it != _playerHighscores.end()) it->second = {score, additionalData, nativeRank};
}

// Resets the values only; boards and slot counts remain, so later scores still find their places.
// Identities are not touched.
void SocialPlayer::ResetAllData() {
    m_PlayerGameData.ClearData();
    for (auto& [name, slots] : _playerScores) std::fill(slots.begin(), slots.end(), cSocialPlayerScores{});
    for (auto& [name, best] : _playerHighscores) best = {};
}

void SocialPlayer::MoveAlongWeeklyScores(const std::string& name, std::int32_t currentWeek) {
    const auto it = _playerScores.find(name);
    if (it == _playerScores.end()) return;
    std::vector<cSocialPlayerScores>& slots = it->second;
    for (std::int32_t week = m_LastProcessedWeek; week < currentWeek; ++week) {
        // Rotating the reversed range by one moves each slot one place towards the back and brings
        // the last to the front, where the next line blanks it. Scores 5, 3, 1 become 1, 5, 3 and
        // then 0, 5, 3, if a fresh slot scores 0.
        std::rotate(slots.rbegin(), slots.rbegin() + 1, slots.rend());
        slots.front() = {};
    }
}

SocialPlayer::Comparer SocialPlayer::SortByLeaderboardScore(const std::string& name, std::int32_t slot,
                                                            eEqualResult tie, bool descending) {
    // The name is captured by value because the comparer outlives this call. A player without that
    // board or slot sorts as score 0.
    return MakeComparer([name, slot](const SocialPlayer* p) { return p->GetScore(name, slot); }, tie, descending);
}

SocialPlayer::Comparer SocialPlayer::SortByAllTimeHighscore(const std::string& name, eEqualResult tie,
                                                            bool descending) {
    return MakeComparer([name](const SocialPlayer* p) { return p->GetHighscore(name); }, tie, descending);
}

}  // namespace Kelvane::SocialPlay
