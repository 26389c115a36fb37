// The debug menu's back control inside a category: a click returns to the list of categories.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
}

class cDebugCategoryBack : public engine::Component {
public:
    engine::Ref<engine::GameObject> m_CategoriesPanel;
    engine::Ref<engine::GameObject> m_CategoryPanel;

    // Listens to the button on the same object.
    void Awake() override;
    void OnClick();

private:
    engine::Subscription m_Click;
};
