// The locker game, played when the star meter is full: six lockers hold two characters three times
// each; they are dealt, shown, turned, shuffled, and the player opens three, each pick paying a
// third of the meter. Three of one character win it; a rewarded video grants one more pick, and a
// pity rule makes the opened lockers match when the player most needs a win.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "game/Managers/cCharacterManager.h"
#include "modules/Helpers/cShuffleBag.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

class cLocker;
class cLockerDealingAnimation;
class cLockerShuffleAnimation;
namespace engine {
class GameObject;
class Label;
struct Finger;
}  // namespace engine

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
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void StartState(eState state);
    // Refills the lockers' contents from the bag of team numbers: three of each team per shuffle.
    void ShuffleContent();
    // Counts an opened locker for its team; ends the game once the picks are spent or one team is complete.
    void OpenedLocker(const cCharacterManager::Item& team);
    // Asked by each locker as it opens: whether its content becomes the team that leads.
    bool ShouldCheat() const;
    // The team of which more lockers are open, team one on a tie.
    cCharacterManager::Item CheatTeam() const;

    // The extra-pick video's answer.
    void AdvertSeen(bool rewarded);
    void AttemptToWatchVideo();
    // Every change of the result goes through here, so panels, header and the rate-me condition agree.
    void SetupResults(eResultsState state);
    void UpdateHeaderText(std::int32_t picksLeft);
    void UpdateHeaderText(const std::string& text);
    // The locker under the lifted finger becomes the pending pick.
    void TouchFingerUp(const engine::Finger& finger);

    // Kept for the page's use.
    void OnCardsDelt() { StartState(eState::FACE_UP); }
    void OnShuffleFinished();
    void CalculateLockerToOpenWithInput();
    void ClosedLockerByPlayer(const cCharacterManager::Item& team);
    void CloseAllLockers();
    bool GetUseAltBackgroundColour() const { return false; }

    eState m_State = eState::START;
    // Set on the scene object.
    engine::Ref<engine::GameObject> m_LockerHolder;
    std::array<engine::Ref<cLocker>, LOCKERS_COUNT> m_Lockers;
    engine::Ref<cLockerDealingAnimation> m_DealingAnimation;
    engine::Ref<cLockerShuffleAnimation> m_ShuffleAnimation;
    engine::Ref<engine::Label> m_HeaderText;
    engine::Ref<engine::Label> m_DuplicateText;
    engine::Ref<engine::GameObject> m_ResultSuccessDuplicate;
    engine::Ref<engine::GameObject> m_ResultFailFirstTime;
    engine::Ref<engine::GameObject> m_ResultFailSecondTime;

    // The lockers' home positions, from the first layout.
    std::array<engine::Vector3, LOCKERS_COUNT> m_LockerOrigPos{};
    bool m_bGivenVideoReward = false;
    float m_fFaceUpTime = 1.0f;
    float m_fFaceDownTime = 0.1f;
    float m_fCardFlipDelay = 0.2f;
    float m_fTimer = 0;
    float m_fElapsedTime = 0;
    std::int32_t m_nAttemptsLeft = TOTAL_ATTEMPTS;
    std::int32_t m_nLockerToOpenIndex = -1;
    std::int32_t m_nPendingLockerToOpenIndex = -1;
    cCharacterManager::Item m_TeamOne;
    cCharacterManager::Item m_TeamTwo;
    std::int32_t m_nTeamOneTotalCollected = 0;
    std::int32_t m_nTeamTwoTotalCollected = 0;
    cShuffleBag<std::int32_t> m_TeamNumberShuffleBag;
    // Where each locker stands on the current screen.
    std::array<engine::Vector3, LOCKERS_COUNT> m_LockerPositions{};
    float m_fWinDelay = 0.5f;
    float m_fWinDelayTimer = 0;
    std::string m_WinSoomlaID;
    eResultsState m_ResultState = eResultsState::NONE;

    // Team two is drawn again at most this often before the roster order decides.
    static constexpr int kTeamTwoDraws = 32;

private:
    void SetupOriginalPositions();
    void ResetGame();
    void ChooseTeams();
    // Shows (face up) or closes (face down) each locker whose turn has come; true once the time is up.
    bool UpdateFlip(bool faceUp, float dt);
    void CheckForLockerSelection();
    void EnterResult();
    void UpdateWinDelay(float dt);
    // The length of the lockers' flip clip of that name; 0 without one.
    float ClipLength(const std::string& name) const;
    void SetPageButtonsInteractable(bool interactable) const;

    bool m_bOrigPosRecorded = false;
    engine::Subscription m_FingerUp;
};
