// Stand-in: daily challenges as plain fields that callers read and set: whether there are
// challenges, whether the page should come up, whether a run made progress and whether a reward
// waits, and the time to the challenges' expiry. No challenge is drawn, counted or rewarded.
#pragma once

#include <cstdint>

#include "platform/engine/Component.h"

class cDailyChallengeManager : public engine::Component {
public:
    enum class eChallengeTypes : std::int32_t {
        NONE = -1,
        DISTANCE = 0,
        DISTANCE_TOTAL = 1,
        ONFIRE = 2,
        GEMS_TOTAL = 3,
        KNOCKOUTS_TOTAL = 4,
        SPIN_TOTAL = 5,
        NOT_USED_1 = 6,
        STARS_TOTAL = 7,
        DIE_DEFENDER_TOTAL = 8,
        DIE_CHARGER_TOTAL = 9,
        NOT_USED_2 = 10,
        PLAY_RUN = 11,
        UNLOCK_CHARACTERS = 12,
        OPEN_CHAR_SELECT = 13,
        EQUIP_CHARACTER = 14,
        UNLOCK_STADIUM = 15,
        OPEN_STADIUM_SELECT = 16,
        EQUIP_STADIUM = 17,
        GEMS = 18,
        ONFIRE_TOTAL = 19,
        STARS = 20,
        SMASH = 21,
        SMASH_TOTAL = 22,
    };

    void Awake() override;

    // Counts one event of the screens; true when it completed a challenge.
    bool IncreaseChallengeData(eChallengeTypes type);
    // The challenges page should come up at the next opportunity.
    bool DisplayDailyChallengeScreen();
    // Adds the run's counters to the challenges; true when a challenge became complete.
    bool GetRunChallengeData();
    bool RewardWaitingToBeCollected() const;
    bool HasChallenges() const;
    // Seconds to the challenges' expiry; negative once past.
    double GetChallengeTimeRemaining() const { return m_fChallengeTimeRemaining; }

    bool m_bDisplayAtNextRequest = false;
    bool m_bHasChallenges = false;
    bool m_bRewardWaiting = false;
    bool m_bRunMadeProgress = false;
    // The challenge (0 to 2) that a rewarded video is about to skip; -1 for none.
    std::int32_t m_nPendingChallengeToSkip = -1;
    double m_fChallengeTimeRemaining = 0;
};
