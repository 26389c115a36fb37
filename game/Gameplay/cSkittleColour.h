// Gives a gem one of seven colours, picked with equal chances each time it is enabled (a pooled gem
// comes back in a new colour), through the "_Skittle" colour of its first child's material.
#pragma once

#include <array>
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Material.h"

class cSkittleColour : public engine::Component {
public:
    // Null: the first child's renderer's own material, taken when created.
    std::shared_ptr<engine::Material> m_SkittleMat;
    std::array<engine::Color, 7> m_Colours{};

    void Awake() override;
    // A repeat of the colour shown stays, with a warning.
    void OnEnable() override;
};
