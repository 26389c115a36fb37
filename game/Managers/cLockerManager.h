// Stand-in: the locker game's manager as far as its video button and the locker cards and their
// dealing and shuffle animations need it: the table's constants, the slot positions, the two teams,
// the state the animations hand over to (recorded only), the shuffle of the contents, the opened
// cards per team, and the pity rule's answer (a flag) with the team it helps. The slots are where
// the cards stand when the page is enabled. No video is available, so an attempt is logged and the
// locker stays as it is; the extra-pick video's answer and the result panel's state are recorded.
#pragma once

#include <array>
#include <cstdint>

#include "game/Managers/cCharacterManager.h"
#include "modules/Helpers/cShuffleBag.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

class cLocker;
class cLockerDealingAnimation;
class cLockerShuffleAnimation;
namespace engine {
class GameObject;
}

class cLockerManager : public engine::Component {
public:
    static constexpr std::int32_t LOCKERS_COUNT = 6;
    static constexpr std::int32_t TOTAL_TEAMS = 2;
    static constexpr std::int32_t TOTAL_ATTEMPTS = 3;

    enum class eState : std::int32_t {
        START = 0,
        FLY_IN = 1,
        FACE_UP = 2,
        FACE_DOWN = 3,
        SHUFFLE = 4,
        CHOICE = 5,
        OPENING_LOCKER = 6,
        RESULT = 7,
    };

    enum class eResultsState : std::int32_t {
        NONE = 0,
        SUCCESS = 1,
        FAILED = 2,
        FAILED_AFTER_WATCHING = 3,
        DUPLICATE = 4,
    };

    void Awake() override;
    void OnEnable() override;
    void AttemptToWatchVideo();

    void StartState(eState state) { m_State = state; }
    void SetupResults(eResultsState state) { m_ResultsState = state; }
    // The extra-pick video ended, rewarded or not.
    void AdvertSeen(bool rewarded) { m_bGivenVideoReward = rewarded; }
    // Refills the cards' contents from the bag of team numbers: three of each team per shuffle.
    void ShuffleContent();
    // Counts an opened card for its team.
    void OpenedLocker(const cCharacterManager::Item& team);
    bool ShouldCheat() const { return m_bShouldCheat; }
    // The team of which more cards are open, team one on a tie.
    cCharacterManager::Item CheatTeam() const;

    eState m_State = eState::START;
    eResultsState m_ResultsState = eResultsState::NONE;
    bool m_bGivenVideoReward = false;
    engine::Ref<engine::GameObject> m_LockerHolder;
    engine::Ref<cLockerDealingAnimation> m_DealingAnimation;
    engine::Ref<cLockerShuffleAnimation> m_ShuffleAnimation;
    std::array<engine::Ref<cLocker>, LOCKERS_COUNT> m_Lockers;
    // Where each card stands on the current screen.
    std::array<engine::Vector3, LOCKERS_COUNT> m_LockerPositions{};
    cCharacterManager::Item m_TeamOne;
    cCharacterManager::Item m_TeamTwo;
    std::int32_t m_nTeamOneTotalCollected = 0;
    std::int32_t m_nTeamTwoTotalCollected = 0;
    cShuffleBag<std::int32_t> m_TeamNumberShuffleBag;
    bool m_bShouldCheat = false;
};
