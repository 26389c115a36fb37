/*
 * Sizes a root canvas to the screen, places it before its camera or over the screen, and finds the
 * graphics under a point. Refresh derives rectangle, position and scale from the screen size, the
 * scaler and the mapping camera. CollectGraphics walks the object tree and stamps draw-order keys;
 * RaycastGraphics tests that same list from its end, and the nested raycaster passes the hits on
 * as game objects. Enabling a root canvas registers the raycaster with the event system, and
 * disabling or destroying it takes it out again.
 */
#include "platform/engine/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Application.h"
#include "platform/engine/Camera.h"
#include "platform/engine/CanvasScaler.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/RectTransform.h"

namespace engine {

namespace {

// Depth first, each object before its children, so a child draws over its parent and a later
// sibling over an earlier one. The walk goes on through nested canvases, whose graphics thus join
// the list of the canvas it began at.
void CollectFrom(GameObject& object, std::vector<Graphic*>& out) {
    if (!object.activeInHierarchy()) return;  // a hidden subtree costs nothing
    for (const auto& c : object.components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->isActiveAndEnabled() && !g->destroyRequested())
            out.push_back(g);
    for (Transform* child : object.transform().children()) CollectFrom(child->gameObject(), out);
}

}  // namespace

Canvas::Canvas() : Component(RenderRole::Canvas), m_raycaster(*this) {}

Canvas::~Canvas() {
    // The raycaster is a member, so a registration left behind would refer to a destroyed object.
    if (m_registered) EventSystem::RemoveRaycaster(m_raycaster);
}

void Canvas::Awake() {
    if (!gameObject().GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    // The outer canvas already collects a nested canvas's graphics; a second raycaster would
    // report them twice.
    if (!isRootCanvas()) return;
    EventSystem::AddRaycaster(m_raycaster);
    m_registered = true;
}

void Canvas::OnDisable() {
    EventSystem::RemoveRaycaster(m_raycaster);
    m_registered = false;
}

RectTransform& Canvas::rectTransform() const {
    if (auto* r = gameObject().GetComponent<RectTransform>()) return *r;
    return gameObject().AddComponent<RectTransform>();
}

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

float Canvas::scaleFactor() const {
    if (renderMode == RenderMode::WorldSpace) return 1;
    const auto* scaler = gameObject().GetComponent<CanvasScaler>();
    const Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    const float s = scaler ? scaler->ScaleFor(screen) : 1.f;
    // Refresh divides by this value, so a zero, negative or NaN scale becomes 1.
    return s > 0 ? s : 1.f;
}

Camera* Canvas::MappingCamera() const {
    if (renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    if (Camera* c = worldCamera.get()) return c;
    return renderMode == RenderMode::WorldSpace ? Camera::main() : nullptr;
}

void Canvas::Refresh() {
    if (renderMode == RenderMode::WorldSpace || !isRootCanvas()) return;
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    const float s = scaleFactor();
    RectTransform& r = rectTransform();
    // A 1920 x 1080 screen at scale 2 gives a rectangle of 960 x 540 units.
    r.sizeDelta = {w / s, h / s};
    r.pivot = {0.5f, 0.5f};
    Transform& t = transform();
    if (Camera* camera = MappingCamera()) {
        // World height seen at the plane's distance: an orthographic size is half of it, and a
        // perspective view grows with distance.
        const float viewHeight = camera->orthographic
                                     ? 2 * camera->orthographicSize
                                     : 2 * planeDistance * std::tan(camera->fieldOfView * 0.5f * Mathf::Deg2Rad);
        // World units per canvas unit. With scale 2, orthographic size 5 and height 1080 it is 2 *
        // 10 / 1080, so the 540-unit rectangle spans the 10 units in view.
        const float unit = h > 0 ? s * viewHeight / h : s;
        t.SetPosition(camera->transform().position() + camera->transform().forward() * planeDistance);
        t.SetRotation(camera->transform().rotation());
        t.localScale = {unit, unit, unit};
    } else {
        // Without a camera one world unit is one pixel, which is why WorldToScreenPoint can return
        // x and y as they are.
        t.SetPosition({w / 2, h / 2, 0});
        t.SetRotation(Quaternion::identity());
        t.localScale = {s, s, s};
    }
}

Vector2 Canvas::WorldToScreenPoint(Vector3 world) const {
    if (Camera* camera = MappingCamera()) {
        const Vector3 p = camera->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    return {world.x, world.y};
}

std::vector<Graphic*> Canvas::CollectGraphics() {
    std::vector<Graphic*> graphics;
    CollectFrom(gameObject(), graphics);
    // The sorting order is biased to stay positive and leads the key; the walk index follows.
    const std::uint64_t order = DrawOrderBase(sortingOrder);
    // The base leaves its low 40 bits zero, so the OR adds: the first graphic gets base + 16, the
    // second base + 32.
    for (std::size_t i = 0; i < graphics.size(); ++i)
        graphics[i]->m_drawOrderKey = order | ((i + 1) * kDrawOrderStride);
    return graphics;
}

std::vector<Graphic*> Canvas::RaycastGraphics(Vector2 screenPoint) {
    std::vector<Graphic*> graphics = CollectGraphics();
    std::vector<Graphic*> hits;
    // Last drawn is topmost, hence the reverse walk.
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it)
        if ((*it)->Raycast(screenPoint)) hits.push_back(*it);
    return hits;
}

void Canvas::Raycaster::Raycast(Vector2 screenPoint, std::vector<GameObject*>& hits) {
    if (!m_canvas.isActiveAndEnabled()) return;
    for (Graphic* g : m_canvas.RaycastGraphics(screenPoint)) hits.push_back(&g->gameObject());
}

int Canvas::Raycaster::sortOrder() const { return m_canvas.sortingOrder; }

}  // namespace engine
