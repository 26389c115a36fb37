#include "platform/engine/RenderFrame.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace engine {

namespace {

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

// A float's bits turned so that unsigned order is the float's order (-0 counts as 0).
std::uint32_t OrderedBits(float value) {
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(value + 0.f);
    return (bits & 0x80000000u) ? ~bits : bits | 0x80000000u;
}

// Queue, then sorting order, then distance (nearest first when opaque, farthest first when
// transparent) in one integer. Queues fit in 14 bits and sorting orders are clamped to 18.
std::uint64_t DrawKey(int queue, int sortingOrder, float distance, bool transparent) {
    const auto q = static_cast<std::uint64_t>(std::clamp(queue, 0, (1 << 14) - 1));
    const auto order = static_cast<std::uint64_t>(std::clamp(sortingOrder, -(1 << 17), (1 << 17) - 1) + (1 << 17));
    const std::uint32_t d = OrderedBits(distance);
    return q << 50 | order << 32 | (transparent ? ~d : d);
}

}  // namespace

const std::string& SharedText::str() const {
    static const std::string empty;
    return m_text ? *m_text : empty;
}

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

const DrawItem* CameraView::Find(std::string_view objectName) const {
    for (const DrawItem& item : items)
        if (item.objectName == objectName) return &item;
    return nullptr;
}

const CameraView* RenderFrame::FindCamera(std::string_view cameraName) const {
    for (const CameraView& view : cameras)
        if (view.cameraName == cameraName) return &view;
    return nullptr;
}

RenderFrame RenderFrame::Capture(World& world) {
    RenderFrame frame;
    FrameRecorder().Record(world, frame);
    return frame;
}

void FrameRecorder::Walk(GameObject& object, std::uint32_t root) {
    if (!object.activeSelf()) return;
    Transform& transform = object.transform();
    // Built only where something here draws or a child needs it as its parent's.
    const Matrix4x4* world = transform.children().empty() ? nullptr : &transform.UpdateWorldMatrix();
    const auto worldMatrix = [&]() -> const Matrix4x4& {
        if (!world) world = &transform.UpdateWorldMatrix();
        return *world;
    };
    const int drawn = object.drawnComponentCount();
    for (std::size_t i = 0; drawn > 0 && i < object.components().size(); ++i) {
        Component* c = object.components()[i].get();
        switch (c->renderRole()) {
            case Component::RenderRole::None: break;
            case Component::RenderRole::Mesh: {
                auto* renderer = static_cast<MeshRenderer*>(c);
                if (!renderer->enabled() || renderer->destroyRequested()) break;
                const Matrix4x4& m = worldMatrix();
                const float radius = PrimitiveBoundingRadius(renderer->mesh) * MaxAxisScale(m);
                m_candidates.push_back({c, &m, m.GetPosition(), radius, std::uint64_t{root} << 33 | m_walked++, object.layer(),
                                        renderer->sharedMaterial()->renderQueue(), renderer->sortingOrder, false});
                break;
            }
            case Component::RenderRole::Text: {
                auto* text = static_cast<TextMesh*>(c);
                if (!text->enabled() || text->destroyRequested() || text->text.empty()) break;
                const Matrix4x4& m = worldMatrix();
                // Wide enough for the line whatever the font: a character is at most about as wide as tall.
                const float radius = text->characterSize * static_cast<float>(text->text.size() + 1) * MaxAxisScale(m);
                m_candidates.push_back({c, &m, m.GetPosition(), radius, (std::uint64_t{root} << 1 | 1) << 32 | m_walked++,
                                        object.layer(), text->material()->renderQueue(), 0, true});
                break;
            }
            case Component::RenderRole::Light: {
                auto* light = static_cast<Light*>(c);
                if (!light->enabled() || light->destroyRequested()) break;
                m_lights->push_back({light->type, light->transform().forward(), light->color, light->intensity, light->shadows});
                break;
            }
            case Component::RenderRole::Camera:
                if (c->enabled() && !c->destroyRequested()) m_cameras.push_back(static_cast<Camera*>(c));
                break;
        }
    }
    for (Transform* child : transform.children())
        if (child->gameObject().activeSelf()) Walk(child->gameObject(), root);
}

void FrameRecorder::RecordView(const Camera& camera, bool overlay, CameraView& view) {
    view.cameraName.Assign(camera.gameObject().sharedName());
    view.pixelRect = camera.pixelRect();
    view.clearFlags = camera.clearFlags;
    view.backgroundColor = camera.backgroundColor;
    view.depth = camera.depth;
    view.overlay = overlay;
    view.position = camera.transform().position();
    view.view = camera.worldToCameraMatrix();
    view.projection = camera.projectionMatrix();
    const auto planes = FrustumPlanes(view.projection * view.view);
    const Vector3 forward = camera.transform().forward();

    m_keys.clear();
    for (std::uint32_t i = 0; i < m_candidates.size(); ++i) {
        const Candidate& c = m_candidates[i];
        if (c.layer < 0 || c.layer > 31 || !(camera.cullingMask & (1 << c.layer))) continue;
        if (!SphereTouchesFrustum(planes, c.centre, c.radius)) continue;
        const float distance = Vector3::Dot(c.centre - view.position, forward);
        m_keys.push_back({DrawKey(c.queue, c.sortingOrder, distance, c.queue > Material::kLastOpaqueQueue), c.order, i});
    }
    std::sort(m_keys.begin(), m_keys.end());

    view.items.resize(m_keys.size());
    for (std::size_t k = 0; k < m_keys.size(); ++k) {
        const Candidate& c = m_candidates[m_keys[k].candidate];
        const GameObject& object = c.component->gameObject();
        DrawItem& item = view.items[k];
        item.objectName.Assign(object.sharedName());
        item.localToWorld = *c.localToWorld;
        if (!c.text) {
            auto* renderer = static_cast<MeshRenderer*>(c.component);
            item.mesh = renderer->mesh;
            if (item.material != renderer->sharedMaterial()) item.material = renderer->sharedMaterial();
            item.sortingOrder = renderer->sortingOrder;
            item.castShadows = renderer->castShadows;
            item.text.Assign(nullptr);
            item.characterSize = 0;
            item.anchor = TextAnchor::MiddleCenter;
            item.bold = false;
        } else {
            auto* text = static_cast<TextMesh*>(c.component);
            item.mesh = PrimitiveType::Quad;
            if (item.material != text->material()) item.material = text->material();
            item.sortingOrder = 0;
            item.castShadows = false;
            item.text.Assign(text->sharedText());
            item.characterSize = text->characterSize;
            item.anchor = text->anchor;
            item.bold = text->bold;
        }
        item.renderQueue = c.queue;
        item.distance = Vector3::Dot(c.centre - view.position, forward);
        item.layer = c.layer;
    }
}

void FrameRecorder::Record(World& world, RenderFrame& out) {
    out.frame = world.time().frameCount;
    out.screenWidth = Screen::width();
    out.screenHeight = Screen::height();
    out.lights.clear();
    m_lights = &out.lights;
    m_candidates.clear();
    m_cameras.clear();
    m_walked = 0;
    std::uint32_t root = 0;
    for (const auto& scene : world.scenes())
        for (GameObject* object : scene->GetRootGameObjects()) Walk(*object, root++);
    m_lights = nullptr;
    // By depth, equal depths in walk order; an insertion sort, as there are few cameras and it
    // needs no buffer (a stable sort would take one every frame).
    for (std::size_t i = 1; i < m_cameras.size(); ++i)
        for (std::size_t j = i; j > 0 && m_cameras[j]->depth < m_cameras[j - 1]->depth; --j) std::swap(m_cameras[j], m_cameras[j - 1]);

    // Base cameras by depth, each followed by the active cameras stacked on it.
    const auto active = [this](const Camera* camera) { return std::find(m_cameras.begin(), m_cameras.end(), camera) != m_cameras.end(); };
    const auto stackedOnAnother = [this, &active](const Camera* camera) {
        if (!active(camera)) return false;
        for (const Camera* base : m_cameras)
            for (const Ref<Camera>& stacked : base->cameraStack)
                if (stacked.get() == camera && base != camera) return true;
        return false;
    };
    std::size_t count = 0;
    const auto next = [&out, &count]() -> CameraView& {
        if (count == out.cameras.size()) out.cameras.emplace_back();
        return out.cameras[count++];
    };
    for (Camera* camera : m_cameras) {
        if (stackedOnAnother(camera)) continue;
        RecordView(*camera, false, next());
        for (const Ref<Camera>& stacked : camera->cameraStack)
            if (Camera* overlay = stacked.get(); overlay && overlay != camera && active(overlay)) RecordView(*overlay, true, next());
    }
    out.cameras.resize(count);
}

}  // namespace engine
