// The interface of the main scene: the camera "UICamera" drawing the layer "UI" over the run camera,
// the canvas "UI" (1080 x 1920, matching the width), the back-key stack, and the page manager with a
// page for every page id the game shows, overlays last (a placeholder until its screen is laid out).
// The overlays' top bars keep clear of the notch and a top banner.
#include <string>
#include <vector>

#include "game/Scenes/MainSceneParts.h"
#include "game/Scenes/PageContent.h"
#include "game/Scenes/PageKit.h"
#include "localisation/ScriptLocalization.h"
#include "modules/Helpers/cGlobalData.h"
#include "modules/Helpers/cScreenShotHelper.h"
#include "modules/UI/cSafeRegionHelper.h"
#include "modules/UI/cUIBackButtonManager.h"
#include "modules/UI/cUIManager.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/CanvasScaler.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Label.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "render/CameraRenderData.h"

namespace {

using engine::GameObject;
using ePage = cPage::ePage;
using eButton = cButton::eButton;

struct PlaceholderPage {
    ePage id;
    // The back key presses the leave button; NO_ID: the page has none.
    eButton leave = eButton::NO_ID;
};

// Back to front. The transition page covers every screen; the currency pages stay up over them.
const std::vector<PlaceholderPage> kPages = {
    {ePage::TITLE_SCREEN},
    {ePage::TITLE_TUTORIAL_SCREEN},
    {ePage::GAMEPLAY_SCREEN, eButton::GAMEPLAY_PAUSE},
    {ePage::FTUE_POPUP_SCREEN, eButton::FTUE_HOWTOPLAY_DONE},
    {ePage::CONTINUE_SCREEN},
    {ePage::RESULTS_SCREEN, eButton::RESULTS_SCREEN_PLAY},
    {ePage::PREMIUM_GACHA_SCREEN, eButton::PREMIUM_GATCHA_LEAVE},
    {ePage::CHARACTER_SELECT_SCREEN, eButton::CHARACTER_SELECT_LEAVE},
    {ePage::CHARACTER_WON_SCREEN, eButton::SHARE_CHARACTER_LEAVE},
    {ePage::STADIUM_SELECT_SCREEN, eButton::STADIUM_SELECT_LEAVE},
    {ePage::SET_UNLOCKED_SCREEN, eButton::STADIUM_WON_LEAVE},
    {ePage::LOCKER_SCREEN, eButton::LOCKER_SCREEN_EXIT},
    {ePage::DAILY_CHALLENGE_SCREEN, eButton::DAILY_CHALLENGE_SCREEN_CONTINUE},
    {ePage::DAILY_CHALLENGE_NOTIFICATION_SCREEN},
    {ePage::FREE_GIFT_SCREEN, eButton::FREE_GIFT_LEAVE},
    {ePage::FREE_GEMS, eButton::FREE_GEMS_LEAVE},
    {ePage::RATE_ME_SCREEN, eButton::RATE_ME_SCREEN_LATER},
    {ePage::ALLOW_NOTIFICATIONS_SCREEN, eButton::ALLOW_NOTIFICATIONS_LATER},
    {ePage::DISABLE_ADS_SCREEN, eButton::ADS_NO_THANKS},
    {ePage::REMOVE_ADS_PURCHASE_SCREEN, eButton::REMOVE_ADS_BACK},
    {ePage::SETTINGS_SCREEN},
    {ePage::SETTINGS_SCREEN_ANDROID, eButton::SETTINGS_SCREEN_LEAVE},
    {ePage::CREDITS_SCREEN, eButton::CREDITS_SCREEN_LEAVE},
    {ePage::GEM_SHOP_SCREEN, eButton::GEM_STORE_LEAVE},
    {ePage::PURCHASE_IN_PROGRESS_SCREEN},
    {ePage::VIDEO_LOADING_SCREEN},
    {ePage::DEBUG_MENU_SCREEN},
    {ePage::TRANSITION_SCREEN},
    {ePage::GEM_SCREEN},
    {ePage::STARBAR_SCREEN},
    {ePage::FRAMERATE_OVERLAY_SCREEN},
};

std::string TemplatePath(ePage id) { return std::string("UI/Pages/") + cPage::PageName(id); }

bool IsOverlay(ePage id) {
    return id == ePage::GEM_SCREEN || id == ePage::STARBAR_SCREEN || id == ePage::FRAMERATE_OVERLAY_SCREEN;
}

// A banner shows over a run that goes on beneath it, so it keeps to a strip below the top bars.
bool IsBanner(ePage id) { return id == ePage::DAILY_CHALLENGE_NOTIFICATION_SCREEN; }

std::string PageTitle(ePage id) {
    switch (id) {
        case ePage::VIDEO_LOADING_SCREEN: return ScriptLocalization::UI_General::Loading();
        // A placeholder shows its id until its screen is laid out.
        default: return cPage::PageName(id);
    }
}

// An overlay is a small bar at the top edge and a banner a strip below it; a screen has a tinted
// backdrop and its title in the upper third. Buttons keep clear of the middle, where a tap on the
// title starts a run.
void BuildPlaceholder(GameObject& root, const PlaceholderPage& spec) {
    GameObject& content = PageKit::MakePage(root, spec.id);
    if (IsOverlay(spec.id)) {
        // The bar sits over the run, so its title keeps a ground of its own to be read against.
        GameObject& bar = PageKit::Panel(content, "Bar", {0.05f, 0.08f, 0.16f, 0.85f});
        const float x = spec.id == ePage::GEM_SCREEN ? 0.25f : spec.id == ePage::STARBAR_SCREEN ? 0.75f : 0.5f;
        PageKit::Place(bar, {x, 1}, {0, -60}, {400, 80});
        bar.AddComponent<cSafeRegionHelper>().m_HelperType = cSafeRegionHelper::eHelperType::TOP;
        PageKit::Text(bar, "Title", PageTitle(spec.id), 36).rectTransform().Stretch();
    } else if (IsBanner(spec.id)) {
        GameObject& strip = PageKit::Panel(content, "Strip", {0.05f, 0.08f, 0.16f, 0.85f});
        PageKit::Place(strip, {0.5f, 1}, {0, -230}, {1000, 140});
        strip.AddComponent<cSafeRegionHelper>().m_HelperType = cSafeRegionHelper::eHelperType::TOP;
        PageKit::Text(strip, "Title", PageTitle(spec.id), 48).rectTransform().Stretch();
    } else {
        PageKit::Panel(content, "Backdrop", {0.05f, 0.08f, 0.16f, 0.85f});
        auto& title = PageKit::Text(content, "Title", PageTitle(spec.id), 72);
        PageKit::Place(title.gameObject(), {0.5f, 0.75f}, {0, 0}, {1000, 200});
    }
    if (spec.leave != eButton::NO_ID) {
        auto& leave = PageKit::Button(content, "Leave", spec.leave, ScriptLocalization::UI_General::Back(), true);
        PageKit::Place(leave.gameObject(), {0.5f, 0}, {0, 220}, {420, 140});
    }
    PageKit::OnUILayer(root);
}

void RegisterPageTemplates() {
    for (const PlaceholderPage& page : kPages)
        engine::Templates::Register(TemplatePath(page.id), [page](GameObject& root) {
            if (const PageContent::Builder builder = PageContent::Find(page.id)) {
                builder(root);
                PageKit::OnUILayer(root);
            } else {
                BuildPlaceholder(root, page);
            }
            PageKit::TapRouter(root, page.id);
        });
}

}  // namespace

void AddUIObjects(engine::Scene& scene) {
    RegisterPageTemplates();

    GameObject& cameraObject = scene.CreateObject("UICamera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.orthographic = true;
    camera.clearFlags = engine::CameraClearFlags::Depth;
    camera.cullingMask = 1 << cGlobalData::Layer_UI();
    // Over the run camera.
    camera.depth = 10;
    cameraObject.transform().localPosition = {0, -1000, 0};
    // Sharp at any render scale: it draws at native scale straight into the output surface.
    cameraObject.AddComponent<CameraRenderData>().m_ForceNativeRenderScale = true;
    // The share buttons capture the screen through the interface's camera.
    cameraObject.AddComponent<cScreenShotHelper>();

    GameObject& holder = scene.CreateObject("UI");
    holder.AddComponent<engine::RectTransform>();
    auto& canvas = holder.AddComponent<engine::Canvas>();
    canvas.renderMode = engine::RenderMode::ScreenSpaceCamera;
    canvas.worldCamera = &camera;
    canvas.planeDistance = 10;
    auto& scaler = holder.AddComponent<engine::CanvasScaler>();
    scaler.uiScaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {1080, 1920};
    scaler.matchWidthOrHeight = 0;
    PageKit::OnUILayer(holder);
    AddAdvertFallbackPanel(scene, camera);

    scene.CreateObject("BackButtonManager").AddComponent<Varnel::UI::cUIBackButtonManager>();

    auto& manager = scene.CreateObject("UIManager").AddComponent<cUIManager>();
    manager.m_UICamera = &camera;
    for (const PlaceholderPage& page : kPages) manager.m_PageDrawOrder.push_back({page.id, TemplatePath(page.id)});
}
