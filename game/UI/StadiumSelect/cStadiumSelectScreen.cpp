/*
 * Remembers the stadium in force when the page opens and, when Exit runs, weighs it against the
 * manager's current selection to choose between rebuilding the field and selecting the old stadium
 * again. While enabled, the page listens to the stadium category and passes its lock and selection
 * events to the entries that OnAwake gathered. OnEnable takes the snapshot Exit depends on, so it
 * has to come first.
 */
#include "game/UI/StadiumSelect/cStadiumSelectScreen.h"

#include "framework/Runtime/Main.h"
#include "game/Managers/cCharacterManager.h"
#include "game/Managers/cObjectGenerationManager.h"
#include "game/UI/StadiumSelect/cStadiumSelectItem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/ScrollRect.h"

void cStadiumSelectScreen::OnAwake() {
    if (Main::StadiumManager) Main::StadiumManager->m_StadiumScreen = this;
    m_Items.clear();
    for (cStadiumSelectItem* item : gameObject().GetComponentsInChildren<cStadiumSelectItem>(true))
        m_Items.emplace_back(item);
}

void cStadiumSelectScreen::OnEnable() {
    if (Main::Stadiums)
        m_Category = Main::Stadiums->Subscribe(
            [this](cSingleSelectionCategory::EventType type, const std::string& id) { OnStadiumStoreEvent(type, id); });
    if (Main::StadiumManager)
        m_OnEnterStadium = Main::StadiumManager->GetStadium(static_cast<std::int32_t>(Main::StadiumManager->m_EquippedStadium));

    const cCharacterManager::Item awarded =
        Main::CharacterManager ? Main::CharacterManager->LastAwardedCharacter() : nullptr;
    // Three cases skip the jump: no award, an award without a stadium, and one already scrolled
    // to. They clear m_UnlockedSoomla but keep m_LastScrolledToSoomla, which is what stops the
    // same award from moving the list on the next opening.
    if (!awarded || awarded->m_Stadium == cStadiumManager::eStadiums::NONE ||
        awarded->m_SoomlaID == m_LastScrolledToSoomla) {
        m_UnlockedSoomla.clear();
        return;
    }
    SetToStadium(awarded->m_Stadium);
    m_LastScrolledToSoomla = m_UnlockedSoomla = awarded->m_SoomlaID;
}

void cStadiumSelectScreen::OnDisable() {
    // Ends the subscription, whose callback holds a raw pointer to this page.
    m_Category.Reset();
    if (Main::StadiumManager) Main::StadiumManager->StopExpectingPurchase();
}

void cStadiumSelectScreen::SetToStadium(cStadiumManager::eStadiums stadium) {
    if (!m_Content) return;
    const auto index = static_cast<std::int32_t>(stadium);
    const bool listed = stadium >= cStadiumManager::eStadiums::NFC_NORTH && stadium <= cStadiumManager::eStadiums::APOCALYPTIC;
    // Entries count from 1, so index 3 gives 1250 + 700 * 2 = 2650; a value outside the range gets
    // 705.
    const float y = listed ? kFirstStadiumY + kEntrySpacing * static_cast<float>(index - 1) : kDefaultY;
    // Disabled around the move, the scroll view forgets its momentum.
    const bool wasEnabled = m_ScrollRect && m_ScrollRect->enabled();
    if (wasEnabled) m_ScrollRect->SetEnabled(false);
    m_Content->SetAnchoredPosition({m_Content->anchoredPosition().x, y});
    if (wasEnabled) m_ScrollRect->SetEnabled(true);
}

void cStadiumSelectScreen::OnStadiumStoreEvent(cSingleSelectionCategory::EventType eventType, const std::string&) {
    using Type = cSingleSelectionCategory::EventType;
    if (eventType == Type::NEWLY_UNLOCKED || eventType == Type::NEWLY_LOCKED || eventType == Type::NEWLY_SELECTED)
        Refresh();
}

void cStadiumSelectScreen::Refresh() {
    if (!gameObject().activeInHierarchy()) return;
    for (auto& item : m_Items)
        if (item) item->Refresh();
}

void cStadiumSelectScreen::Exit(bool bAcceptSelection) {
    cStadiumManager* stadiums = Main::StadiumManager.get();
    if (!stadiums) return;
    if (bAcceptSelection && stadiums->GetSelectedStadium() != m_OnEnterStadium) {
        // The old objects go first and the field is spawned last, so it is laid in the rebuilt
        // stadium.
        if (Main::ObjectGenerationManager) Main::ObjectGenerationManager->ResetObjects();
        stadiums->RecreateStadium();
        if (Main::ObjectGenerationManager) Main::ObjectGenerationManager->TrySpawnField(0);
        return;
    }
    if (m_OnEnterStadium && Main::Stadiums) Main::Stadiums->Select(m_OnEnterStadium->m_SoomlaID);
}
