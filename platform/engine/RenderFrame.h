// What one frame draws, camera by camera: the description the headless renderer records and the
// desktop renderer draws from, so what is seen can be tested without a GPU. The record walks the
// loaded scenes once: active enabled cameras by depth (each base camera followed by the overlay
// cameras stacked on it), the directional lights, and per camera the visible mesh renderers and
// texts on its culling layers that touch its view, in draw order (opaque queues front to back,
// transparent ones back to front).
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Light.h"
#include "platform/engine/Material.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/TextMesh.h"

namespace engine {

class World;

// A string shared with what it was taken from (an object's name, a text's line), so a draw item
// holds a pointer, not a copy, and stays valid after the source is gone.
class SharedText {
public:
    SharedText() = default;
    explicit SharedText(std::shared_ptr<const std::string> text) : m_text(std::move(text)) {}

    const std::string& str() const;
    // Shares `text`, leaving the count alone when it is already the one held.
    void Assign(const std::shared_ptr<const std::string>& text) {
        if (m_text != text) m_text = text;
    }
    void Assign(std::nullptr_t) { m_text.reset(); }
    operator const std::string&() const { return str(); }
    bool empty() const { return str().empty(); }
    std::size_t size() const { return str().size(); }
    friend bool operator==(const SharedText& a, std::string_view b) { return a.str() == b; }
    friend std::ostream& operator<<(std::ostream& out, const SharedText& t) { return out << t.str(); }

private:
    std::shared_ptr<const std::string> m_text;
};

struct DrawItem {
    SharedText objectName;
    PrimitiveType mesh = PrimitiveType::Cube;
    Matrix4x4 localToWorld;
    // The renderer's material as it is at capture time; shared, so it stays valid after the object goes.
    std::shared_ptr<const Material> material;
    int renderQueue = Material::kGeometryQueue;
    int sortingOrder = 0;
    float distance = 0;  // of the object's origin along the camera's forward axis
    bool castShadows = true;
    int layer = 0;
    // A text item (drawn on a Quad) when not empty.
    SharedText text;
    float characterSize = 0;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    bool bold = false;
    bool transparent() const { return renderQueue > Material::kLastOpaqueQueue; }
};

struct LightItem {
    LightType type = LightType::Directional;
    Vector3 direction{0, 0, 1};  // where the light travels, unit length
    Color color = Color::white();
    float intensity = 1.f;
    bool shadows = false;
};

struct CameraView {
    SharedText cameraName;
    Rect pixelRect;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor;
    float depth = 0;
    // Drawn over the base camera before it, keeping its colour and clearing depth only.
    bool overlay = false;
    Vector3 position;
    Matrix4x4 view;        // world to OpenGL eye space
    Matrix4x4 projection;  // eye to clip space
    std::vector<DrawItem> items;  // in draw order

    // The first item drawn for an object of that name, or null.
    const DrawItem* Find(std::string_view objectName) const;
};

struct RenderFrame {
    int frame = 0;
    int screenWidth = 0, screenHeight = 0;
    Color ambient{0.42f, 0.44f, 0.48f, 1.f};
    std::vector<LightItem> lights;
    std::vector<CameraView> cameras;  // in draw order (depth, overlays after their base)

    // A one-off record; renderers that record every frame keep a FrameRecorder instead.
    static RenderFrame Capture(World& world);
    const CameraView* FindCamera(std::string_view cameraName) const;
};

// Records frames into the same buffers frame after frame, so a steady frame allocates nothing.
class FrameRecorder {
public:
    void Record(World& world, RenderFrame& out);

    // What one walk found to draw, before culling per camera.
    struct Candidate {
        Component* component;
        const Matrix4x4* localToWorld;  // the transform's cached world matrix
        Vector3 centre;
        float radius;
        // Root, then meshes before texts, then the walk's order: how ties in the sort are broken.
        std::uint64_t order;
        int layer;
        int queue;
        int sortingOrder;
        bool text;
    };

private:
    struct SortKey {
        std::uint64_t primary;  // queue, sorting order, depth
        std::uint64_t order;
        std::uint32_t candidate;
        bool operator<(const SortKey& o) const { return primary != o.primary ? primary < o.primary : order < o.order; }
    };

    void Walk(GameObject& object, std::uint32_t root);
    void RecordView(const Camera& camera, bool overlay, CameraView& view);

    std::vector<Candidate> m_candidates;
    std::vector<Camera*> m_cameras;
    std::vector<LightItem>* m_lights = nullptr;
    std::vector<SortKey> m_keys;
    std::uint32_t m_walked = 0;
};

// A bounding sphere radius of the primitive in local space (before scale).
float PrimitiveBoundingRadius(PrimitiveType mesh);

}  // namespace engine
