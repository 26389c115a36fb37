// The skin colour table. Defenders draw their skins from it at random; characters take theirs from a
// second draw with a fixed seed, so every install gives every character the same colour.
#pragma once

#include <cstdint>
#include <vector>

#include "modules/Helpers/cShuffleBag.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class cSkinColours : public engine::Component {
public:
    struct cSkinColour {
        engine::Color m_Color = engine::Color::white();
        // Relative weight: how many times the colour goes into each bag.
        std::int32_t m_Probability = 1;
    };

    // A draw from the random bag. White while the table is empty.
    engine::Color GetRandomColor();
    // A draw from the fixed-seed bag. White while the table is empty.
    engine::Color GetDeterministicColor();
    // Reseeds the fixed-seed bag, so the next draws repeat those of a fresh install.
    void ResetDetermisticBag();
    // The table's first colour (white for an empty table): the colour of characters without one.
    engine::Color FirstColour() const;

    int ExecutionOrder() const override;
    // Becomes the game manager's table and fills both bags.
    void Awake() override;

    // Set on the scene object.
    std::vector<cSkinColour> m_SkinColours;
    cShuffleBag<std::int32_t> m_ColorsBag;
    cShuffleBag<std::int32_t> m_DeterministicBag;
    std::int32_t _deterministicSeed = 5545123;

private:
    engine::Color ColourAt(std::int32_t index) const;
};
