#include "modules/UI/cUIManager.h"

#include "game/ExecutionOrder.h"
#include "game/Managers/Main.h"

int cUIManager::ExecutionOrder() const { return ExecutionOrder::UIManager; }

void cUIManager::Awake() { Main::UIManager = this; }

void cUIManager::ShowPage(cPage::ePage page) {
    if (m_ActivePages.insert(page).second) ++m_ShownCounts[page];
}

void cUIManager::HidePage(cPage::ePage page) { m_ActivePages.erase(page); }

bool cUIManager::IsPageActive(cPage::ePage page) const { return m_ActivePages.contains(page); }

int cUIManager::GetPageShownCount(cPage::ePage page) const {
    const auto it = m_ShownCounts.find(page);
    return it == m_ShownCounts.end() ? 0 : it->second;
}

bool cUIManager::IsTransitioning() const { return false; }
