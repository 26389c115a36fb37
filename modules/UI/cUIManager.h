// Stand-in: the page manager as a record of which page ids are up. It shows and hides pages by id,
// counts how often each was shown and answers whether one is up; pages have no look and no
// transition, so no page is ever moving. Callers never hold pages; they ask the manager by id.
#pragma once

#include <map>
#include <set>
#include <vector>

#include "modules/UI/IUIManagerSelectable.h"
#include "modules/UI/cPage.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class cUIManager : public engine::Component {
public:
    int ExecutionOrder() const override;
    void Awake() override;

    void ShowPage(cPage::ePage page);
    void HidePage(cPage::ePage page);
    bool IsPageActive(cPage::ePage page) const;
    // Times the page has been shown since start.
    int GetPageShownCount(cPage::ePage page) const;
    // Some page is playing its in- or out-transition.
    bool IsTransitioning() const;

    void RegisterSelectable(IUIManagerSelectable* selectable);
    void DeRegisterSelectable(IUIManagerSelectable* selectable);
    // Tells every registered member other than `selectable` that a selectable was pressed; with no
    // selectable (a touch on the field), every member is told.
    void CancelOtherSelectables(engine::Selectable* selectable);

    // The camera that draws the interface, stacked on the run camera; empty until a scene sets it.
    engine::Ref<engine::Camera> m_UICamera;

private:
    std::set<cPage::ePage> m_ActivePages;
    std::map<cPage::ePage, int> m_ShownCounts;
    std::vector<IUIManagerSelectable*> m_Selectables;
};
