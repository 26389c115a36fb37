/*
 * Flies the cards from the dealer's position to their slots, one after another. Deal takes the
 * targets from the locker manager, fills one record per card and enables the component. Update
 * works off each record's delay and then its flight, and once all are down it starts the manager's
 * FACE_UP state and disables itself until the next deal.
 */
#include "game/UI/cLockerDealingAnimation.h"

#include "game/UI/cLockerManager.h"
#include "game/UI/cLocker.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

void cLockerDealingAnimation::Deal() {
    SetEnabled(true);
    if (m_DealerTransfrom) m_DealerPosition = m_DealerTransfrom->transform().position();
    m_nCount = cLockerManager::LOCKERS_COUNT;
    // Replaces every record, so nothing of an earlier deal's flights carries over.
    m_Cards.assign(static_cast<std::size_t>(m_nCount), cDealingCard{});
    for (std::int32_t i = 0; i < m_nCount; ++i) {
        cDealingCard& card = m_Cards[static_cast<std::size_t>(i)];
        const std::size_t slot = static_cast<std::size_t>(i);
        if (m_LockerManager) {
            if (const engine::Ref<cLocker>& locker = m_LockerManager->m_Lockers[slot]) card.m_Transform = &locker->gameObject();
            card.m_ToPosition = m_LockerManager->m_LockerPositions[slot];
        }
        card.m_FromPosition = m_DealerPosition;
        // Staggers the starts: card 0 has no delay, and card 3 waits three times m_fCardDelayTime.
        card.m_fDelay = m_fCardDelayTime * static_cast<float>(i);
        // A full timer also marks a flight that hasn't begun; Update shows the card when it sees
        // one.
        card.m_fTimer = m_fCardDealTime;
        if (card.m_Transform) {
            card.m_Transform->transform().SetPosition(m_DealerPosition);
            card.m_Transform->SetActive(false);
        }
    }
}

void cLockerDealingAnimation::Update() {
    // Nothing to fly before the first deal.
    if (m_Cards.empty()) return;
    const float dt = engine::Time::deltaTime();
    bool allDone = true;
    for (cDealingCard& card : m_Cards) {
        // The update that uses up the delay still skips the flight, which starts with the next
        // one.
        if (card.m_fDelay > 0) {
            card.m_fDelay -= dt;
            allDone = false;
            continue;
        }
        if (card.m_fTimer <= 0) continue;
        // Set before the step, so a card landing in this update still counts as flying and the
        // hand-over to the manager comes one update later.
        allDone = false;
        if (card.m_Transform && card.m_fTimer >= m_fCardDealTime) card.m_Transform->SetActive(true);
        card.m_fTimer -= dt;
        // The last step usually takes the timer below zero; the clamp makes t exactly 1, so the
        // curves are read at their end.
        const float t = engine::Mathf::Clamp01(1 - card.m_fTimer / m_fCardDealTime);
        // A record without a card object still runs its timer down, so an empty slot doesn't hold
        // up the end of the deal.
        if (!card.m_Transform) continue;
        engine::Transform& transform = card.m_Transform->transform();
        transform.SetPosition(engine::Lerp(card.m_FromPosition, card.m_ToPosition,
                                           engine::Mathf::Clamp01(m_PositionCurve.Evaluate(t))));
        transform.localRotation = engine::Quaternion::Euler(0, 0, 360 * m_RotationCurve.Evaluate(t));
        const float scale = m_ScaleCurve.Evaluate(t);
        transform.localScale = {scale, scale, scale};
    }
    if (!allDone) return;
    if (m_LockerManager) m_LockerManager->StartState(cLockerManager::eState::FACE_UP);
    SetEnabled(false);
}
