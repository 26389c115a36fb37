/*
 * Deals two teams over the locker cards and counts which team's cards have been opened. Awake
 * fills a bag with team numbers, ShuffleContent draws one for each card, and OpenedLocker keeps
 * the counts that CheatTeam compares.
 */
#include "game/Managers/cLockerManager.h"

#include "framework/Runtime/Main.h"
#include "game/UI/cLocker.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/RectTransform.h"

void cLockerManager::Awake() {
    Main::LockerManager = this;
    // Adds 1, 2, 1, 2, 1, 2: three entries per team for six lockers.
    for (std::int32_t i = 0; i < LOCKERS_COUNT; ++i) m_TeamNumberShuffleBag.Add(i % 2 + 1);
}

void cLockerManager::OnEnable() {
    // The holder's rectangle is placed first, so the cards' world positions are the laid-out ones.
    if (m_LockerHolder)
        if (auto* rect = m_LockerHolder->GetComponent<engine::RectTransform>()) rect->GetWorldCorners();
    for (std::size_t i = 0; i < m_Lockers.size(); ++i)
        if (m_Lockers[i]) m_LockerPositions[i] = m_Lockers[i]->transform().position();
}

void cLockerManager::AttemptToWatchVideo() { engine::Log::Info("cLockerManager: no video available for another locker"); }

void cLockerManager::ShuffleContent() {
    for (const engine::Ref<cLocker>& locker : m_Lockers) {
        if (!locker) continue;
        // Drawn only for cards that exist, so an empty slot uses up no team number.
        const std::int32_t team = m_TeamNumberShuffleBag.GetNext();
        locker->SetLockerContents(team == 2 ? m_TeamTwo : m_TeamOne, false);
    }
}

void cLockerManager::OpenedLocker(const cCharacterManager::Item& team) {
    if (!team) return;
    // Teams are matched by id, not by object; an item that is neither team changes no count.
    if (m_TeamOne && team->m_SoomlaID == m_TeamOne->m_SoomlaID)
        ++m_nTeamOneTotalCollected;
    else if (m_TeamTwo && team->m_SoomlaID == m_TeamTwo->m_SoomlaID)
        ++m_nTeamTwoTotalCollected;
}

cCharacterManager::Item cLockerManager::CheatTeam() const {
    return m_nTeamTwoTotalCollected > m_nTeamOneTotalCollected ? m_TeamTwo : m_TeamOne;
}
