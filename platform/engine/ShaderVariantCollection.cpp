/*
 * Keeps the named collections in one process-wide list and passes a collection's variants to the
 * installed handler, once until another variant is added. A static reset destroys the collections
 * and drops the handler.
 */
#include "platform/engine/ShaderVariantCollection.h"

#include "platform/engine/StaticReset.h"

namespace engine {

namespace {
// Held by pointer, so a reference from Create stays valid while the vector grows; a reset ends it.
std::vector<std::unique_ptr<ShaderVariantCollection>> g_collections;
std::function<void(const ShaderVariant&)> g_handler;
const bool g_reset = StaticReset::Register([] {
    g_collections.clear();
    g_handler = nullptr;
});
}  // namespace

ShaderVariantCollection& ShaderVariantCollection::Create(const std::string& name) {
    if (ShaderVariantCollection* existing = Find(name)) return *existing;
    g_collections.push_back(std::make_unique<ShaderVariantCollection>(name));
    return *g_collections.back();
}

ShaderVariantCollection* ShaderVariantCollection::Find(const std::string& name) {
    for (const auto& c : g_collections)
        if (c->name() == name) return c.get();
    return nullptr;
}

const std::vector<std::unique_ptr<ShaderVariantCollection>>& ShaderVariantCollection::All() { return g_collections; }

void ShaderVariantCollection::SetWarmUpHandler(std::function<void(const ShaderVariant&)> handler) {
    g_handler = std::move(handler);
}

void ShaderVariantCollection::WarmUp() {
    if (m_warmedUp) return;
    if (g_handler)
        for (const ShaderVariant& v : m_variants) g_handler(v);
    // Set without a handler too, so one installed later does not get these variants until Add
    // clears the mark.
    m_warmedUp = true;
}

}  // namespace engine
