/*
 * Each frame, turns the corners of its own rectangle into clip edges as the interface camera sees
 * them and writes them to the gathered materials. Gathering happens on enabling and is retried
 * from LateUpdate for as long as the list is empty.
 */
#include "game/UI/StadiumSelect/cStadiumSelectScreenClip.h"

#include <algorithm>

#include "framework/Runtime/Main.h"
#include "modules/UI/cUIManager.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Material.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/RectTransform.h"

void cStadiumSelectScreenClip::Awake() {
    m_RectTransform = gameObject().GetComponent<engine::RectTransform>();
    if (Main::UIManager)
        if (engine::Transform* holder = Main::UIManager->GetUIHolder())
            m_CanvasTransform = holder->gameObject().GetComponent<engine::RectTransform>();
}

void cStadiumSelectScreenClip::OnEnable() { CollectMaterials(); }

void cStadiumSelectScreenClip::CollectMaterials() {
    for (engine::MeshRenderer* renderer : gameObject().GetComponentsInChildren<engine::MeshRenderer>(true)) {
        const std::shared_ptr<engine::Material>& material = renderer->sharedMaterial();
        if (!material) continue;
        if (std::find(m_ClipShaders.begin(), m_ClipShaders.end(), material->shader()) == m_ClipShaders.end()) continue;
        // Several renderers can share one material, so it is kept once; the list is only added to,
        // so gathering again appends just the new ones.
        if (std::find(m_Materials.begin(), m_Materials.end(), material) == m_Materials.end())
            m_Materials.push_back(material);
    }
}

void cStadiumSelectScreenClip::LateUpdate() {
    // Figures built after enabling (entries set up on their first showing) are picked up here.
    if (m_Materials.empty()) CollectMaterials();
    engine::Camera* camera = Main::UIManager ? Main::UIManager->m_UICamera.get() : nullptr;
    if (!m_RectTransform || !camera) return;
    const auto corners = m_RectTransform->GetWorldCorners();
    const engine::Vector3 b = camera->WorldToViewportPoint(corners[0]);
    const engine::Vector3 t = camera->WorldToViewportPoint(corners[2]);
    const float canvasHeight = m_CanvasTransform ? m_CanvasTransform->rect().height : 0.f;
    for (const auto& material : m_Materials) {
        // Viewport 0 to 1 becomes -1 to 1, and the bottom and left edges are negated so they count
        // outwards from the centre: t.y 0.9 gives 0.8, b.y 0.2 gives 0.6.
        material->SetFloat("_ClipHeightTop", 2 * t.y - 1);
        material->SetFloat("_ClipHeightBottom", -(2 * b.y - 1));
        material->SetFloat("_ClipWidthLeft", -(2 * b.x - 1));
        material->SetFloat("_ClipWidthRight", 2 * t.x - 1);
        // A canvas height of 1000 and a width of 0.5 give 4000; a zero width gives 0 instead of
        // dividing.
        material->SetFloat("_ClipSoftness", m_ClipWidth != 0 ? 2 * canvasHeight / m_ClipWidth : 0.f);
    }
}
