/*
 * Binds the click of the button on this object at wake-up; the click swaps the two panels,
 * skipping a reference that is unset.
 */
#include "modules/UI/DebugMenu/cDebugCategoryBack.h"

#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"

void cDebugCategoryBack::Awake() {
    if (auto* button = gameObject().GetComponent<engine::Button>())
        m_Click = button->onClick.Connect([this] { OnClick(); });
}

void cDebugCategoryBack::OnClick() {
    if (m_CategoriesPanel) m_CategoriesPanel->SetActive(true);
    if (m_CategoryPanel) m_CategoryPanel->SetActive(false);
}
