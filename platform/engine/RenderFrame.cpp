#include "platform/engine/RenderFrame.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace engine {

namespace {

struct Candidate {
    Component* component;
    Matrix4x4 localToWorld;
    Vector3 centre;
    float radius;
};

float MaxAxisScale(const Matrix4x4& m) {
    float best = 0;
    for (int col = 0; col < 3; ++col) {
        const Vector3 axis{m(0, col), m(1, col), m(2, col)};
        best = std::max(best, axis.magnitude());
    }
    return best;
}

// The six planes of a view-projection matrix, each as (a, b, c, d) with inside where ax+by+cz+d >= 0.
std::array<std::array<float, 4>, 6> FrustumPlanes(const Matrix4x4& vp) {
    std::array<std::array<float, 4>, 6> planes{};
    for (int i = 0; i < 3; ++i)
        for (int sign = 0; sign < 2; ++sign) {
            auto& plane = planes[i * 2 + sign];
            for (int col = 0; col < 4; ++col) plane[col] = vp(3, col) + (sign ? -vp(i, col) : vp(i, col));
            const float len = std::sqrt(plane[0] * plane[0] + plane[1] * plane[1] + plane[2] * plane[2]);
            if (len > 0)
                for (float& v : plane) v /= len;
        }
    return planes;
}

bool SphereTouchesFrustum(const std::array<std::array<float, 4>, 6>& planes, Vector3 c, float r) {
    for (const auto& p : planes)
        if (p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3] < -r) return false;
    return true;
}

CameraView ViewOf(const Camera& camera, const std::vector<Candidate>& candidates) {
    CameraView view;
    view.cameraName = camera.gameObject().name();
    view.pixelRect = camera.pixelRect();
    view.clearFlags = camera.clearFlags;
    view.backgroundColor = camera.backgroundColor;
    view.depth = camera.depth;
    view.position = camera.transform().position();
    view.view = camera.worldToCameraMatrix();
    view.projection = camera.projectionMatrix();
    const auto planes = FrustumPlanes(view.projection * view.view);
    const Vector3 forward = camera.transform().forward();
    for (const Candidate& c : candidates) {
        const GameObject& object = c.component->gameObject();
        const int layer = object.layer();
        if (layer < 0 || layer > 31 || !(camera.cullingMask & (1 << layer))) continue;
        if (!SphereTouchesFrustum(planes, c.centre, c.radius)) continue;
        DrawItem item;
        item.objectName = object.name();
        item.localToWorld = c.localToWorld;
        if (auto* renderer = dynamic_cast<MeshRenderer*>(c.component)) {
            item.mesh = renderer->mesh;
            item.material = renderer->sharedMaterial();
            item.sortingOrder = renderer->sortingOrder;
            item.castShadows = renderer->castShadows;
        } else {
            auto* text = static_cast<TextMesh*>(c.component);
            item.mesh = PrimitiveType::Quad;
            item.material = text->material();
            item.castShadows = false;
            item.text = text->text;
            item.characterSize = text->characterSize;
            item.anchor = text->anchor;
            item.bold = text->bold;
        }
        item.renderQueue = item.material->renderQueue();
        item.distance = Vector3::Dot(c.localToWorld.GetPosition() - view.position, forward);
        item.layer = layer;
        view.items.push_back(std::move(item));
    }
    std::stable_sort(view.items.begin(), view.items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.renderQueue != b.renderQueue) return a.renderQueue < b.renderQueue;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.transparent() ? a.distance > b.distance : a.distance < b.distance;
    });
    return view;
}

}  // namespace

float PrimitiveBoundingRadius(PrimitiveType mesh) {
    switch (mesh) {
        case PrimitiveType::Sphere: return 0.5f;
        case PrimitiveType::Capsule:
        case PrimitiveType::Cylinder: return 1.118034f;  // sqrt(1 + 0.25)
        case PrimitiveType::Cube: return 0.8660254f;
        case PrimitiveType::Plane: return 7.0710678f;
        case PrimitiveType::Quad: return 0.7071068f;
    }
    return 1.f;
}

const DrawItem* CameraView::Find(const std::string& objectName) const {
    for (const DrawItem& item : items)
        if (item.objectName == objectName) return &item;
    return nullptr;
}

const CameraView* RenderFrame::FindCamera(const std::string& cameraName) const {
    for (const CameraView& view : cameras)
        if (view.cameraName == cameraName) return &view;
    return nullptr;
}

RenderFrame RenderFrame::Capture(World& world) {
    RenderFrame frame;
    frame.frame = world.time().frameCount;
    frame.screenWidth = Screen::width();
    frame.screenHeight = Screen::height();

    std::vector<Candidate> candidates;
    for (GameObject* root : world.AllRoots()) {
        for (MeshRenderer* renderer : root->GetComponentsInChildren<MeshRenderer>()) {
            if (!renderer->isVisible() || renderer->destroyRequested()) continue;
            Candidate c{renderer, LocalToWorldMatrix(renderer->transform()), {}, 0};
            c.centre = c.localToWorld.GetPosition();
            c.radius = PrimitiveBoundingRadius(renderer->mesh) * MaxAxisScale(c.localToWorld);
            candidates.push_back(c);
        }
        for (TextMesh* text : root->GetComponentsInChildren<TextMesh>()) {
            if (!text->isActiveAndEnabled() || text->destroyRequested() || text->text.empty()) continue;
            Candidate c{text, LocalToWorldMatrix(text->transform()), {}, 0};
            c.centre = c.localToWorld.GetPosition();
            // Wide enough for the line whatever the font: a character is at most about as wide as tall.
            c.radius = text->characterSize * static_cast<float>(text->text.size() + 1) * MaxAxisScale(c.localToWorld);
            candidates.push_back(c);
        }
        for (Light* light : root->GetComponentsInChildren<Light>()) {
            if (!light->isActiveAndEnabled() || light->destroyRequested()) continue;
            frame.lights.push_back({light->type, light->transform().forward(), light->color, light->intensity, light->shadows});
        }
    }
    for (Camera* camera : Camera::allCameras()) frame.cameras.push_back(ViewOf(*camera, candidates));
    return frame;
}

}  // namespace engine
