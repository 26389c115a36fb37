// The stadium list page: one entry per stadium, the selection changed live as entries are tapped.
// Leaving restores the stadium equipped on entry unless the player accepts; accepting a changed
// stadium rebuilds the field. Opening after a character award jumps once to that character's stadium.
#pragma once

#include <string>
#include <vector>

#include "game/Managers/cStadiumManager.h"
#include "modules/Store/cSingleSelectionCategory.h"
#include "modules/UI/IAwake.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace engine {
class Material;
class RectTransform;
class ScrollRect;
}  // namespace engine

class cStadiumSelectItem;

class cStadiumSelectScreen : public engine::Component, public IAwake {
public:
    // Content y of the first real stadium's entry and the distance between entries.
    static constexpr float kFirstStadiumY = 1250;
    static constexpr float kEntrySpacing = 700;
    // Content y for the default stadium (and any value outside the list).
    static constexpr float kDefaultY = 705;

    std::vector<engine::Ref<cStadiumSelectItem>> m_Items;
    cStadiumManager::Stadium m_OnEnterStadium;
    engine::Ref<engine::RectTransform> m_Content;
    engine::Ref<engine::ScrollRect> m_ScrollRect;
    // Store id of the character just awarded, whose tick the entries animate.
    std::string m_UnlockedSoomla;
    std::string m_LastScrolledToSoomla;
    std::shared_ptr<engine::Material> m_BallMaterial;

    // Registers with the stadium manager and collects the entries below the page.
    void OnAwake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Moves the list (without momentum) so the stadium's entry shows.
    void SetToStadium(cStadiumManager::eStadiums stadium);
    void OnStadiumStoreEvent(cSingleSelectionCategory::EventType eventType, const std::string& itemId);
    // Every entry redraws, while the page is shown.
    void Refresh();
    void Exit(bool bAcceptSelection);

private:
    engine::Subscription m_Category;
};
