// The notification pre-prompt: a body text the notification rules choose, and the two answers;
// the back key answers "later".
#include "game/Scenes/PageContent.h"
#include "game/Scenes/PageKit.h"
#include "game/UI/cAllowNotificationScreen.h"
#include "localisation/ScriptLocalization.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Label.h"

namespace {

using engine::GameObject;
using ePage = cPage::ePage;
using eButton = cButton::eButton;

// The lambda is the page's builder: registration only stores it at program start, and the objects
// are made when it is called with a root.
const bool g_registered = PageContent::Register(ePage::ALLOW_NOTIFICATIONS_SCREEN, [](GameObject& root) {
    GameObject& content = PageKit::MakePage(root, ePage::ALLOW_NOTIFICATIONS_SCREEN);
    PageKit::Panel(content, "Backdrop", {0.05f, 0.08f, 0.16f, 0.9f});
    GameObject& panel = PageKit::Panel(content, "Panel", {0.12f, 0.18f, 0.32f, 1});
    PageKit::Place(panel, {0.5f, 0.5f}, {0, 0}, {920, 900});
    // The free-gift text is a starting value, so the panel is not blank before the component picks
    // another.
    auto& body = PageKit::Text(panel, "Body", ScriptLocalization::UI_NotificationScreen::NotifyFreeGift(), 52);
    PageKit::Place(body.gameObject(), {0.5f, 0.65f}, {0, 0}, {820, 420});
    // The component sits on the page content although the label belongs to the panel; it reaches
    // the label only through this pointer.
    content.AddComponent<cAllowNotificationScreen>().m_BodyText = &body;
    auto& ok = PageKit::Button(panel, "Ok", eButton::ALLOW_NOTIFICATIONS_OK, ScriptLocalization::UI_General::OKButton(),
                               false);
    PageKit::Place(ok.gameObject(), {0.5f, 0.3f}, {0, 0}, {520, 140});
    auto& later = PageKit::Button(panel, "Later", eButton::ALLOW_NOTIFICATIONS_LATER,
                                  ScriptLocalization::System::SYS_NOTNOW_01(), true);
    // Heights are fractions of the 900-unit panel: this button is centred at 108 and the one above
    // it at 270, which leaves a gap of 32 units between them.
    PageKit::Place(later.gameObject(), {0.5f, 0.12f}, {0, 0}, {520, 120});
});

}  // namespace
