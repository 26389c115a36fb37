/*
 * Keeps a label in step with the quality manager's level by rewriting it in Refresh, which runs on
 * enable and, through the connection made in Start, on each click of the button on the same
 * object.
 */
#include "game/UI/cQualityButtonToggle.h"

#include "framework/Runtime/Main.h"
#include "game/Managers/cQualityManager.h"
#include "localisation/ScriptLocalization.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Label.h"

void cQualityButtonToggle::Start() {
    if (auto* button = gameObject().GetComponent<engine::Button>())
        m_Click = button->onClick.Connect([this] { Refresh(); });
}

void cQualityButtonToggle::Refresh() {
    const cQualityManager* quality = Main::QualityManager.get();
    // With no label or no manager, the caption keeps its last text.
    if (!m_Text || !quality) return;
    using Q = ScriptLocalization::UI_QualityScreen;
    switch (quality->GetQualityLevel(true)) {
        case cQualityManager::eQuality::HIGH: m_Text->SetText(Q::QualityHigh()); break;
        case cQualityManager::eQuality::MEDIUM: m_Text->SetText(Q::QualityMed()); break;
        case cQualityManager::eQuality::LOW: m_Text->SetText(Q::QualityLow()); break;
    }
}
