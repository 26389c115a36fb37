// A camera: where the scene is seen from and how it maps onto the screen. It looks along its
// object's forward axis (+z), up is the object's up. Screen points are pixels with the origin at
// the bottom left (as touches are); viewport points run 0..1 over the camera's rect. The z of a
// screen or viewport point is the distance in world units in front of the camera.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/engine/Ray.h"
#include "platform/engine/Ref.h"

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };
// What a camera is for: the game's own view, an editor's scene view, or a thumbnail preview.
enum class CameraType { Game, SceneView, Preview };

class Camera : public Component {
public:
    Camera() : Component(RenderRole::Camera) {}

    float fieldOfView = 60.f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    bool orthographic = false;
    float orthographicSize = 5.f;  // half the view's height in world units
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.f};
    // Cameras draw in increasing depth; a later one draws over an earlier one.
    float depth = 0.f;
    // Layers drawn: bit n set draws objects on layer n.
    int cullingMask = ~0;
    // The part of the screen drawn to, in viewport units.
    Rect rect{0, 0, 1, 1};
    // Overlay cameras drawn over this one, in order, right after it and clearing depth only; an
    // active camera stacked on an active one draws there and not on its own.
    std::vector<Ref<Camera>> cameraStack;
    CameraType cameraType = CameraType::Game;
    // Post-processing (colour grading) after this camera draws.
    bool renderPostProcessing = false;

    // The first enabled camera on an active object tagged "MainCamera", or null.
    static Camera* main();
    // Enabled cameras on active objects, by depth then creation.
    static std::vector<Camera*> allCameras();

    Rect pixelRect() const;
    float aspect() const;

    // World to camera space, with the camera space right-handed and looking down -z (OpenGL's eye space).
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }
    // From the near plane through the point (z ignored).
    Ray ViewportPointToRay(Vector3 viewport) const;
    Ray ScreenPointToRay(Vector3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }
};

}  // namespace engine
