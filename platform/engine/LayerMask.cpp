/*
 * Keeps one process-wide table of 32 layer names, indexed by layer number, which lookups, renames
 * and mask building share. A mask is built by resolving a name to its index and setting that bit.
 */
#include "platform/engine/LayerMask.h"

#include <array>

#include "platform/engine/StaticReset.h"

namespace engine {

namespace {
std::array<std::string, 32> Defaults() {
    std::array<std::string, 32> names{};
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}
std::array<std::string, 32> g_names = Defaults();
const bool g_reset = StaticReset::Register([] { g_names = Defaults(); });
}  // namespace

int LayerMask::NameToLayer(const std::string& name) {
    // Unnamed slots hold empty strings, so without this check "" would match the first of them,
    // layer 3 by default.
    if (name.empty()) return -1;
    // The lowest index wins when two layers carry the same name.
    for (int i = 0; i < 32; ++i)
        if (g_names[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    return layer >= 0 && layer < 32 ? g_names[static_cast<std::size_t>(layer)] : std::string();
}

void LayerMask::SetName(int layer, const std::string& name) {
    if (layer >= 0 && layer < 32) g_names[static_cast<std::size_t>(layer)] = name;
}

int LayerMask::GetMask(std::initializer_list<std::string> names) {
    int mask = 0;
    // "Default" and "UI" give 1 | 32 = 33.
    for (const std::string& n : names)
        if (const int layer = NameToLayer(n); layer >= 0) mask |= 1 << layer;
    return mask;
}

}  // namespace engine
