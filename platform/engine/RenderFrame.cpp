/*
 * Turns the live world into a RenderFrame: culled and sorted draw items per camera, items and
 * screen-space triangles per canvas, and a list of lights. Record walks the scenes to collect
 * candidates, lights, cameras and canvases, then records the canvases, whose subtrees can add to
 * the same lists, and finally records the cameras from the finished lists. Candidates hold
 * pointers to components and world matrices, so these must stay in place until the last
 * RecordView. Output slots, scratch buffers and label layouts are reused from one Record to the
 * next, so stale values have to be overwritten or cleared.
 */
#include "platform/engine/RenderFrame.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

#include "platform/engine/Application.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/ImageEffect.h"
#include "platform/engine/RawImage.h"
#include "platform/engine/RectMask.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/TextMetrics.h"
#include "platform/engine/World.h"

namespace engine {

namespace {

// Takes the longest of the three transformed axes, so that a radius scaled by it does not shrink
// below the object under uneven scaling: scales 1, 3 and 2 give 3.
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
            // Adds or subtracts row i and row 3, which expresses -w <= x, y or z <= w as plane
            // equations. Planes 0 and 1 bound x, 2 and 3 bound y, 4 and 5 bound z.
            for (int col = 0; col < 4; ++col) plane[col] = vp(3, col) + (sign ? -vp(i, col) : vp(i, col));
            // Dividing by the normal's length makes the plane equation yield a true distance,
            // which SphereTouchesFrustum compares with a radius. A zero normal is left undivided.
            const float len = std::sqrt(plane[0] * plane[0] + plane[1] * plane[1] + plane[2] * plane[2]);
            if (len > 0)
                for (float& v : plane) v /= len;
        }
    return planes;
}

// Rejects a sphere that lies wholly behind one plane. A sphere near a corner can pass while still
// outside the frustum, so the test may keep too much but does not drop a visible sphere.
bool SphereTouchesFrustum(const std::array<std::array<float, 4>, 6>& planes, Vector3 c, float r) {
    for (const auto& p : planes)
        if (p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3] < -r) return false;
    return true;
}

// A float's bits turned so that unsigned order is the float's order (-0 counts as 0).
std::uint32_t OrderedBits(float value) {
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(value + 0.f);
    // Negative values are inverted so that a larger magnitude sorts lower; the others get the top
    // bit, which puts them above. 1.0 (0x3F800000) becomes 0xBF800000 and -1.0 (0xBF800000)
    // becomes 0x407FFFFF.
    return (bits & 0x80000000u) ? ~bits : bits | 0x80000000u;
}

// Queue, then sorting order, then distance (nearest first when opaque, farthest first when
// transparent) in one integer. Queues fit in 14 bits and sorting orders are clamped to 18.
std::uint64_t DrawKey(int queue, int sortingOrder, float distance, bool transparent) {
    const auto q = static_cast<std::uint64_t>(std::clamp(queue, 0, (1 << 14) - 1));
    // Shifts the signed range -131072..131071 to 0..262143, so negative orders compare below
    // positive ones as unsigned bits. Sorting order 0 is stored as 131072.
    const auto order = static_cast<std::uint64_t>(std::clamp(sortingOrder, -(1 << 17), (1 << 17) - 1) + (1 << 17));
    const std::uint32_t d = OrderedBits(distance);
    // The queue fills bits 50 to 63, the order bits 32 to 49 and the distance the low 32. The
    // fields cannot overlap because both upper values were clamped. Inverting the distance bits
    // makes farther transparent items sort first.
    return q << 50 | order << 32 | (transparent ? ~d : d);
}

// An overlay canvas's world is the screen in pixels; meshes on it sit within this depth of it.
constexpr float kOverlayDepth = 10000;

// Rectangles that do not overlap give zero width or height rather than a negative size: x ranges
// 0..10 and 20..30 yield x 20 with width 0.
Rect Intersect(Rect a, Rect b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// The screen-pixel bounds of a rectangle in an object's local units.
Rect ScreenBounds(const Canvas& canvas, const Matrix4x4& world, Rect local) {
    const std::array<Vector2, 4> corners = {
        canvas.WorldToScreenPoint(world.MultiplyPoint({local.x, local.y, 0})),
        canvas.WorldToScreenPoint(world.MultiplyPoint({local.x, local.yMax(), 0})),
        canvas.WorldToScreenPoint(world.MultiplyPoint({local.xMax(), local.yMax(), 0})),
        canvas.WorldToScreenPoint(world.MultiplyPoint({local.xMax(), local.y, 0}))};
    return Rect::Bounds(corners);
}

}  // namespace

// Returns a reference even when no text is held, so the fallback must be a static that outlives
// the call.
const std::string& SharedText::str() const {
    static const std::string empty;
    return m_text ? *m_text : empty;
}

// Radius of the sphere around the unscaled primitive, measured from its centre to its farthest
// point. A cube's is half of sqrt(3), and a plane reaching 5 units each way gives sqrt(50). The
// caller applies the object's scale.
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

const RenderPass* CameraView::FindPass(RenderPassKind kind) const {
    for (const RenderPass& pass : passes)
        if (pass.kind == kind) return &pass;
    return nullptr;
}

// Returns the first match in draw order, or null. The pointer refers into the view's own items and
// stops being valid when that vector is resized or the view goes away.
const DrawItem* CameraView::Find(std::string_view objectName) const {
    for (const DrawItem& item : items)
        if (item.objectName == objectName) return &item;
    return nullptr;
}

const CanvasItem* CanvasView::Find(std::string_view objectName, CanvasItemKind kind) const {
    for (const CanvasItem& item : items)
        if (item.kind == kind && item.objectName == objectName) return &item;
    return nullptr;
}

const CanvasView* RenderFrame::FindCanvas(std::string_view canvasName) const {
    for (const CanvasView& view : canvases)
        if (view.canvasName == canvasName) return &view;
    return nullptr;
}

const CameraView* RenderFrame::FindCamera(std::string_view cameraName) const {
    for (const CameraView& view : cameras)
        if (view.cameraName == cameraName) return &view;
    return nullptr;
}

// Uses a temporary recorder, so nothing carries over between calls and each label recorded is laid
// out anew. Keeping a FrameRecorder and calling Record reuses both buffers and layouts.
RenderFrame RenderFrame::Capture(World& world) {
    RenderFrame frame;
    FrameRecorder().Record(world, frame);
    return frame;
}

// Adds a mesh or text with a world-space bounding sphere for culling. The matrix is kept by
// address, so the caller must pass one that lives until the cameras are recorded, not a temporary.
void FrameRecorder::AddCandidate(Component& c, const Matrix4x4& m, std::uint32_t root) {
    if (c.renderRole() == Component::RenderRole::Mesh) {
        auto* renderer = static_cast<MeshRenderer*>(&c);
        const Mesh* dynamic = renderer->dynamicMesh.get();
        const float radius = (dynamic ? dynamic->boundsRadius() : PrimitiveBoundingRadius(renderer->mesh)) * MaxAxisScale(m);
        const Vector3 centre = dynamic ? m.MultiplyPoint(dynamic->boundsCentre()) : m.GetPosition();
        // The tie-break order packs the root number above the walk count. For root 3 a mesh has 6
        // in the upper 32 bits and a text has 7, so within one root meshes come before texts, and
        // each kind keeps its walk order.
        m_candidates.push_back({&c, &m, centre, radius, std::uint64_t{root} << 33 | m_walked++,
                                c.gameObject().layer(), renderer->sharedMaterial()->renderQueue(),
                                renderer->sortingOrder, false});
        return;
    }
    auto* text = static_cast<TextMesh*>(&c);
    // Wide enough for the line whatever the font: a character is at most about as wide as tall.
    const float radius = text->characterSize * static_cast<float>(text->text.size() + 1) * MaxAxisScale(m);
    m_candidates.push_back({&c, &m, m.GetPosition(), radius, (std::uint64_t{root} << 1 | 1) << 32 | m_walked++,
                            c.gameObject().layer(), text->material()->renderQueue(), 0, true});
}

// Called from both walks while m_lights points at the output frame's list. The first live
// directional light met becomes the main light, so walk order decides among several.
void FrameRecorder::AddLightOrCamera(Component& c) {
    if (!c.enabled() || c.destroyRequested()) return;
    if (c.renderRole() == Component::RenderRole::Camera) {
        m_cameras.push_back(static_cast<Camera*>(&c));
        return;
    }
    auto* light = static_cast<Light*>(&c);
    if (!m_mainLight && light->type == LightType::Directional) m_mainLight = light;
    m_lights->push_back({light->type, light->transform().forward(), light->color, light->intensity, light->shadows});
}

void FrameRecorder::Walk(GameObject& object, std::uint32_t root) {
    if (!object.activeSelf()) return;
    Transform& transform = object.transform();
    // Built only where something here draws or a child needs it as its parent's.
    const Matrix4x4* world = transform.children().empty() ? nullptr : &transform.UpdateWorldMatrix();
    // A childless object gets its matrix on the first mesh or text that needs it, and none at all
    // if it has neither. With children it was built above, before the recursion, so a parent's
    // matrix is updated ahead of its children's.
    const auto worldMatrix = [&]() -> const Matrix4x4& {
        if (!world) world = &transform.UpdateWorldMatrix();
        return *world;
    };
    bool canvas = false;
    const int drawn = object.drawnComponentCount();
    for (std::size_t i = 0; drawn > 0 && i < object.components().size(); ++i) {
        Component* c = object.components()[i].get();
        switch (c->renderRole()) {
            case Component::RenderRole::Mesh:
                if (c->enabled() && !c->destroyRequested()) AddCandidate(*c, worldMatrix(), root);
                break;
            case Component::RenderRole::Text: {
                auto* text = static_cast<TextMesh*>(c);
                if (text->enabled() && !text->destroyRequested() && !text->text.empty())
                    AddCandidate(*c, worldMatrix(), root);
                break;
            }
            case Component::RenderRole::Light:
            case Component::RenderRole::Camera: AddLightOrCamera(*c); break;
            case Component::RenderRole::Canvas:
                // One live canvas per object is enough to claim the subtree; further ones on the
                // same object are ignored. The loop still goes on, so the object's own meshes,
                // texts, lights and cameras are collected here.
                if (!canvas && c->enabled() && !c->destroyRequested()) {
                    canvas = true;
                    m_canvases.emplace_back(static_cast<Canvas*>(c), root);
                }
                break;
            default: break;  // the interface's roles count inside a canvas only
        }
    }
    if (canvas) return;  // its subtree is walked with the canvas
    for (Transform* child : transform.children())
        if (child->gameObject().activeSelf()) Walk(child->gameObject(), root);
}

// Gives a key to something drawn between two graphics: after the second graphic the first gap item
// gets base + 2 * stride + 1. The slot stops at stride - 1, so a long run shares the last key
// instead of reaching the next graphic's.
std::uint64_t FrameRecorder::GapKey(CanvasWalk& walk) {
    walk.gapSlot = std::min<std::uint64_t>(walk.gapSlot + 1, Canvas::kDrawOrderStride - 1);
    return walk.base + walk.graphics * Canvas::kDrawOrderStride + walk.gapSlot;
}

// Records a change of the clip rectangle that applies to the items after it. An empty clip means
// clipping ends, marked by clipped being false with a zero rectangle.
void FrameRecorder::AddScissor(CanvasWalk& walk, const std::optional<Rect>& clip, const GameObject& object) {
    CanvasItem& item = walk.view->items.emplace_back();
    item.kind = CanvasItemKind::Scissor;
    item.drawOrderKey = GapKey(walk);
    item.objectName.Assign(object.sharedName());
    item.clipped = clip.has_value();
    item.screenRect = clip.value_or(Rect{});
}

void FrameRecorder::AddGraphic(CanvasWalk& walk, Component& c, const Matrix4x4& world) {
    const bool textured = c.renderRole() == Component::RenderRole::Texture;
    // Returns before the graphic is counted, so an image without a texture uses up no draw-order
    // number.
    if (textured && !static_cast<const RawImage&>(c).texture) return;  // nothing to show
    const auto& graphic = static_cast<const Graphic&>(c);
    CanvasView& view = *walk.view;
    const Rect local = graphic.rectTransform().rect();
    // Counting first puts the first graphic at base + stride, which leaves the slots below it for
    // gap items that come earlier, such as a mask's scissor. Resetting gapSlot starts a new gap
    // after this graphic.
    ++walk.graphics;
    walk.gapSlot = 0;
    CanvasItem& item = view.items.emplace_back();
    item.drawOrderKey = walk.base + walk.graphics * Canvas::kDrawOrderStride;
    item.objectName.Assign(graphic.gameObject().sharedName());
    item.screenRect = ScreenBounds(*walk.canvas, world, local);
    item.clipped = walk.clip.has_value();

    if (c.renderRole() == Component::RenderRole::Label) {
        const auto& label = static_cast<const Label&>(graphic);
        item.kind = CanvasItemKind::Label;
        // Layouts are matched by the label's position in the recording order, not by its identity.
        // When a label appears or vanishes, later labels meet another one's entry, and the
        // comparison below decides whether it still fits.
        if (m_labelsRecorded == m_labelLayouts.size()) m_labelLayouts.emplace_back();
        LabelLayout& cache = m_labelLayouts[m_labelsRecorded++];
        const TextMetrics* metrics = &TextMetrics::Current();
        const Vector2 size{local.width, local.height};
        // Whatever Layout depends on has to be compared here and stored below; an input left out
        // would keep showing old lines after it changed.
        if (!cache.lines || cache.text != label.text() || cache.fontSize != label.fontSize() ||
            !(cache.color == label.color) || cache.richText != label.richText() || cache.wrap != label.wrap ||
            cache.alignment != label.alignment || !(cache.size == size) || cache.metrics != metrics) {
            cache.text = label.text();
            cache.fontSize = label.fontSize();
            cache.color = label.color;
            cache.richText = label.richText();
            cache.wrap = label.wrap;
            cache.alignment = label.alignment;
            cache.size = size;
            cache.metrics = metrics;
            // Makes a new shared vector instead of editing the old one, because canvas items
            // recorded earlier may still hold the previous lines.
            cache.lines = std::make_shared<const std::vector<TextLine>>(label.Layout());
        }
        item.lines = cache.lines;
        item.localRect = local;
        // Pixels covered per local unit: a label 200 units wide that spans 300 pixels gives 1.5. A
        // zero width falls back to the height and an empty rectangle to 1, which avoids dividing
        // by zero.
        item.pixelsPerUnit = local.width > 0    ? item.screenRect.width / local.width
                             : local.height > 0 ? item.screenRect.height / local.height
                                                : 1.f;
        const Color tint = label.tint();
        // Group alpha goes into the modulate colour and is not part of the layout comparison, so
        // fading a group does not by itself cause labels to be laid out again.
        item.modulate = {tint.r, tint.g, tint.b, tint.a * CanvasGroup::AlphaOf(label.gameObject())};
        return;
    }

    const bool own = c.renderRole() == Component::RenderRole::OwnMesh;
    item.kind = own ? CanvasItemKind::Mesh : textured ? CanvasItemKind::Texture : CanvasItemKind::Fill;
    if (textured) {
        item.texture = static_cast<const RawImage&>(c).texture;
        // Records the change count along with the texture, so that a reader of the frame can tell
        // changed contents from the same texture object.
        item.textureChanges = item.texture->changeCount();
    }
    graphic.BuildMesh(m_scratch);
    // An own mesh keeps its vertex colours, times the graphic's; a fill's already are.
    const Color multiply = own ? graphic.drawColor() : Color::white();
    // The graphics of a canvas share one vertex array, so this mesh's indices must be offset by
    // the vertices already there.
    const auto first = static_cast<std::uint32_t>(view.vertices.size());
    for (const UIVertex& v : m_scratch.vertices) {
        // Vertices are projected to screen pixels now, so the stored triangles need no object
        // matrix later.
        const Vector2 p = walk.canvas->WorldToScreenPoint(world.MultiplyPoint(v.position));
        view.vertices.push_back(
            {{p.x, p.y, 0},
             {v.color.r * multiply.r, v.color.g * multiply.g, v.color.b * multiply.b, v.color.a * multiply.a},
             v.uv0,
             v.uv1});
    }
    item.firstIndex = static_cast<std::uint32_t>(view.indices.size());
    const auto count = static_cast<std::uint32_t>(m_scratch.vertices.size());
    // Whole triangles whose corners all exist; a mesh given bad indices loses those triangles only.
    for (std::size_t t = 0; t + 2 < m_scratch.indices.size(); t += 3) {
        const std::uint32_t a = m_scratch.indices[t], b = m_scratch.indices[t + 1], d = m_scratch.indices[t + 2];
        // Checks the mesh's own indices before the offset is added; a bad one could otherwise land
        // on another graphic's vertices. With first = 4, triangle 0, 1, 2 is stored as 4, 5, 6.
        if (a >= count || b >= count || d >= count) continue;
        view.indices.insert(view.indices.end(), {first + a, first + b, first + d});
    }
    // Counts what was really appended, since skipped triangles make it smaller than the scratch
    // mesh's index count.
    item.indexCount = static_cast<std::uint32_t>(view.indices.size()) - item.firstIndex;
}

// Walks depth first, an object's own graphics before its children's, so the rising keys draw
// children over their parent. Top marks the canvas's own object, whose meshes, texts, lights and
// cameras Walk has already collected.
void FrameRecorder::WalkCanvas(GameObject& object, CanvasWalk& walk, bool top) {
    if (!object.activeSelf()) return;
    Transform& transform = object.transform();
    // Layout must come before the world matrix, which is built from the local position it writes.
    // Parents are visited first, so one Apply per rectangle is enough. The canvas's own object is
    // skipped, as RecordCanvas has refreshed it.
    if (!top)
        if (const auto* rect = object.GetComponent<RectTransform>()) rect->ApplyLayout();
    const Matrix4x4& world = transform.UpdateWorldMatrix();
    // The clip in force on entry is kept to be restored after the subtree, so a mask affects its
    // own object and descendants but not later siblings.
    const std::optional<Rect> outer = walk.clip;
    const int drawn = object.drawnComponentCount();
    // A mask clips its own object's graphics too, so its scissor goes first.
    for (std::size_t i = 0; drawn > 0 && i < object.components().size(); ++i) {
        auto* mask = object.components()[i].get();
        if (mask->renderRole() != Component::RenderRole::Mask || !mask->enabled() || mask->destroyRequested()) continue;
        const Rect m = ScreenBounds(*walk.canvas, world, static_cast<RectMask*>(mask)->rectTransform().rect());
        // Nested masks narrow the clip to their common area; two disjoint masks leave an area of
        // zero size, which still counts as clipping.
        walk.clip = walk.clip ? Intersect(*walk.clip, m) : m;
    }
    // A mask that leaves the clip as it was produces no scissor item, here or on the way out.
    if (walk.clip != outer) AddScissor(walk, walk.clip, object);
    for (std::size_t i = 0; drawn > 0 && i < object.components().size(); ++i) {
        Component* c = object.components()[i].get();
        const bool live = c->enabled() && !c->destroyRequested();
        switch (c->renderRole()) {
            case Component::RenderRole::Graphic:
            case Component::RenderRole::OwnMesh:
            case Component::RenderRole::Label:
            case Component::RenderRole::Texture:
                if (live) AddGraphic(walk, *c, world);
                break;
            case Component::RenderRole::Mesh: {
                // The canvas object's own mesh is already a world candidate from Walk, so adding
                // it here would draw it twice.
                if (top || !live) break;
                auto* renderer = static_cast<MeshRenderer*>(c);
                CanvasItem& item = walk.view->items.emplace_back();
                item.kind = CanvasItemKind::LayerMesh;
                item.drawOrderKey = GapKey(walk);
                item.objectName.Assign(object.sharedName());
                item.clipped = walk.clip.has_value();
                // The index is taken before the mesh is appended, so it names the entry created on
                // the next line.
                item.mesh = static_cast<std::uint32_t>(walk.view->meshes.size());
                DrawItem& mesh = walk.view->meshes.emplace_back();
                mesh.objectName.Assign(object.sharedName());
                mesh.mesh = renderer->mesh;
                mesh.dynamicMesh = renderer->dynamicMesh;
                mesh.localToWorld = world;
                mesh.material = renderer->sharedMaterial();
                mesh.renderQueue = renderer->sharedMaterial()->renderQueue();
                mesh.sortingOrder = renderer->sortingOrder;
                // A mesh placed between interface graphics is recorded as casting no shadow,
                // whatever its renderer says.
                mesh.castShadows = false;
                mesh.layer = object.layer();
                break;
            }
            case Component::RenderRole::Particles: {
                if (!live) break;
                CanvasItem& item = walk.view->items.emplace_back();
                item.kind = CanvasItemKind::Particles;
                item.drawOrderKey = GapKey(walk);
                item.objectName.Assign(object.sharedName());
                item.clipped = walk.clip.has_value();
                const Vector2 p = walk.canvas->WorldToScreenPoint(world.GetPosition());
                // A particle item carries just the object's screen position, as a rectangle of
                // zero size.
                item.screenRect = {p.x, p.y, 0, 0};
                break;
            }
            case Component::RenderRole::Text: {
                auto* text = static_cast<TextMesh*>(c);
                // A text mesh below a canvas is drawn by the cameras, not in the canvas's item
                // list. It keeps the root number of the canvas's tree, so ties sort as if Walk had
                // found it.
                if (!top && live && !text->text.empty()) AddCandidate(*c, world, walk.root);
                break;
            }
            case Component::RenderRole::Light:
            case Component::RenderRole::Camera:
                if (!top) AddLightOrCamera(*c);
                break;
            default: break;  // nested canvases draw as part of this one; masks are done
        }
    }
    for (Transform* child : transform.children()) WalkCanvas(child->gameObject(), walk, false);
    // This repeats the test made before the graphics. Children have restored their own changes by
    // now, so it is true exactly when this object's masks changed the clip.
    if (walk.clip != outer) {
        walk.clip = outer;
        AddScissor(walk, outer, object);
    }
}

void FrameRecorder::RecordCanvas(Canvas& canvas, std::uint32_t root, CanvasView& view) {
    // The refresh must precede everything read below, since the layout of the whole subtree starts
    // from the canvas's rectangle.
    canvas.Refresh();
    view.canvasName.Assign(canvas.gameObject().sharedName());
    view.sortingOrder = canvas.sortingOrder;
    view.renderMode = canvas.renderMode;
    if (const Camera* camera = canvas.MappingCamera()) {
        view.view = camera->worldToCameraMatrix();
        view.projection = camera->projectionMatrix();
    } else {
        view.view = Matrix4x4::identity();
        // Without a mapping camera one world unit is one pixel, with the origin at the bottom left
        // of the screen.
        view.projection = Matrix4x4::Ortho(0, static_cast<float>(Screen::width()), 0,
                                           static_cast<float>(Screen::height()), -kOverlayDepth, kOverlayDepth);
    }
    // Clearing drops last frame's contents but keeps the vectors' capacity for this one.
    view.items.clear();
    view.vertices.clear();
    view.indices.clear();
    view.meshes.clear();
    CanvasWalk walk{&canvas, &view, Canvas::DrawOrderBase(canvas.sortingOrder), 0, 0, root, std::nullopt};
    WalkCanvas(canvas.gameObject(), walk, true);
}

// Calls the camera's enabled image effects in component order and notes what each asked for. Every
// effect gets a fresh source and destination, so one effect's output is not passed to the next;
// only the written flag and the material are kept.
void FrameRecorder::RunImagePasses(const Camera& camera, CameraView& view) {
    view.imagePasses.clear();
    const Rect pixels = camera.pixelRect();
    // The cast drops fractions, so a width of 639.9 pixels becomes 639.
    const int width = static_cast<int>(pixels.width), height = static_cast<int>(pixels.height);
    for (const auto& component : camera.gameObject().components()) {
        if (!component->enabled() || component->destroyRequested()) continue;
        auto* effect = dynamic_cast<ImageEffect*>(component.get());
        if (!effect) continue;
        const RenderImage source(width, height);
        RenderImage destination(width, height);
        World::Guard(component.get(), [&] { effect->OnRenderImage(source, destination); });
        ImagePass& pass = view.imagePasses.emplace_back();
        pass.objectName.Assign(camera.gameObject().sharedName());
        pass.written = destination.written();
        pass.material = destination.material();
    }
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
    // Multiplying projection by view gives planes in world space, the space of the candidates'
    // centres.
    const auto planes = FrustumPlanes(view.projection * view.view);
    const Vector3 forward = camera.transform().forward();

    RunImagePasses(camera, view);

    m_keys.clear();
    for (std::uint32_t i = 0; i < m_candidates.size(); ++i) {
        const Candidate& c = m_candidates[i];
        // The range test comes first because shifting by a negative or too large layer is
        // undefined. Layer 5 is then visible if bit value 32 is set in the mask.
        if (c.layer < 0 || c.layer > 31 || !(camera.cullingMask & (1 << c.layer))) continue;
        if (!SphereTouchesFrustum(planes, c.centre, c.radius)) continue;
        // Depth is measured along the camera's forward axis, not as a straight-line distance, so
        // objects on a plane parallel to the view tie and fall back to walk order.
        const float distance = Vector3::Dot(c.centre - view.position, forward);
        m_keys.push_back(
            {DrawKey(c.queue, c.sortingOrder, distance, c.queue > Material::kLastOpaqueQueue), c.order, i});
    }
    std::sort(m_keys.begin(), m_keys.end());

    // Resizing without clearing lets slots keep their strings and pointers. An item may therefore
    // still hold another object's data, and both branches below must set every field that differs
    // between meshes and texts.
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
            // Comparing first avoids rewriting the pointer when the slot shows the same mesh as in
            // the last frame, which is common while the order is stable.
            if (item.dynamicMesh != renderer->dynamicMesh) item.dynamicMesh = renderer->dynamicMesh;
            if (item.material != renderer->sharedMaterial()) item.material = renderer->sharedMaterial();
            item.sortingOrder = renderer->sortingOrder;
            item.castShadows = renderer->castShadows;
            item.receiveShadows = renderer->receiveShadows;
            item.text.Assign(nullptr);
            item.characterSize = 0;
            item.anchor = TextAnchor::MiddleCenter;
            item.bold = false;
        } else {
            auto* text = static_cast<TextMesh*>(c.component);
            item.mesh = PrimitiveType::Quad;
            // Releases a mesh left in the slot by an earlier object, which would otherwise stay
            // attached to this text.
            item.dynamicMesh.reset();
            if (item.material != text->material()) item.material = text->material();
            item.sortingOrder = 0;
            item.castShadows = false;
            item.receiveShadows = false;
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

// Refills the frame in a fixed order: walk, canvases, then cameras. Passing the same frame again
// lets its views and buffers be reused.
void FrameRecorder::Record(World& world, RenderFrame& out) {
    out.frame = world.time().frameCount;
    out.screenWidth = Screen::width();
    out.screenHeight = Screen::height();
    out.lights.clear();
    m_lights = &out.lights;
    m_mainLight = nullptr;
    m_candidates.clear();
    m_cameras.clear();
    m_canvases.clear();
    // Restarts the position in the label cache without emptying it, so this frame's labels are
    // compared with the last one's.
    m_labelsRecorded = 0;
    m_walked = 0;
    std::uint32_t root = 0;
    // Root numbers run on across scenes and count inactive roots too, so objects from an earlier
    // scene win ties against those from a later one.
    for (const auto& scene : world.scenes())
        for (GameObject* object : scene->GetRootGameObjects()) Walk(*object, root++);
    // Before the cameras: a canvas's subtree may hold texts, lights or cameras of the world.
    // Canvases by sorting order, equal orders in walk order, so each keeps its buffers frame to frame.
    for (std::size_t i = 1; i < m_canvases.size(); ++i)
        for (std::size_t j = i; j > 0 && m_canvases[j].first->sortingOrder < m_canvases[j - 1].first->sortingOrder; --j)
            std::swap(m_canvases[j], m_canvases[j - 1]);
    if (out.canvases.size() < m_canvases.size()) out.canvases.resize(m_canvases.size());
    for (std::size_t i = 0; i < m_canvases.size(); ++i)
        RecordCanvas(*m_canvases[i].first, m_canvases[i].second, out.canvases[i]);
    // Cuts surplus views after recording rather than clearing beforehand, so the views that remain
    // keep their buffers.
    out.canvases.resize(m_canvases.size());
    // The canvas walks were the last place that can add lights, so the pointer into the output is
    // dropped here.
    m_lights = nullptr;
    // By depth, equal depths in walk order; an insertion sort, as there are few cameras and it
    // needs no buffer (a stable sort would take one every frame).
    for (std::size_t i = 1; i < m_cameras.size(); ++i)
        for (std::size_t j = i; j > 0 && m_cameras[j]->depth < m_cameras[j - 1]->depth; --j)
            std::swap(m_cameras[j], m_cameras[j - 1]);

    // Base cameras by depth, each followed by the active cameras stacked on it.
    const auto active = [this](const Camera* camera) {
        // The list holds only live cameras met on the walks, so being in it is what counts as
        // active.
        return std::find(m_cameras.begin(), m_cameras.end(), camera) != m_cameras.end();
    };
    const auto stackedOnAnother = [this, &active](const Camera* camera) {
        if (!active(camera)) return false;
        // A camera that lists itself in its own stack does not count as stacked, so it is still
        // recorded as a base.
        for (const Camera* base : m_cameras)
            for (const Ref<Camera>& stacked : base->cameraStack)
                if (stacked.get() == camera && base != camera) return true;
        return false;
    };
    std::size_t count = 0;
    m_viewCameras.clear();
    const auto record = [&](const Camera& camera, bool overlay) {
        // Adding a view can move the others in memory, so views are addressed by index here and
        // SetupStack is given indices too.
        if (count == out.cameras.size()) out.cameras.emplace_back();
        // Kept in step with the output: entry i is the camera behind out.cameras[i].
        m_viewCameras.push_back(&camera);
        RecordView(camera, overlay, out.cameras[count++]);
    };
    for (Camera* camera : m_cameras) {
        if (stackedOnAnother(camera)) continue;
        const std::size_t first = count;
        record(*camera, false);
        for (const Ref<Camera>& stacked : camera->cameraStack)
            if (Camera* overlay = stacked.get(); overlay && overlay != camera && active(overlay)) record(*overlay, true);
        // Runs once the base and its overlays are all recorded; they occupy the views from first
        // up to, but not including, count.
        SetupStack(first, count, out);
    }
    // Drops views left from an earlier frame that had more cameras.
    out.cameras.resize(count);
    m_mainLight = nullptr;
}

}  // namespace engine
