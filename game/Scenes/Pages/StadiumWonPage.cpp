// The stadium-won page: the stadium just unlocked, its name and picture, a row of eight figure slots
// for its set's characters, and the leave button that lays the field in the new stadium.
#include <string>

#include "game/Scenes/PageContent.h"
#include "game/Scenes/PageKit.h"
#include "game/UI/cStadiumWonScreen.h"
#include "localisation/ScriptLocalization.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"
#include "platform/engine/RectTransform.h"

namespace {

using engine::GameObject;
using eButton = cButton::eButton;

constexpr engine::Vector2 kSlotSize{120, 170};

void BuildStadiumWonPage(GameObject& root) {
    GameObject& page = PageKit::MakePage(root, cPage::ePage::SET_UNLOCKED_SCREEN);
    PageKit::Panel(page, "Backdrop", {0.05f, 0.08f, 0.16f, 0.9f});
    auto& screen = page.AddComponent<cStadiumWonScreen>();

    auto& heading =
        PageKit::Text(page, "Heading", ScriptLocalization::Get("UI/StadiumSelect/Stadium_UnselectedUnlockedText"), 56);
    PageKit::Place(heading.gameObject(), {0.5f, 0.82f}, {0, 0}, {1000, 90});
    auto& name = PageKit::Text(page, "Name", "", 80);
    PageKit::Place(name.gameObject(), {0.5f, 0.76f}, {0, 0}, {1000, 130});
    screen.m_StadiumNameText = &name;

    GameObject& picture = PageKit::Panel(page, "Picture", {0.3f, 0.55f, 0.3f, 1});
    PageKit::Place(picture, {0.5f, 0.6f}, {0, 0}, {940, 360});
    screen.m_StadiumImage = picture.GetComponent<engine::Image>();

    // Two rows of four, so the figures stand large enough to read.
    for (std::size_t i = 0; i < cStadiumSelectItem::kSlots; ++i) {
        const std::string n = std::to_string(i);
        const float x = (static_cast<float>(i % 4) - 1.5f) * (kSlotSize.x + 90);
        const float y = i < 4 ? 0.42f : 0.3f;
        GameObject& holder = GameObject::Create("Holder_" + n, &page.transform());
        PageKit::Place(holder, {0.5f, y}, {x, 0}, kSlotSize);
        screen.m_UnlockedStadiumPlayers[i].m_Holder = &holder;
    }

    auto& leave = PageKit::Button(page, "Leave", eButton::STADIUM_WON_LEAVE, ScriptLocalization::UI_General::OKButton(), true);
    PageKit::Place(leave.gameObject(), {0.5f, 0}, {0, 220}, {420, 140});
}

const bool registered = PageContent::Register(cPage::ePage::SET_UNLOCKED_SCREEN, BuildStadiumWonPage);

}  // namespace
