// Keeps its scene object (with its children) alive across scene changes.
#pragma once

#include "platform/engine/Component.h"

class cDontDestroyOnLoad : public engine::Component {
public:
    void Awake() override;
};
