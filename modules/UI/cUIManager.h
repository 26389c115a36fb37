// The page manager: the scene component that builds every page under the canvas "UI" in a fixed
// draw order, keeps the registry of pages and of manager-reachable text fields by id, answers whether
// a page is up and whether any page is moving, and computes the borders the interface keeps free for
// the display's safe area and a banner advert. Callers never hold pages; they ask the manager by id.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "framework/Runtime/SafeAreaInsets.h"
#include "modules/UI/IUIManagerSelectable.h"
#include "modules/UI/cPage.h"
#include "modules/UI/cTextUpdater.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class Camera;
class CanvasScaler;
class GameObject;
class Selectable;
class Transform;
}  // namespace engine

class cUIManager : public engine::Component {
public:
    // One entry of the page list: the id and the path of its template.
    struct sPageResource {
        cPage::ePage m_Type = cPage::ePage::NOT_SET;
        std::string m_Path;
    };
    // Factors on the four safe-area insets, in the order top, bottom, left, right.
    struct sBorderScaling {
        float x = 1, y = 1, z = 1, w = 1;
    };

    int ExecutionOrder() const override;
    void Awake() override;
    // Builds the pages, after every component of the scene has been created.
    void Start() override;
    // In a frame with no enabled safe-region helper, raises their FullyAdjusted itself so that its
    // listeners hear once a frame either way.
    void LateUpdate() override;

    // An id not registered logs an error and changes nothing (IsPageActive answers false).
    void ShowPage(cPage::ePage page);
    void HidePage(cPage::ePage page);
    bool IsPageActive(cPage::ePage page) const;
    cPage* TryGetPage(cPage::ePage page) const;
    // Times the page has been shown since start; 0 for an id not registered.
    int GetPageShownCount(cPage::ePage page) const;
    // Some page is playing its in- or out-transition.
    bool IsTransitioning() const;
    // Active pages; without the currency pages (gem counter, star meter, frame-rate overlay) unless asked.
    int GetActivePageCount(bool includeCurrencyPages) const;
    // The active pages' ids, back to front.
    std::vector<cPage::ePage> ActivePagesInDrawOrder() const;
    // Called by each page when it is created; a second page of a registered id is refused.
    void RegisterPage(cPage::ePage page, cPage* pageObject);
    // Called by a text field marked for access through the manager; the first live one of a type wins.
    void RegisterText(cTextUpdater::eText text, cTextUpdater* textUpdater);
    // The registered text field of that type, or null.
    cTextUpdater* TryGetText(cTextUpdater::eText text) const;

    void RegisterSelectable(IUIManagerSelectable* selectable);
    void DeRegisterSelectable(IUIManagerSelectable* selectable);
    // Tells every registered member other than `selectable` that a selectable was pressed; with no
    // selectable (a touch on the field), every member is told.
    void CancelOtherSelectables(engine::Selectable* selectable);

    // The canvas object under which pages are placed, looked up when still unset.
    engine::Transform* GetUIHolder();
    // 0 below a 1.7222222 aspect or with no banner open; 1 at 16:9, 2 at 2:1.
    float ShowingLargeBanners() const;
    void RecalculateUIBorders();
    void OnBannerAdvertOpened(bool opened, bool top, int height);
    void OnSafeAreaChanged(const Kelvane::Base::Runtime::SafeAreaInsets& insets);

    std::map<cPage::ePage, engine::Ref<cPage>> m_Pages;
    std::map<cTextUpdater::eText, engine::Ref<cTextUpdater>> m_TextToUpdate;
    std::vector<engine::Ref<cPage>> m_PageList;
    std::vector<IUIManagerSelectable*> m_Selectables;
    // Set on the scene object: the pages to build, back to front.
    std::vector<sPageResource> m_PageDrawOrder;
    // May be set on the scene object; else the camera named "UICamera".
    engine::Ref<engine::Camera> m_UICamera;
    bool m_AdBannerOpen = false;
    bool m_AdBannerTop = false;
    float m_SafeBorderTop = 0, m_SafeBorderBottom = 0, m_SafeBorderLeft = 0, m_SafeBorderRight = 0;
    float m_UIBorderTop_SafeRegion = 0, m_UIBorderTop_Banner = 0, m_UIBorderTop = 0;
    float m_UIBorderBottom_SafeRegion = 0, m_UIBorderBottom_Banner = 0, m_UIBorderBottom = 0;
    float m_UIBorderLeft = 0, m_UIBorderRight = 0;
    int m_AdBannerHeight = 0;
    engine::Ref<engine::GameObject> m_UIHolder;
    engine::Ref<engine::CanvasScaler> m_CanvasScaler;
    engine::Vector2 m_OriginalReferenceRes{};
    sBorderScaling m_SafeBorderScaling;

private:
    void BuildPages();
    bool FindHolder();
    // The registered page, or null after logging "[caller] Page ... doesn't exist in the scene!".
    cPage* Registered(cPage::ePage page, const char* caller) const;
    // The native screen size: the quality manager's when known, else the screen's.
    static engine::Vector2 NativeSize();

    engine::Subscription m_BannerSubscription;
    engine::Subscription m_SafeAreaSubscription;
};
