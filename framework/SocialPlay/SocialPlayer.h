// One person as the social-player registry knows them: one identity per service, weekly score slots
// and an all-time best per configured board, and the per-person game data. Holds the rules by which
// a score replaces a stored one, the associated ids, the sort comparers and the weekly shift.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/SocialPlay/AbstractSocialPlayManager.h"
#include "framework/SocialPlay/SocialTypes.h"
#include "framework/SocialPlay/cLeaderboardModes.h"
#include "framework/SocialPlay/cSocialPlayerData.h"
#include "framework/SocialPlay/cSocialPlayerGameData.h"
#include "framework/SocialPlay/cSocialPlayerScores.h"

namespace Kelvane::SocialPlay {

class SocialPlayer {
public:
    using eSetScoreResult = AbstractSocialPlayManager::eSetScoreResult;
    using eEqualResult = AbstractSocialPlayManager::eEqualResult;
    using ReceivedNewWeeklyHighscoreHandler = std::function<void(SocialPlayer&, std::int32_t)>;
    using Comparer = std::function<bool(const SocialPlayer*, const SocialPlayer*)>;

    // The score maps follow the boards configured at this moment; `registry` answers the weekly
    // flags and who the local player is (null: no board is weekly and nobody is `Me`).
    SocialPlayer(const std::vector<cLeaderboardModes>& boards, const AbstractSocialPlayManager* registry = nullptr);

    cSocialPlayerGameData m_PlayerGameData;
    std::int32_t m_LastProcessedWeek = 0;

    // Raised for a better current-week score on a weekly board.
    static inline std::vector<ReceivedNewWeeklyHighscoreHandler> ReceivedNewWeeklyHighscore;

    // Identities. `AddSocialAccount` returns null when the person is already on the service.
    cSocialPlayerData* AddSocialAccount(eSocialType type, const std::string& id, const std::string& firstName,
                                        const std::string& lastName);
    // The Self identity is never removed.
    void RemoveSocialAccount(eSocialType type);
    bool IsConnectedToSocialService(eSocialType type) const;
    bool IsConnectedToSocialService(const std::vector<eSocialType>& types) const;
    bool HasIdentity(eSocialType type) const { return IsConnectedToSocialService(type); }
    // The identity on the service, or the shared empty one when not connected.
    const cSocialPlayerData& GetPlayerData(eSocialType type) const;
    cSocialPlayerData* GetPlayerDataForID(const std::string& id);
    const std::vector<std::string>* GetAdditionalIDsForService(eSocialType type) const;
    void AddAdditionalSocialID(const std::string& id);
    bool CheckForID(const std::string& id) const;
    bool CheckForAdditionalID(const std::string& id) const;
    std::int32_t GetNumberOfSocialServices() const { return static_cast<std::int32_t>(_playerData.size()); }
    // Adds service -> own id for every identity but Self.
    void GetConnectedServicesIDs(std::map<eSocialType, std::string>& ids) const;
    const std::map<eSocialType, cSocialPlayerData>& GetAllPlayerData() const { return _playerData; }
    // Takes each given identity for a service the person is not on yet.
    void AddPlayerDataToPlayer(const std::map<eSocialType, cSocialPlayerData>& data);

    // Asks each service the person is on (or just that one) to fetch the identity's picture.
    void UpdateAvatar(bool force);
    void UpdateAvatarFromSocialService(eSocialType type, bool force);
    // The identity's picture, else the registry's default; false when not on the service or when
    // neither picture exists.
    bool GetAvatar(eSocialType type, std::shared_ptr<engine::Texture>& texture) const;
    // Tells every service the person is on that their score on the board improved.
    void OnUpdateMyScore(std::int32_t score, const std::string& name, std::int32_t additionalData);

    // Scores; 0 or NO_CHANGE for a board that is not configured or a slot out of range.
    std::int32_t GetScore(const std::string& name, std::int32_t slot) const;
    std::int32_t GetRank(const std::string& name, std::int32_t slot) const;
    std::int32_t GetHighscore(const std::string& name) const;
    std::int32_t GetScore_Highscore(const std::string& name) const { return GetHighscore(name); }
    eSetScoreResult SetScore(std::int32_t score, const std::string& name, std::int32_t slot, std::int32_t additionalData,
                             std::int32_t nativeRank, bool updateHighscore, bool ignoreIfWeeklyLeaderboard);
    eSetScoreResult SetHighscore(std::int32_t score, const std::string& name, std::int32_t additionalData,
                                 std::int32_t nativeRank);
    eSetScoreResult SetScore_Highscore(std::int32_t score, const std::string& name, std::int32_t additionalData,
                                       std::int32_t nativeRank) {
        return SetHighscore(score, name, additionalData, nativeRank);
    }
    // Another service's data: the local player's slots follow `SetScore`, anyone else's are always
    // written and raise no weekly event.
    eSetScoreResult SetScoreFromExternalSource(std::int32_t score, const std::string& name, std::int32_t slot,
                                               std::int32_t additionalData, std::int32_t nativeRank,
                                               bool updateHighscore, bool ignoreIfWeeklyLeaderboard);
    void ForceScoreUpdate(std::int32_t score, const std::string& name, std::int32_t slot, std::int32_t additionalData,
                          std::int32_t nativeRank);
    void ForceHighScoreUpdate(std::int32_t score, const std::string& name, std::int32_t additionalData,
                              std::int32_t nativeRank);
    // Highest level 0; every slot and every all-time best forced to 0 / -1 / -1.
    void ResetAllData();
    // Shifts the board's history once per week from the last processed week up to `currentWeek` - 1.
    void MoveAlongWeeklyScores(const std::string& name, std::int32_t currentWeek);
    std::int32_t GetLastProcessedWeek() const { return m_LastProcessedWeek; }
    void SetLastProcessedWeek(std::int32_t week) { m_LastProcessedWeek = week; }
    cSocialPlayerGameData& GetPlayerGameData() { return m_PlayerGameData; }

    const std::map<std::string, std::vector<cSocialPlayerScores>>& GetWeeklyScores() const { return _playerScores; }
    const std::map<std::string, cSocialPlayerScores>& GetHighscores() const { return _playerHighscores; }

    // Strict weak orders; the tie rule places the registry's `Me` among equal scores.
    static Comparer SortByLeaderboardScore(const std::string& name, std::int32_t slot, eEqualResult tie,
                                           bool descending);
    static Comparer SortByAllTimeHighscore(const std::string& name, eEqualResult tie, bool descending);

private:
    bool IsMe() const;
    bool IsWeekly(const std::string& name) const;
    cSocialPlayerScores* Slot(const std::string& name, std::int32_t slot);
    const cSocialPlayerScores* Slot(const std::string& name, std::int32_t slot) const;
    void ResolveAdditionalIDs();

    const AbstractSocialPlayManager* m_Registry;
    std::map<eSocialType, cSocialPlayerData> _playerData;
    std::map<std::string, std::vector<cSocialPlayerScores>> _playerScores;
    std::map<std::string, cSocialPlayerScores> _playerHighscores;
};

}  // namespace Kelvane::SocialPlay
