// The transition page: an opaque cover over every screen while the game changes state behind it.
#include "game/Scenes/PageContent.h"
#include "game/Scenes/PageKit.h"
#include "localisation/ScriptLocalization.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Label.h"

namespace {

using engine::GameObject;
using ePage = cPage::ePage;

const bool g_registered = PageContent::Register(ePage::TRANSITION_SCREEN, [](GameObject& root) {
    GameObject& content = PageKit::MakePage(root, ePage::TRANSITION_SCREEN);
    PageKit::Panel(content, "Cover", {0.04f, 0.24f, 0.1f, 1});
    auto& name = PageKit::Text(content, "Title", ScriptLocalization::App_Name(), 96);
    PageKit::Place(name.gameObject(), {0.5f, 0.5f}, {0, 0}, {1000, 200});
});

}  // namespace
