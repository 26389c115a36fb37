// A full-screen effect on a camera: the camera's image is copied to the screen through the effect
// material when one is set, and passes unchanged otherwise.
#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/ImageEffect.h"
#include "platform/engine/Material.h"

class cCustomImageEffect : public engine::Component, public engine::ImageEffect {
public:
    std::shared_ptr<engine::Material> m_EffectMaterial;

    // Gives the effect material its main texture again, so an edited material starts from it.
    void Awake() override;
    void OnRenderImage(const engine::RenderImage& source, engine::RenderImage& destination) override;
};
