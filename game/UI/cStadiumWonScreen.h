// The page that celebrates a completed set: the stadium just unlocked, its name and picture, and the
// set's characters as figures, built each time the page shows and removed when it goes.
#pragma once

#include <array>

#include "game/UI/StadiumSelect/cStadiumSelectItem.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

class cStadiumWonScreen : public engine::Component {
public:
    static const int Skin;

    engine::Ref<engine::Label> m_StadiumNameText;
    engine::Ref<engine::Image> m_StadiumImage;
    std::array<cStadiumSelectItem::cStadiumPlayers, cStadiumSelectItem::kSlots> m_UnlockedStadiumPlayers;

    void OnEnable() override;
    void OnDisable() override;
};
