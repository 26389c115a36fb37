// The three daily challenges: a fixed tutorial set, then a fixed first-day set, then sets drawn at
// random from the challenge table whenever the current one expires. Progress is counted from the
// run's counters (within one run or across runs) and from events of the screens; the set, its
// progress and its expiry live in the player's save.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/Helpers/EnumList.h"
#include "modules/Helpers/Point3.h"
#include "modules/UI/cSpeedString.h"
#include "platform/engine/Component.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace Kelvane::RemoteData {
class cRemoteData;
}
class cDailyChallengesScreen;

// clang-format off
#define CDAILYCHALLENGE_TYPES(X) \
    X(NONE, -1) \
    X(DISTANCE, 0) \
    X(DISTANCE_TOTAL, 1) \
    X(ONFIRE, 2) \
    X(GEMS_TOTAL, 3) \
    X(KNOCKOUTS_TOTAL, 4) \
    X(SPIN_TOTAL, 5) \
    X(NOT_USED_1, 6) \
    X(STARS_TOTAL, 7) \
    X(DIE_DEFENDER_TOTAL, 8) \
    X(DIE_CHARGER_TOTAL, 9) \
    X(NOT_USED_2, 10) \
    X(PLAY_RUN, 11) \
    X(UNLOCK_CHARACTERS, 12) \
    X(OPEN_CHAR_SELECT, 13) \
    X(EQUIP_CHARACTER, 14) \
    X(UNLOCK_STADIUM, 15) \
    X(OPEN_STADIUM_SELECT, 16) \
    X(EQUIP_STADIUM, 17) \
    X(GEMS, 18) \
    X(ONFIRE_TOTAL, 19) \
    X(STARS, 20) \
    X(SMASH, 21) \
    X(SMASH_TOTAL, 22) \
    X(KNOCKOUTS, 23) \
    X(KNOCKOUTS_CHARGER, 24) \
    X(KNOCKOUTS_CHARGER_TOTAL, 25)
// clang-format on

class cDailyChallengeManager : public engine::Component {
public:
    enum class eChallengeTypes : std::int32_t { CDAILYCHALLENGE_TYPES(RB_ENUM_LIST_ENTRY) };
    // How a type's progress grows.
    enum class eCounting { NEVER, WITHIN_ONE_RUN, ACROSS_RUNS, BY_EVENT };

    // One row of the challenge table.
    struct sDailyChallenge {
        eChallengeTypes m_ChallengeType = eChallengeTypes::NONE;
        std::int32_t m_Quantity = 1;
        bool m_TutorialChallenge = false;
        bool m_Day1Challenge = false;
    };

    static constexpr int kChallenges = 3;
    // A remote row's type must lie in 0..kLastType.
    static constexpr std::int32_t kLastType = 25;

    // "UNKNOWN" for a value outside the list.
    static const char* ChallengeName(eChallengeTypes type);
    static eCounting Counting(eChallengeTypes type);

    int ExecutionOrder() const override;
    // Registers, stays across scene loads and reads the set and its expiry from the save.
    void Awake() override;
    // Reads the held "tweakables" set once and follows its later downloads.
    void Start() override;
    void OnDestroy() override;

    // Whether the challenges page should come up now; assigns the tutorial set at the first ask
    // after the tutorial runs.
    bool DisplayDailyChallengeScreen();
    // The challenge tutorial is done and the set has expired.
    bool DailyChallengeRefreshRequired() const;
    void SetTutorialChallenges();
    void SetDay1Challenges();
    void RefreshDailyChallenges();

    // Counts one event of the screens; true when it completed a challenge.
    bool IncreaseChallengeData(eChallengeTypes type);
    // Adds the run's counters to the challenges; true when a challenge became complete.
    bool GetRunChallengeData();
    // The first two slots hold different rows.
    bool HasChallenges() const;

    // Per challenge number n = 1..3; a number outside that reads as no challenge.
    eChallengeTypes GetChallengeType(int n) const;
    std::int32_t GetChallengeQuantity(int n) const;
    float GetChallengeProgressNormalised(int n) const;
    std::int32_t GetChallengeProgressQuantityRemaining(int n) const;
    float GetChallengeLastSeenProgressNormalised(int n) const;

    void StoreLastSeenValues();
    // The reward was not collected and all three challenges are complete.
    bool RewardWaitingToBeCollected() const;
    // The rewarded video's skip: the slot m_nPendingChallengeToSkip is completed.
    void SkipChallenge();
    // Slot 0..2.
    bool IsChallengeComplete(int slot) const;
    // For debugging: challenge n's progress back to 0.
    void ResetChallenge(int n);
    // Seconds to the expiry, negative once past.
    double GetChallengeTimeRemaining() const;
    // Total hours, minutes and seconds left ("26h:05m:00s"); empty before the challenge tutorial
    // is complete.
    const std::string& GetChallengeTimeRemainingString();

    void onRemoteDataProcessed(Kelvane::RemoteData::cRemoteData& data, const std::string& name);
    // The remote value "dailyChallenges": rows "index,type,target,tutorial,day1" split at '|'. A row
    // that names no usable challenge is skipped, a row without its numbers stops the reading; both
    // are logged.
    void ApplyRemoteChallenges(const std::string& value);

    engine::DateTime m_DailyChallengeExpireTime;
    // 0 = no set was ever assigned.
    std::int64_t m_DailyChallengeExpireTicks = 0;
    std::vector<sDailyChallenge> m_DailyChallenges;
    std::int32_t m_nDailyChallengeCount = 0;
    // x = row in the table, y = progress, z = progress last shown.
    std::array<Point3, kChallenges> m_CurrentDailyChallenges{};
    std::int32_t m_CurrentDailyChallengeFlags = 0;
    engine::Ref<cDailyChallengesScreen> m_DailyChallengeScreen;
    cSpeedString m_TimeRemainingString{24};
    bool m_bFTUEComplete = false;
    bool m_bDisplayAtNextRequest = true;
    std::int32_t m_nPendingChallengeToSkip = -1;

private:
    // The slot's row; a row outside the table reads as NONE with target 1 (logged once per set).
    sDailyChallenge Row(int slot) const;
    // The first three rows that `flagged` picks, in table order; missing slots stay at row 0.
    void AssignFlaggedSet(bool sDailyChallenge::*flagged, const char* missingText);
    std::int32_t DrawRow(std::int32_t drawnFlags) const;
    // Replaces the set with progress 0, restarts the countdown and saves.
    void AssignSet(const std::array<std::int32_t, kChallenges>& rows);
    void UpdateFlags();
    void SaveChallenges() const;
    void RefreshScreen();
    // Progress raised to at most the target; true when it reached the target now.
    bool AddProgress(Point3& challenge, std::int64_t amount, std::int32_t target);

    engine::Subscription m_RemoteData;
    mutable bool m_bLoggedRowOutsideTable = false;
};
