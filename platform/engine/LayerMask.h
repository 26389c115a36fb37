// Named render and physics layers (0..31). The engine's built-in names are "Default" (0),
// "TransparentFX" (1), "Ignore Raycast" (2), "Water" (4) and "UI" (5); a game names more with SetName.
#pragma once

#include <string>

namespace engine {

class LayerMask {
public:
    // -1 for a name no layer has.
    static int NameToLayer(const std::string& name);
    // "" for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    static void SetName(int layer, const std::string& name);
    // The mask of the named layers (unknown names add nothing).
    static int GetMask(std::initializer_list<std::string> names);
};

}  // namespace engine
