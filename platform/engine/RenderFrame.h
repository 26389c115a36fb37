// What one frame draws, camera by camera: the description the headless renderer records and the
// desktop renderer draws from, so what is seen can be tested without a GPU. The record walks the
// loaded scenes once: active enabled cameras by depth (each base camera followed by the overlay
// cameras stacked on it), the directional lights, and per camera the visible mesh renderers and
// texts on its culling layers that touch its view, in draw order (opaque queues front to back,
// transparent ones back to front). Then the root canvases by sorting order, each with its draw list
// in draw-order key order: flat fills, own meshes and textured images (as screen-pixel triangles), the scissor
// rectangles of masks, labels (their laid-out lines), meshes and particle effects on the interface's
// layer. Meshes under a canvas are drawn in its list, not by the cameras.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Label.h"
#include "platform/engine/Light.h"
#include "platform/engine/Material.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/RenderPipeline.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/TextMesh.h"
#include "platform/engine/TextMetrics.h"
#include "platform/engine/Texture.h"
#include "platform/engine/UIMesh.h"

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
    // Drawn in place of `mesh` when set; shared with its renderer, so it is read as it is when drawn.
    std::shared_ptr<const Mesh> dynamicMesh;
    Matrix4x4 localToWorld;
    // The renderer's material as it is at capture time; shared, so it stays valid after the object goes.
    std::shared_ptr<const Material> material;
    int renderQueue = Material::kGeometryQueue;
    int sortingOrder = 0;
    float distance = 0;  // of the object's origin along the camera's forward axis
    bool castShadows = true;
    bool receiveShadows = true;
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

// One full-screen image pass of a camera: the effect, whether it wrote its destination, and through
// which material (null: a plain copy).
struct ImagePass {
    SharedText objectName;
    bool written = false;
    std::shared_ptr<const Material> material;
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
    Matrix4x4 view;               // world to OpenGL eye space
    Matrix4x4 projection;         // eye to clip space
    std::vector<DrawItem> items;  // in draw order
    std::vector<ImagePass> imagePasses;  // in the order they ran, after the camera drew

    // The pipeline's record of the camera (RenderPipeline.h).
    CameraType cameraType = CameraType::Game;
    bool postProcessing = false;
    bool forceNativeRes = false;  // at scale 1 over the whole screen, straight into the output surface
    bool preOpaqueSkybox = false;
    int colourCopyPhase = PassOrder::kAfterSkybox;
    float renderScale = 1;
    RenderTarget target = RenderTarget::OutputSurface;
    bool resolves = false;  // resolves the intermediate target into the output surface after drawing
    SkyboxPlacement skybox = SkyboxPlacement::None;
    std::shared_ptr<const Material> skyboxMaterial;  // what a skybox placement draws
    std::vector<RenderPass> passes;                  // by order value, equal ones in set-up order
    std::vector<const char*> postKeywords;           // the post-processing material's
    std::vector<ShadowCascade> cascades;             // the main light's, nearest first

    // The first pass of that kind, or null.
    const RenderPass* FindPass(RenderPassKind kind) const;

    // The first item drawn for an object of that name, or null.
    const DrawItem* Find(std::string_view objectName) const;
};

enum class CanvasItemKind : std::uint8_t {
    Fill,       // an image or a plain graphic: its triangles
    Mesh,       // a graphic's own mesh: its triangles
    Scissor,    // from here on, clip to `screenRect` (or stop clipping when not `clipped`)
    Label,      // text lines
    LayerMesh,  // a mesh renderer on the interface's layer: `mesh` indexes CanvasView::meshes
    Particles,  // where a particle effect draws: `screenRect` is its origin on the screen
    Texture,    // a raw image: its triangles, textured by `texture`
};

struct CanvasItem {
    CanvasItemKind kind = CanvasItemKind::Fill;
    std::uint64_t drawOrderKey = 0;
    SharedText objectName;
    // In screen pixels, origin bottom-left: the graphic's rectangle, or the scissor's.
    Rect screenRect;
    bool clipped = false;
    // Fill and Mesh: a range of CanvasView::indices, which index CanvasView::vertices.
    std::uint32_t firstIndex = 0, indexCount = 0;
    std::uint32_t mesh = 0;
    // Label: the lines in the label's own units (shared with the layout they came from), its
    // rectangle in those units, screen pixels per unit, and what multiplies the runs' colours
    // (the tint and the canvas groups' alpha).
    std::shared_ptr<const std::vector<TextLine>> lines;
    Rect localRect;
    float pixelsPerUnit = 1;
    Color modulate = Color::white();
    // Texture: the picture (shared with its image) and its change count when the frame was recorded.
    std::shared_ptr<const Texture> texture;
    std::uint64_t textureChanges = 0;
};

struct CanvasView {
    SharedText canvasName;
    int sortingOrder = 0;
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // World to clip space as the canvas is seen (screen pixels for an overlay), for LayerMesh items.
    Matrix4x4 view, projection;
    std::vector<CanvasItem> items;   // in draw-order key order
    std::vector<UIVertex> vertices;  // positions in screen pixels, colours as drawn
    std::vector<std::uint32_t> indices;
    std::vector<DrawItem> meshes;

    // The first item of an object of that name, or null.
    const CanvasItem* Find(std::string_view objectName, CanvasItemKind kind) const;
};

struct RenderFrame {
    int frame = 0;
    int screenWidth = 0, screenHeight = 0;
    Color ambient{0.42f, 0.44f, 0.48f, 1.f};
    std::vector<LightItem> lights;
    std::vector<CameraView> cameras;   // in draw order (depth, overlays after their base)
    std::vector<CanvasView> canvases;  // drawn after every camera, by sorting order

    // A one-off record; renderers that record every frame keep a FrameRecorder instead.
    static RenderFrame Capture(World& world);
    const CameraView* FindCamera(std::string_view cameraName) const;
    const CanvasView* FindCanvas(std::string_view canvasName) const;
};

// Records frames into the same buffers frame after frame, so a steady frame allocates nothing.
class FrameRecorder {
public:
    void Record(World& world, RenderFrame& out);

    RenderCapabilities capabilities;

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

    // What a label was last laid out from, so a steady label is not laid out (or copied) again.
    struct LabelLayout {
        std::string text;
        float fontSize = 0;
        Color color;
        bool richText = true, wrap = true;
        TextAnchor alignment = TextAnchor::UpperLeft;
        Vector2 size;
        const TextMetrics* metrics = nullptr;
        std::shared_ptr<const std::vector<TextLine>> lines;
    };
    // The canvas being walked: its list and where the next item goes.
    struct CanvasWalk {
        Canvas* canvas;
        CanvasView* view;
        std::uint64_t base;
        std::uint64_t graphics;  // graphics so far
        std::uint64_t gapSlot;   // items placed since the last graphic
        std::uint32_t root;
        std::optional<Rect> clip;
    };

    void AddCandidate(Component& c, const Matrix4x4& m, std::uint32_t root);
    void AddLightOrCamera(Component& c);
    void Walk(GameObject& object, std::uint32_t root);
    // `top` is the canvas's own object, whose world roles the scene walk took.
    void WalkCanvas(GameObject& object, CanvasWalk& walk, bool top);
    void RecordView(const Camera& camera, bool overlay, CameraView& view);
    // Gives the camera's full-screen image effects their images, as they would run after it drew.
    void RunImagePasses(const Camera& camera, CameraView& view);
    // The pipeline's decisions for the stack of views [first, end) (RenderPipeline.cpp).
    void SetupStack(std::size_t first, std::size_t end, RenderFrame& out);
    void SetupPasses(const Camera& camera, CameraView& view);
    void SetupCascades(const Camera& camera, CameraView& view);
    void RecordCanvas(Canvas& canvas, std::uint32_t root, CanvasView& view);
    std::uint64_t GapKey(CanvasWalk& walk);
    void AddScissor(CanvasWalk& walk, const std::optional<Rect>& clip, const GameObject& object);
    void AddGraphic(CanvasWalk& walk, Component& c, const Matrix4x4& world);

    std::vector<Candidate> m_candidates;
    std::vector<Camera*> m_cameras;
    std::vector<const Camera*> m_viewCameras;  // the camera of each recorded view
    const Light* m_mainLight = nullptr;        // the first directional light
    Rect m_opaqueScissor;                      // the forward opaque pass's, kept from camera to camera
    std::vector<std::pair<Canvas*, std::uint32_t>> m_canvases;  // root canvases with their scene root
    std::vector<LabelLayout> m_labelLayouts;                    // by label, in record order
    std::size_t m_labelsRecorded = 0;
    UIMesh m_scratch;
    std::vector<LightItem>* m_lights = nullptr;
    std::vector<SortKey> m_keys;
    std::uint32_t m_walked = 0;
};

// A bounding sphere radius of the primitive in local space (before scale).
float PrimitiveBoundingRadius(PrimitiveType mesh);

}  // namespace engine
