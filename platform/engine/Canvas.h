// A canvas: the root of a user-interface tree. A screen-space canvas covers the screen, in front of
// its camera (an orthographic one normally) or drawn over everything without one; its rectangle
// is the screen divided by the scale of its CanvasScaler. A world-space canvas sits in the scene
// where its transform puts it. A root canvas registers a raycaster with the event system, which
// finds its graphics under a screen point, topmost first.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {

class Camera;
class Graphic;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas final : public Component {
public:
    Canvas();
    ~Canvas() override;

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // ScreenSpaceCamera: the camera it faces (overlay without one); WorldSpace: the camera that
    // maps it to the screen (the main camera without one).
    Ref<Camera> worldCamera;
    float planeDistance = 100;
    // Canvases with a higher order draw over, and are hit before, lower ones.
    int sortingOrder = 0;

    RectTransform& rectTransform() const;
    bool isRootCanvas() const;
    // Screen pixels per canvas unit (1 for world space).
    float scaleFactor() const;
    // Sizes and places a screen-space root for the current screen; geometry reads call it.
    void Refresh();
    Vector2 WorldToScreenPoint(Vector3 world) const;
    // The camera that maps the canvas to the screen, or null when it is drawn over everything.
    Camera* MappingCamera() const;

    // The active, enabled graphics below this canvas in draw order (later over earlier); each
    // gets its draw-order key.
    std::vector<Graphic*> CollectGraphics();
    // Graphics hit at a screen point, topmost first: raycast targets whose rectangle and masks
    // hold the point, outside canvas groups that let raycasts through.
    std::vector<Graphic*> RaycastGraphics(Vector2 screenPoint);

    // Keys leave this gap between neighbouring graphics, so a renderer can place its own items
    // (mask scissors, particles on the interface's layer) between them without renumbering.
    static constexpr std::uint64_t kDrawOrderStride = 16;
    // The key of the canvas's n-th graphic (from 1) is this plus n strides.
    static std::uint64_t DrawOrderBase(int sortingOrder) {
        return static_cast<std::uint64_t>(static_cast<std::int64_t>(sortingOrder) + 32768) << 40;
    }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    class Raycaster final : public UIRaycaster {
    public:
        explicit Raycaster(Canvas& canvas) : m_canvas(canvas) {}
        void Raycast(Vector2 screenPoint, std::vector<GameObject*>& hits) override;
        int sortOrder() const override;

    private:
        Canvas& m_canvas;
    };
    Raycaster m_raycaster;
    bool m_registered = false;
};

}  // namespace engine
