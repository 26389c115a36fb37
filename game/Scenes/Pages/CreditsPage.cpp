// The credits page: who made the game, the build's version line and the way back.
#include "game/Scenes/PageContent.h"
#include "game/Scenes/PageKit.h"
#include "localisation/ScriptLocalization.h"
#include "modules/UI/cGetVersionForCredits.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Label.h"

namespace {

using engine::GameObject;
using ePage = cPage::ePage;

// One page line per entry, in this order. These texts are shown as written, whereas the title and
// the leave caption come from the localisation.
constexpr const char* kCredits[] = {"Vurn Games", "Design and code", "The Running Back team", "Fonts: DejaVu"};

// The builder is passed in place, and initialising this constant registers it during static
// initialisation. Nothing is created until the builder is called with a root.
const bool g_registered = PageContent::Register(ePage::CREDITS_SCREEN, [](GameObject& root) {
    GameObject& content = PageKit::MakePage(root, ePage::CREDITS_SCREEN);
    PageKit::Panel(content, "Backdrop", {0.05f, 0.08f, 0.16f, 0.95f});
    auto& title = PageKit::Text(content, "Title", ScriptLocalization::UI_General::Credits(), 72);
    PageKit::Place(title.gameObject(), {0.5f, 0.82f}, {0, 0}, {1000, 180});
    // Lines step down by 0.07 of the page height: 0.68, 0.61, 0.54 and 0.47 for the four entries.
    // A sixth would land at 0.33, almost on the version line at 0.3, so a longer list needs a
    // smaller step or a lower version line.
    float y = 0.68f;
    int line = 0;
    for (const char* text : kCredits) {
        auto& label = PageKit::Text(content, "Line" + std::to_string(line++), text, 52);
        PageKit::Place(label.gameObject(), {0.5f, y}, {0, 0}, {1000, 100});
        y -= 0.07f;
    }
    auto& version = PageKit::Text(content, "Version", "", 40);
    PageKit::Place(version.gameObject(), {0.5f, 0.3f}, {0, 0}, {1000, 80});
    // Sits on the label's own object, which starts with an empty text.
    version.gameObject().AddComponent<Varnel::UI::cGetVersionForCredits>();
    auto& leave = PageKit::Button(content, "Leave", cButton::eButton::CREDITS_SCREEN_LEAVE,
                                  ScriptLocalization::UI_General::Back(), true);
    PageKit::Place(leave.gameObject(), {0.5f, 0}, {0, 220}, {420, 140});
});

}  // namespace
