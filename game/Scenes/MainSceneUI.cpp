// The interface of the main scene: the camera "UICamera" drawing the layer "UI" over the run camera,
// the canvas "UI" (1080 x 1920, matching the width), the back-key stack, and the page manager with a
// page for every page id the game shows, overlays last (a placeholder until its screen is laid out).
// The overlays' top bars keep clear of the notch and a top banner; the settings page switches the
// music and the sounds.
#include <string>
#include <vector>

#include "game/Scenes/MainSceneParts.h"
#include "game/Scenes/PageContent.h"
#include "game/Scenes/PageKit.h"
#include "game/UI/cBackButtonTitlePage.h"
#include "game/UI/cButtonToggle.h"
#include "localisation/ScriptLocalization.h"
#include "modules/Helpers/cGlobalData.h"
#include "modules/Helpers/cScreenShotHelper.h"
#include "modules/UI/cSafeRegionHelper.h"
#include "modules/UI/cTextUpdater.h"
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
        case ePage::TITLE_SCREEN: return ScriptLocalization::App_Name();
        case ePage::SETTINGS_SCREEN:
        case ePage::SETTINGS_SCREEN_ANDROID: return ScriptLocalization::UI_General::Settings();
        case ePage::CREDITS_SCREEN: return ScriptLocalization::UI_General::Credits();
        case ePage::VIDEO_LOADING_SCREEN: return ScriptLocalization::UI_General::Loading();
        // A placeholder shows its id until its screen is laid out.
        default: return cPage::PageName(id);
    }
}

// A settings row at height `y` (a fraction of the page): the setting's name, and a button that flips
// it, captioned "On" or "Off" by its text field and showing a lamp for each state.
void AddToggleRow(GameObject& content, float y, const std::string& name, const std::string& caption, eButton id,
                  cTextUpdater::eText text) {
    auto& label = PageKit::Text(content, name + "Label", caption, 56);
    PageKit::Place(label.gameObject(), {0.3f, y}, {0, 0}, {420, 140});
    cButton& button = PageKit::Button(content, name, id, "", false);
    PageKit::Place(button.gameObject(), {0.7f, y}, {0, 0}, {360, 140});

    GameObject& captionObject = button.transform().GetChild(0).gameObject();
    auto& updater = captionObject.AddComponent<cTextUpdater>();
    updater.m_TextType = text;
    updater.m_bAccesFromManager = true;
    updater.m_bRefreshOnPageTransition = true;

    // The "on" lamp shows while the setting ("disabled") is set.
    auto& toggle = button.gameObject().AddComponent<cButtonToggle>();
    toggle.m_ButtonType = id;
    const auto lamp = [&](const char* lampName, engine::Color colour) {
        GameObject& object = PageKit::Panel(button.gameObject(), lampName, colour);
        PageKit::Place(object, {0, 0.5f}, {40, 0}, {40, 40});
        return &object;
    };
    toggle.m_ToggleOnSprite = lamp("ToggleOn", {0.55f, 0.55f, 0.6f, 1});
    toggle.m_ToggleOffSprite = lamp("ToggleOff", {0.3f, 0.85f, 0.35f, 1});
}

// An overlay is a small bar at the top edge and a banner a strip below it; a screen has a tinted
// backdrop and its title in the upper third. Buttons keep clear of the middle, where a tap on the
// title starts a run.
void BuildPlaceholder(GameObject& root, const PlaceholderPage& spec) {
    GameObject& content = PageKit::MakePage(root, spec.id);
    if (IsOverlay(spec.id)) {
        GameObject& bar = GameObject::Create("Bar", &content.transform());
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
        if (spec.id != ePage::TITLE_SCREEN && spec.id != ePage::GAMEPLAY_SCREEN)
            PageKit::Panel(content, "Backdrop", {0.05f, 0.08f, 0.16f, 0.85f});
        auto& title = PageKit::Text(content, "Title", PageTitle(spec.id), spec.id == ePage::TITLE_SCREEN ? 110 : 72);
        PageKit::Place(title.gameObject(), {0.5f, 0.75f}, {0, 0}, {1000, 200});
    }
    if (spec.leave != eButton::NO_ID) {
        const bool pause = spec.leave == eButton::GAMEPLAY_PAUSE;
        auto& leave = PageKit::Button(content, "Leave", spec.leave, ScriptLocalization::UI_General::Back(), true);
        PageKit::Place(leave.gameObject(), pause ? engine::Vector2{1, 1} : engine::Vector2{0.5f, 0},
                       pause ? engine::Vector2{-140, -200} : engine::Vector2{0, 220}, {420, 140});
    }
    if (spec.id == ePage::SETTINGS_SCREEN_ANDROID) {
        AddToggleRow(content, 0.55f, "Music", ScriptLocalization::UI_General::Music(), eButton::TOGGLE_MUSIC,
                     cTextUpdater::eText::SETTINGS_MUSIC);
        AddToggleRow(content, 0.45f, "Sound", ScriptLocalization::UI_General::Sound(), eButton::TOGGLE_SFX,
                     cTextUpdater::eText::SETTINGS_SFX);
    }
    if (spec.id == ePage::TITLE_SCREEN) {
        auto& settings = PageKit::Button(content, "Settings", eButton::SETTINGS_SCREEN_ENTER,
                                         ScriptLocalization::UI_General::Settings(), false);
        PageKit::Place(settings.gameObject(), {0, 0}, {260, 220}, {420, 140});
        auto& credits = PageKit::Button(content, "Credits", eButton::CREDITS_SCREEN_ENTER,
                                        ScriptLocalization::UI_General::Credits(), false);
        PageKit::Place(credits.gameObject(), {1, 0}, {-260, 220}, {420, 140});
        content.AddComponent<cBackButtonTitlePage>();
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

    scene.CreateObject("BackButtonManager").AddComponent<Varnel::UI::cUIBackButtonManager>();

    auto& manager = scene.CreateObject("UIManager").AddComponent<cUIManager>();
    manager.m_UICamera = &camera;
    for (const PlaceholderPage& page : kPages) manager.m_PageDrawOrder.push_back({page.id, TemplatePath(page.id)});
}
