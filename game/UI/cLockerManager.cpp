/*
 * Runs the locker game as a state machine: StartState does the work of entering a state, and
 * Update carries on the states that depend on time or taps. START, FACE_UP and FACE_DOWN move on
 * by themselves, while FLY_IN, SHUFFLE and OPENING_LOCKER wait for OnCardsDelt, OnShuffleFinished
 * and OpenedLocker. A tap is only stored by TouchFingerUp and becomes a pick in the next Update in
 * CHOICE. EnterResult judges the two team counts, and a new character is handed over after a short
 * delay. A rewarded video leads back to CHOICE with one more pick.
 */
#include "game/UI/cLockerManager.h"

#include <algorithm>

#include "framework/Runtime/Main.h"
#include "game/Managers/cGameManager.h"
#include "game/Managers/cStarOperations.h"
#include "game/Managers/cTweakablesManager.h"
#include "game/Managers/cVideoAdsManager.h"
#include "game/UI/cCollectableUiObjectAnimation.h"
#include "game/UI/cLocker.h"
#include "game/UI/cLockerDealingAnimation.h"
#include "game/UI/cLockerKeyMeter.h"
#include "game/UI/cLockerShuffleAnimation.h"
#include "localisation/ScriptLocalization.h"
#include "modules/Audio/cAudioManager.h"
#include "modules/RateMe/cRateMeManager.h"
#include "modules/Save/cSaveDataComponent_Stats.h"
#include "modules/Save/cSaveDataComponent_VurnStore.h"
#include "modules/UI/cPage.h"
#include "modules/UI/cUIManager.h"
#include "platform/engine/Animation.h"
#include "platform/engine/AnimationClip.h"
#include "platform/engine/Application.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Collider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Label.h"
#include "platform/engine/Log.h"
#include "platform/engine/Physics.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Time.h"
#include "platform/engine/TrackedFingers.h"

namespace {

using ePage = cPage::ePage;
using eSound = cAudioManager::eSound;
using Stats = cSaveDataComponent_Stats;
using Item = cCharacterManager::Item;

// Tall screens and screens with a bottom border get a smaller table.
constexpr float kTallAspect = 1.95f;
constexpr float kBottomBorder = 0.1f;
constexpr float kSmallTable = 0.8f;

void Sound(eSound sound) {
    if (Main::AudioManager) Main::AudioManager->TryPlaySound(sound);
}

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// The burst belongs to the star meter and is borrowed here. It is null when the game manager, the
// meter or its animation is absent, and callers must then do without the wait.
cCollectableUiObjectAnimation* StarBurst() {
    cLockerKeyMeter* meter = Main::GameManager ? Main::GameManager->m_LockerKeyMeter.get() : nullptr;
    return meter ? meter->m_CollectableAnimation.get() : nullptr;
}

Stats* StatsSave() { return Main::SaveDataComponentStats.get(); }

std::int32_t SavedPlusTemp(int stat) {
    Stats* stats = StatsSave();
    return stats ? stats->GetStatAsInt(stat, Stats::SAVE_STAT) + stats->GetStatAsInt(stat, Stats::TEMP_STAT) : 0;
}

// Saved count at most 0 and the running one at most 1: the first game of its kind.
bool FirstOfItsKind(int stat) {
    Stats* stats = StatsSave();
    return stats && stats->GetStatAsInt(stat, Stats::SAVE_STAT) <= 0 && stats->GetStatAsInt(stat, Stats::TEMP_STAT) <= 1;
}

// Characters are compared by id, not by pointer, and a null item matches nothing, not even another
// null.
bool SameCharacter(const Item& a, const Item& b) { return a && b && a->m_SoomlaID == b->m_SoomlaID; }

void SetRateMeCondition(bool passed) {
    if (Main::RateMeManager) Main::RateMeManager->GetRateMeRules().m_PassedAdditionalConditions = passed;
}

std::string ReplaceAll(std::string text, const std::string& what, const std::string& with) {
    // The search resumes behind the inserted text, so a replacement that contains the marker
    // itself cannot loop for ever.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

}  // namespace

void cLockerManager::Awake() {
    Main::LockerManager = this;
    SetupOriginalPositions();
}

void cLockerManager::Start() {
    // Adds 1, 2, 1, 2, 1, 2: three entries for each team, one per locker.
    for (std::int32_t i = 0; i < LOCKERS_COUNT; ++i) m_TeamNumberShuffleBag.Add(i % 2 + 1);
}

void cLockerManager::OnEnable() {
    SetupOriginalPositions();
    StartState(eState::START);
    SetPageButtonsInteractable(true);
    // The current game is counted before any pick is made, which is why FirstOfItsKind accepts a
    // running count of 1.
    if (Stats* stats = StatsSave()) stats->IncreaseTempStat(Stats::LOCKER_GAMES_PLAYED, std::int32_t{1});
    m_FingerUp = engine::TrackedFingers::onFingerUp.Connect([this](const engine::Finger& f) { TouchFingerUp(f); });
    // A tap left from an earlier showing of the page must not become this game's first pick.
    m_nPendingLockerToOpenIndex = -1;
}

void cLockerManager::OnDisable() {
    // Each pick aims the shared burst at a locker, so the meter gets its own targets back when the
    // page goes.
    if (cCollectableUiObjectAnimation* burst = StarBurst()) burst->RestoreOriginalTargetTransforms();
    SetPageButtonsInteractable(false);
    m_FingerUp.Reset();
}

void cLockerManager::SetupOriginalPositions() {
    // A height of 2340 over a width of 1080 gives about 2.17, above 1.95, and so the small table;
    // 1920 over 1080 gives 1.78 and full size. A width of 0 counts as not tall.
    const float aspect = engine::Screen::width() > 0
                             ? static_cast<float>(engine::Screen::height()) / static_cast<float>(engine::Screen::width())
                             : 0.f;
    const float bottomBorder = Main::UIManager ? Main::UIManager->m_UIBorderBottom : 0.f;
    if (m_LockerHolder) {
        const bool smallTable = aspect > kTallAspect || bottomBorder > kBottomBorder;
        m_LockerHolder->transform().localScale = smallTable ? engine::Vector3{kSmallTable, kSmallTable, 1}
                                                       : engine::Vector3{1, 1, 1};
        // The holder's rectangle is placed first, so the lockers' world positions are the laid-out ones.
        if (auto* rect = m_LockerHolder->GetComponent<engine::RectTransform>()) rect->GetWorldCorners();
    }
    float offset = 0;
    if (bottomBorder > kBottomBorder) {
        const float banners = Main::UIManager ? Main::UIManager->ShowingLargeBanners() : 0.f;
        // The lockers move up only when there is a bottom border: by 1.2 without large banners, by
        // 1.5 when the banner value is 1 and by 1.6 when it is 2.
        offset = banners > 0 ? (banners - 1) * 0.1f + 1.5f : 1.2f;
    }
    // The home positions are recorded once every locker is there to be measured.
    const bool record = !m_bOrigPosRecorded && std::all_of(m_Lockers.begin(), m_Lockers.end(),
                                                           [](const engine::Ref<cLocker>& l) { return bool(l); });
    for (std::size_t i = 0; i < m_Lockers.size(); ++i) {
        // Homes are measured a single time, because ResetGame later moves the lockers to the
        // dealer. Adding the offset to the fixed home also keeps repeated calls from piling
        // offsets up.
        if (record) m_LockerOrigPos[i] = m_Lockers[i]->transform().position();
        m_LockerPositions[i] = m_LockerOrigPos[i] + engine::Vector3{0, offset, 0};
    }
    m_bOrigPosRecorded = m_bOrigPosRecorded || record;
}

void cLockerManager::StartState(eState state) {
    // The state is set before its entry work, so a StartState made from within that work is not
    // overwritten on return.
    m_State = state;
    switch (state) {
        case eState::START: ResetGame(); break;
        case eState::FLY_IN:
            if (m_DealingAnimation) m_DealingAnimation->Deal();
            Sound(eSound::SFX_LOCKERSHUFFLE_01);
            break;
        case eState::FACE_UP:
            // Long enough for the last locker to start its flip, finish it and stay visible. With
            // the default values that is 1.0 + 0.2 * 5 = 2 seconds plus the clip, and the last
            // flip starts at 1 second.
            m_fTimer = m_fFaceUpTime + m_fCardFlipDelay * (LOCKERS_COUNT - 1) + ClipLength(cLocker::m_OpenTrigger);
            // UpdateFlip measures each locker's turn from here, so the elapsed time has to restart
            // with both flip states.
            m_fElapsedTime = 0;
            Sound(eSound::SFX_LOCKERSHUFFLE_02);
            break;
        case eState::FACE_DOWN:
            m_fTimer = m_fFaceDownTime + m_fCardFlipDelay * (LOCKERS_COUNT - 1) + ClipLength(cLocker::m_CloseTrigger);
            m_fElapsedTime = 0;
            Sound(eSound::SFX_LOCKERSHUFFLE_03);
            break;
        case eState::SHUFFLE:
            if (m_ShuffleAnimation) m_ShuffleAnimation->StartShuffleAnimation();
            break;
        case eState::CHOICE: m_nLockerToOpenIndex = -1; break;
        case eState::OPENING_LOCKER: break;
        case eState::RESULT: EnterResult(); break;
    }
}

void cLockerManager::Update() {
    const float dt = engine::Time::deltaTime();
    switch (m_State) {
        case eState::START:
            StartState(eState::FLY_IN);
            if (Main::UIManager) {
                Main::UIManager->ShowPage(ePage::STARBAR_SCREEN);
                Main::UIManager->HidePage(ePage::GEM_SCREEN);
            }
            break;
        case eState::FACE_UP:
            if (UpdateFlip(true, dt)) StartState(eState::FACE_DOWN);
            break;
        case eState::FACE_DOWN:
            if (UpdateFlip(false, dt)) StartState(eState::SHUFFLE);
            break;
        case eState::CHOICE: CheckForLockerSelection(); break;
        case eState::RESULT: UpdateWinDelay(dt); break;
        case eState::FLY_IN:
        case eState::SHUFFLE:
        case eState::OPENING_LOCKER: break;
    }
}

// Puts back what one game changes. The teams are chosen before the loop because the lockers are
// filled from them, and the win id is emptied so that UpdateWinDelay has nothing left to give from
// the last game.
void cLockerManager::ResetGame() {
    m_bGivenVideoReward = false;
    m_fTimer = 0;
    m_nTeamOneTotalCollected = 0;
    m_nTeamTwoTotalCollected = 0;
    m_nAttemptsLeft = TOTAL_ATTEMPTS;
    m_nLockerToOpenIndex = -1;
    m_fWinDelayTimer = 0;
    m_WinSoomlaID.clear();
    SetupResults(eResultsState::NONE);
    ChooseTeams();
    engine::GameObject* dealer = m_DealingAnimation ? m_DealingAnimation->m_DealerTransfrom.get() : nullptr;
    for (std::size_t i = 0; i < m_Lockers.size(); ++i) {
        cLocker* locker = m_Lockers[i].get();
        if (!locker) continue;
        // Lockers 0, 2 and 4 show team one and 1, 3 and 5 team two. This is what the player sees
        // face up; ShuffleContent deals the contents anew before the picks.
        locker->SetLockerContents(i % 2 ? m_TeamTwo : m_TeamOne, GetUseAltBackgroundColour());
        if (dealer) locker->transform().SetPosition(dealer->transform().position());
        locker->CloseLocker(false, true);
    }
    if (Main::UIManager) Main::UIManager->HidePage(ePage::GEM_SCREEN);
}

// Finds two different characters in three stages: random draws, then a walk through the roster,
// then the same character twice. Without a character manager the previous teams stay.
void cLockerManager::ChooseTeams() {
    cCharacterManager* characters = Main::CharacterManager.get();
    if (!characters) return;
    m_TeamOne = characters->GetRandomLockerCharacter();
    m_TeamTwo.reset();
    for (int draw = 0; draw < kTeamTwoDraws && !m_TeamTwo; ++draw) {
        Item drawn = characters->GetRandomLockerCharacter();
        // A draw can come back empty or repeat team one; both leave m_TeamTwo null, so the loop
        // draws again until its limit of 32.
        if (drawn && !SameCharacter(drawn, m_TeamOne)) m_TeamTwo = std::move(drawn);
    }
    if (m_TeamTwo) return;
    // Luck ran out: the first other character the locker draw could have given, in roster order.
    const auto& roster = characters->m_Characters;
    const auto starter = characters->m_StarterCharacterIndex;
    for (std::size_t i = 0; i < roster.size() && !m_TeamTwo; ++i)
        if (static_cast<std::int32_t>(i) != starter && roster[i]->m_Rarity != cCharacterManager::eRarity::EPIC &&
            !SameCharacter(roster[i], m_TeamOne))
            m_TeamTwo = roster[i];
    if (m_TeamTwo) return;
    engine::Log::Error("[cLockerManager] Only one locker character in the roster: both teams play it");
    // OpenedLocker then counts every such locker for team one, so three opened lockers complete
    // it.
    m_TeamTwo = m_TeamOne;
}

// Turns the lockers in a wave: with a delay of 0.2, locker 3 waits 0.6 seconds. The IsLockerOpen
// checks leave alone those that already face the wanted way, since this runs on every update. The
// end depends on m_fTimer alone, not on the lockers having turned.
bool cLockerManager::UpdateFlip(bool faceUp, float dt) {
    m_fTimer = std::max(0.f, m_fTimer - dt);
    m_fElapsedTime += dt;
    for (std::size_t i = 0; i < m_Lockers.size(); ++i) {
        cLocker* locker = m_Lockers[i].get();
        if (!locker || m_fElapsedTime < m_fCardFlipDelay * static_cast<float>(i)) continue;
        if (faceUp && !locker->IsLockerOpen()) locker->ShowContents();
        if (!faceUp && locker->IsLockerOpen()) locker->CloseLocker(false, false);
    }
    return m_fTimer <= 0;
}

void cLockerManager::ShuffleContent() {
    for (const engine::Ref<cLocker>& locker : m_Lockers) {
        // Drawn even when the locker is missing, so each shuffle takes six numbers from the bag
        // and the next one starts level.
        const std::int32_t team = m_TeamNumberShuffleBag.GetNext();
        if (locker) locker->SetLockerContents(team == 2 ? m_TeamTwo : m_TeamOne, GetUseAltBackgroundColour());
    }
}

void cLockerManager::OnShuffleFinished() {
    // The contents have to be final before CHOICE, because from then on a tap can open a locker.
    ShuffleContent();
    StartState(eState::CHOICE);
}

// Moves the stored tap into the current pick and empties the store, so one tap is tried once, even
// if the locker turns out not to be available.
void cLockerManager::CalculateLockerToOpenWithInput() {
    m_nLockerToOpenIndex = m_nPendingLockerToOpenIndex;
    m_nPendingLockerToOpenIndex = -1;
}

void cLockerManager::CheckForLockerSelection() {
    CalculateLockerToOpenWithInput();
    if (m_nLockerToOpenIndex < 0 || m_nLockerToOpenIndex >= LOCKERS_COUNT || m_nAttemptsLeft <= 0) return;
    cLocker* locker = m_Lockers[static_cast<std::size_t>(m_nLockerToOpenIndex)].get();
    if (!locker || !locker->IsLockerAvailableToOpen()) return;

    // The pick is spent, and the last one leaves CHOICE, before the locker opens. If opening leads
    // straight to OpenedLocker, that call already sees the right number of picks, and the RESULT
    // it may enter is not overwritten by OPENING_LOCKER.
    --m_nAttemptsLeft;
    UpdateHeaderText(m_nAttemptsLeft);
    if (m_nAttemptsLeft <= 0) StartState(eState::OPENING_LOCKER);

    float openDelay = 0;
    if (cCollectableUiObjectAnimation* burst = StarBurst()) {
        burst->SetTargetTransforms(burst->m_OriginalEndForwardTransform.get(), locker->m_StarTarget.get());
        burst->PlayAnimation(0);
        openDelay = burst->GetTotalDuration(0);
    }
    // Passes the picks left after this one: 2, 1 and 0 in a game without a video.
    cStarOperations::RegisterLockerAttempts(m_nAttemptsLeft);
    locker->PlayTapEffect();
    // Without a burst to wait for, the locker opens at once (a zero delay would never run out).
    if (openDelay > 0)
        locker->OpenLockerDelayed(openDelay);
    else
        locker->OpenLocker();
    Sound(eSound::SFX_STARS_END);
}

// True in three cases: the first game played, a long enough run of losses, or the first extra pick
// from a video. For the run, 4 saved and 2 running losses make 6, which reaches the limit of 6
// used without a tweakables manager.
bool cLockerManager::ShouldCheat() const {
    if (FirstOfItsKind(Stats::LOCKER_GAMES_PLAYED)) return true;
    const std::int32_t lossesToCheat =
        Main::TweakablesManager ? Main::TweakablesManager->m_NumberOfLockerLossesToCheat : 6;
    if (SavedPlusTemp(Stats::LOCKER_GAMES_SINCE_WIN) >= lossesToCheat) return true;
    return m_bGivenVideoReward && FirstOfItsKind(Stats::VIDEO_LOCKER);
}

cCharacterManager::Item cLockerManager::CheatTeam() const {
    // When the rule holds from the first pick, 0-0 gives team one, which then leads at 1-0 and 2-0
    // and wins. After a loss at 1-2, the extra pick goes to team two and completes it.
    return m_nTeamTwoTotalCollected > m_nTeamOneTotalCollected ? m_TeamTwo : m_TeamOne;
}

void cLockerManager::OpenedLocker(const cCharacterManager::Item& team) {
    // With both teams the same character, its lockers count for team one.
    if (SameCharacter(team, m_TeamOne))
        ++m_nTeamOneTotalCollected;
    else if (SameCharacter(team, m_TeamTwo))
        ++m_nTeamTwoTotalCollected;
    // Lockers opened once the result stands are still counted, but must not enter RESULT again and
    // repeat its stats.
    if (m_State == eState::RESULT) return;
    const bool teamComplete = m_nTeamOneTotalCollected >= TOTAL_ATTEMPTS || m_nTeamTwoTotalCollected >= TOTAL_ATTEMPTS;
    // Lockers open after a delay, so the picks can be spent while only two are open; the sum makes
    // the game wait for the third. After a video the sum is already 3, and the fourth locker ends
    // the game because its pick brings m_nAttemptsLeft back to 0.
    if (m_nTeamOneTotalCollected + m_nTeamTwoTotalCollected >= TOTAL_ATTEMPTS && (m_nAttemptsLeft <= 0 || teamComplete))
        StartState(eState::RESULT);
}

// Takes back what OpenedLocker counted. The teams are tested in the same order, so that with one
// character on both sides the same counter goes down; neither falls below 0.
void cLockerManager::ClosedLockerByPlayer(const cCharacterManager::Item& team) {
    if (SameCharacter(team, m_TeamOne))
        m_nTeamOneTotalCollected = std::max(0, m_nTeamOneTotalCollected - 1);
    else if (SameCharacter(team, m_TeamTwo))
        m_nTeamTwoTotalCollected = std::max(0, m_nTeamTwoTotalCollected - 1);
}

void cLockerManager::CloseAllLockers() {
    for (const engine::Ref<cLocker>& locker : m_Lockers)
        if (locker) locker->CloseLocker(false, false);
}

// Settles the game from the counts. A new character starts the delay that UpdateWinDelay runs
// down, while an owned one is only announced.
void cLockerManager::EnterResult() {
    Item winner;
    // For whole numbers, more than 2 is the same test as the at least 3 used for team two.
    if (m_nTeamOneTotalCollected > TOTAL_ATTEMPTS - 1)
        winner = m_TeamOne;
    else if (m_nTeamTwoTotalCollected >= TOTAL_ATTEMPTS)
        winner = m_TeamTwo;
    Stats* stats = StatsSave();
    if (winner) {
        // Has to be set before SetupResults, which reads the id for the duplicate text and then
        // clears it.
        m_WinSoomlaID = winner->m_SoomlaID;
        const bool owned = Main::SaveDataComponentVurnStore && Main::SaveDataComponentVurnStore->HavePurchase(m_WinSoomlaID);
        if (!owned) m_fWinDelayTimer = m_fWinDelay;
        SetupResults(owned ? eResultsState::DUPLICATE : eResultsState::SUCCESS);
        if (stats) stats->SetTempStat(Stats::LOCKER_GAMES_SINCE_WIN, std::int32_t{0}, true);
    } else if (m_bGivenVideoReward) {
        // The run of losses does not grow here: the first failure of this game has already added
        // its 1.
        SetupResults(eResultsState::FAILED_AFTER_WATCHING);
    } else {
        SetupResults(eResultsState::FAILED);
        if (stats) stats->IncreaseTempStat(Stats::LOCKER_GAMES_SINCE_WIN, std::int32_t{1});
    }
    if (stats) stats->CommitStatsToSaveData();
}

void cLockerManager::UpdateWinDelay(float dt) {
    // The character is given once, however long the page takes to leave.
    if (m_ResultState != eResultsState::SUCCESS || m_WinSoomlaID.empty()) return;
    m_fWinDelayTimer -= dt;
    if (m_fWinDelayTimer > 0) return;
    // The id is taken out before the page is hidden and the character given, so a further update
    // finds it empty and stops. The explicit clear is needed because a moved-from string has no
    // guaranteed content.
    const std::string won = std::move(m_WinSoomlaID);
    m_WinSoomlaID.clear();
    for (const engine::Ref<cLocker>& locker : m_Lockers)
        if (locker) locker->SetEffectActive(false);
    if (Main::UIManager) Main::UIManager->HidePage(ePage::LOCKER_SCREEN);
    if (Main::CharacterManager)
        Main::CharacterManager->GiveCharacterForFree(won, "Won in Locker Game", true,
                                                     cCharacterManager::eUnlockFeedback::NEW_AND_DUPLICATE);
}

void cLockerManager::SetupResults(eResultsState state) {
    // At most one panel is visible; NONE and SUCCESS hide all three. The rate-me condition becomes
    // true on a new character and false on a failure, while NONE and DUPLICATE leave it as it was.
    Show(m_ResultSuccessDuplicate, state == eResultsState::DUPLICATE);
    Show(m_ResultFailFirstTime, state == eResultsState::FAILED);
    Show(m_ResultFailSecondTime, state == eResultsState::FAILED_AFTER_WATCHING);
    m_ResultState = state;
    switch (state) {
        case eResultsState::NONE: UpdateHeaderText(ScriptLocalization::UI_LockerScreen::MatchThree()); break;
        case eResultsState::SUCCESS:
            UpdateHeaderText(ScriptLocalization::UI_LockerScreen::TitleCongratulations());
            SetRateMeCondition(true);
            break;
        case eResultsState::DUPLICATE: {
            UpdateHeaderText(std::string());
            // Without a character manager the text shows the id in place of the name.
            const std::string name =
                Main::CharacterManager ? Main::CharacterManager->GetCharacterName(m_WinSoomlaID) : m_WinSoomlaID;
            if (m_DuplicateText)
                m_DuplicateText->SetText(ReplaceAll(ScriptLocalization::UI_LockerScreen::WonDuplicate(), "[character]", name));
            m_WinSoomlaID.clear();
            break;
        }
        case eResultsState::FAILED:
        case eResultsState::FAILED_AFTER_WATCHING:
            UpdateHeaderText(std::string());
            SetRateMeCondition(false);
            break;
    }
}

void cLockerManager::UpdateHeaderText(std::int32_t picksLeft) {
    // With 2 picks left the marker {0} becomes 2; at 0 the header goes blank.
    UpdateHeaderText(picksLeft <= 0 ? std::string()
                                    : ReplaceAll(ScriptLocalization::UI_LockerScreen::SelectXMore(), "{0}",
                                                 std::to_string(picksLeft)));
}

void cLockerManager::UpdateHeaderText(const std::string& text) {
    if (m_HeaderText) m_HeaderText->SetText(text);
}

void cLockerManager::AttemptToWatchVideo() {
    SetupResults(eResultsState::NONE);
    // Locked before the request, so that an answer arriving during the call, which unlocks the
    // buttons in AdvertSeen, is not undone.
    SetPageButtonsInteractable(false);
    if (Main::VideoAdsManager) {
        Main::VideoAdsManager->AttemptToWatchVideo(cVideoAdsManager::eAdType::OPEN_ANOTHER_LOCKER,
                                                   cGameManager::eState::NONE, ePage::NOT_SET);
        return;
    }
    // Nobody to show a video: the game stays lost and the page usable.
    SetupResults(eResultsState::FAILED);
    SetPageButtonsInteractable(true);
}

void cLockerManager::AdvertSeen(bool rewarded) {
    // Kept for the rest of the game: ShouldCheat reads it for the extra pick, and EnterResult uses
    // it to tell a second failure from a first.
    m_bGivenVideoReward = rewarded;
    SetPageButtonsInteractable(true);
    if (!rewarded) {
        SetupResults(eResultsState::FAILED_AFTER_WATCHING);
        return;
    }
    // Counted before the pick, so ShouldCheat sees a running count of 1 on the first locker video.
    if (Stats* stats = StatsSave()) stats->IncreaseTempStat(Stats::VIDEO_LOCKER, std::int32_t{1});
    // After a lost game this goes from 0 to 1. The opened lockers and team counts stay, so a 2-1
    // game can still become 3-1 and win.
    ++m_nAttemptsLeft;
    UpdateHeaderText(m_nAttemptsLeft);
    cStarOperations::CollectStarVideoReward();
    StartState(eState::CHOICE);
}

void cLockerManager::TouchFingerUp(const engine::Finger& finger) {
    // Cleared first, so a later tap beside the lockers cancels one that has not been read yet.
    m_nPendingLockerToOpenIndex = -1;
    engine::Camera* camera = Main::UIManager ? Main::UIManager->m_UICamera.get() : nullptr;
    if (!camera) return;
    const engine::Ray ray = camera->ScreenPointToRay({finger.screenPosition.x, finger.screenPosition.y, 0});
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray.origin, ray.direction, hit) || !hit.collider) return;
    for (std::size_t i = 0; i < m_Lockers.size(); ++i)
        if (m_Lockers[i] && &hit.collider->gameObject() == &m_Lockers[i]->gameObject())
            m_nPendingLockerToOpenIndex = static_cast<std::int32_t>(i);
}

float cLockerManager::ClipLength(const std::string& name) const {
    // The first locker that has the clip speaks for all; the flip timers in StartState rely on the
    // six sharing one length.
    for (const engine::Ref<cLocker>& locker : m_Lockers)
        if (locker && locker->m_LockerAnimator)
            if (const engine::AnimationClip* clip = locker->m_LockerAnimator->GetClip(name)) return clip->length;
    return 0;
}

void cLockerManager::SetPageButtonsInteractable(bool interactable) const {
    if (!Main::UIManager) return;
    if (cPage* page = Main::UIManager->TryGetPage(ePage::LOCKER_SCREEN)) page->SetButtonsInteractable(interactable);
}
