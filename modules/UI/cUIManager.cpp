#include "modules/UI/cUIManager.h"

#include <algorithm>

#include "framework/Runtime/Main.h"
#include "modules/ExecutionOrder.h"
#include "platform/engine/Selectable.h"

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

void cUIManager::RegisterSelectable(IUIManagerSelectable* selectable) {
    if (std::find(m_Selectables.begin(), m_Selectables.end(), selectable) == m_Selectables.end()) m_Selectables.push_back(selectable);
}

void cUIManager::DeRegisterSelectable(IUIManagerSelectable* selectable) { std::erase(m_Selectables, selectable); }

void cUIManager::CancelOtherSelectables(engine::Selectable* selectable) {
    const auto members = m_Selectables;
    for (IUIManagerSelectable* member : members) {
        if (selectable && dynamic_cast<engine::Selectable*>(member) == selectable) continue;
        member->CancellingSelectablePressed(selectable);
    }
}
