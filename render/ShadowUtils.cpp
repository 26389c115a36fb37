/*
 * Keeps the proxies in a two-level map, camera first and then light, which registration fills and
 * ApplyProxy searches for each pair it is given. The map holds plain pointers and owns nothing, so
 * a proxy must be unregistered before it is destroyed.
 */
#include "render/ShadowUtils.h"

#include <map>

#include "platform/engine/StaticReset.h"
#include "render/ShadowFrustumProxy.h"

namespace {

using Registry = std::map<const engine::Camera*, std::map<const engine::Light*, ShadowFrustumProxy*>>;

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

const bool g_reset = engine::StaticReset::Register([] { TheRegistry().clear(); });

}  // namespace

// An incomplete proxy is ignored silently; once its camera and light are set, it has to be
// registered again.
void ShadowUtils::RegisterShadowFrustumProxy(ShadowFrustumProxy* proxy) {
    if (!proxy || !proxy->m_Light || !proxy->m_Camera) return;
    TheRegistry()[proxy->m_Camera.get()][proxy->m_Light.get()] = proxy;
}

void ShadowUtils::UnregisterShadowFrustumProxy(const ShadowFrustumProxy* proxy) {
    if (!proxy) return;
    // By the proxy itself rather than its fields: its camera or light may be gone or changed since.
    Registry& registry = TheRegistry();
    for (auto inner = registry.begin(); inner != registry.end();) {
        std::erase_if(inner->second, [proxy](const auto& entry) { return entry.second == proxy; });
        // Dropping a camera whose last proxy went keeps CameraCount correct. Erasing invalidates
        // the iterator, so the loop goes on from the one erase returns.
        inner = inner->second.empty() ? registry.erase(inner) : std::next(inner);
    }
}

ShadowFrustumProxy* ShadowUtils::Find(const engine::Camera& camera, const engine::Light& light) {
    // Lookups use find, because the map's [] would add an empty entry for every camera asked
    // about.
    const Registry& registry = TheRegistry();
    const auto inner = registry.find(&camera);
    if (inner == registry.end()) return nullptr;
    const auto entry = inner->second.find(&light);
    return entry == inner->second.end() ? nullptr : entry->second;
}

int ShadowUtils::CameraCount() { return static_cast<int>(TheRegistry().size()); }

void ShadowUtils::ApplyProxy(const engine::Camera& camera, const engine::Light& light, engine::Matrix4x4& view,
                             engine::Matrix4x4& projection) {
    if (const ShadowFrustumProxy* proxy = Find(camera, light)) proxy->ManipulateProjection(view, projection);
}
