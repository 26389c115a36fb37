// The render pipeline's shadow utilities on the game's side: the registry of shadow frustum
// proxies, at most one per (camera, light) pair, which the main light's cascade set-up consults
// after each cascade's matrices are computed.
#pragma once

#include "platform/engine/Matrix4x4.h"

namespace engine {
class Camera;
class Light;
}  // namespace engine
class ShadowFrustumProxy;

class ShadowUtils {
public:
    // Only a proxy with both a camera and a light; a later one for the same pair replaces it.
    static void RegisterShadowFrustumProxy(ShadowFrustumProxy* proxy);
    // Removes only entries that hold this proxy, so retiring a replaced one leaves its successor.
    static void UnregisterShadowFrustumProxy(const ShadowFrustumProxy* proxy);

    // The proxy registered for the pair, or null.
    static ShadowFrustumProxy* Find(const engine::Camera& camera, const engine::Light& light);
    // Cameras with at least one proxy.
    static int CameraCount();
    // Lets the pair's proxy, if any, change the cascade's matrices.
    static void ApplyProxy(const engine::Camera& camera, const engine::Light& light, engine::Matrix4x4& view,
                           engine::Matrix4x4& projection);
};
