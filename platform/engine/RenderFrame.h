// What one frame draws, camera by camera: the description the headless renderer records and the
// desktop renderer draws from, so what is seen can be tested without a GPU. Capture walks the
// loaded scenes: active enabled cameras by depth, the directional lights, and per camera the
// visible mesh renderers and texts on its culling layers that touch its view, in draw order
// (opaque queues front to back, transparent ones back to front).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Light.h"
#include "platform/engine/Material.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/TextMesh.h"

namespace engine {

class World;

struct DrawItem {
    std::string objectName;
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
    std::string text;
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
    std::string cameraName;
    Rect pixelRect;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor;
    float depth = 0;
    Vector3 position;
    Matrix4x4 view;        // world to OpenGL eye space
    Matrix4x4 projection;  // eye to clip space
    std::vector<DrawItem> items;  // in draw order

    // The first item drawn for an object of that name, or null.
    const DrawItem* Find(const std::string& objectName) const;
};

struct RenderFrame {
    int frame = 0;
    int screenWidth = 0, screenHeight = 0;
    Color ambient{0.42f, 0.44f, 0.48f, 1.f};
    std::vector<LightItem> lights;
    std::vector<CameraView> cameras;  // in draw order (depth)

    static RenderFrame Capture(World& world);
    const CameraView* FindCamera(const std::string& cameraName) const;
};

// A bounding sphere radius of the primitive in local space (before scale).
float PrimitiveBoundingRadius(PrimitiveType mesh);

}  // namespace engine
