/*
 * Finds the active cameras and converts points between world, viewport and screen space. Screen
 * conversions go through viewport space, using the pixel rectangle derived from the current Screen
 * size. The point conversions and the orthographic projection share the same half extents, which
 * keeps them in agreement.
 */
#include "platform/engine/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace engine {

namespace {

// Half the view's extent at one unit of distance (perspective) or in world units (orthographic).
Vector2 HalfExtent(const Camera& camera) {
    // A 90 degree field of view gives tan(45) = 1, so the view reaches one unit up and down at
    // distance 1.
    const float halfHeight =
        camera.orthographic ? camera.orthographicSize : std::tan(camera.fieldOfView * Mathf::Deg2Rad * 0.5f);
    return {halfHeight * camera.aspect(), halfHeight};
}

}  // namespace

// The list is sorted by depth, so among several tagged cameras the one with the lowest depth wins.
Camera* Camera::main() {
    for (Camera* camera : allCameras())
        if (camera->gameObject().CompareTag("MainCamera")) return camera;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> cameras;
    World* world = World::TryCurrent();
    if (!world) return cameras;
    for (GameObject* root : world->AllRoots())
        for (Camera* camera : root->GetComponentsInChildren<Camera>())
            if (camera->isActiveAndEnabled() && !camera->destroyRequested()) cameras.push_back(camera);
    // The stable sort keeps cameras of equal depth in the order they were collected.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}

Rect Camera::pixelRect() const {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

float Camera::aspect() const {
    const Rect r = pixelRect();
    // A rect without height yields 1 instead of dividing by zero.
    return r.height > 0 ? r.width / r.height : 1.f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    // Built from position and rotation only, so the object's scale does not affect the view.
    const Matrix4x4 cameraToWorld = Matrix4x4::Translate(t.position()) * Matrix4x4::Rotate(t.rotation());
    // Flips z, since the object looks along +z and eye space along -z: a point 5 units ahead ends
    // up at -5.
    return Matrix4x4::Scale({1, 1, -1}) * cameraToWorld.inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    if (!orthographic) return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
    const Vector2 half = HalfExtent(*this);
    return Matrix4x4::Ortho(-half.x, half.x, -half.y, half.y, nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector3 local = transform().rotation().Inverse() * (world - transform().position());
    const Vector2 half = HalfExtent(*this);
    // Perspective divides by depth, so a point level with the camera gets a tiny depth in place of
    // zero.
    const float scale = orthographic ? 1.f : (local.z != 0 ? local.z : 1e-6f);
    // With a half extent of 1 and local point (1, 0, 2), x is 0.5 + 1 / 2 * 0.5 = 0.75.
    return {0.5f + local.x / (scale * half.x) * 0.5f, 0.5f + local.y / (scale * half.y) * 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const Vector2 half = HalfExtent(*this);
    // Undoes WorldToViewportPoint: viewport (0.75, 0.5, 2) gives local x = 0.25 * 2 * 1 * 2 = 1.
    const float scale = orthographic ? 1.f : viewport.z;
    const Vector3 local{(viewport.x - 0.5f) * 2.f * half.x * scale, (viewport.y - 0.5f) * 2.f * half.y * scale,
                        viewport.z};
    return transform().position() + transform().rotation() * local;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    const Rect r = pixelRect();
    return {r.width > 0 ? (screen.x - r.x) / r.width : 0.f, r.height > 0 ? (screen.y - r.y) / r.height : 0.f, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    const Rect r = pixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
    const Vector3 nearPoint = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    // Orthographic rays all run parallel to forward, while perspective rays spread out from the
    // camera's position.
    Vector3 direction = orthographic ? transform().forward() : nearPoint - transform().position();
    const float length = direction.magnitude();
    // A near plane at 0 puts the perspective point on the camera itself, and the direction then
    // stays zero.
    if (length > 0) direction = direction / length;
    return {nearPoint, direction};
}

}  // namespace engine
