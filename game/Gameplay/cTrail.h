// A ribbon left behind a moving object: a point is laid whenever the object has moved far enough,
// each point lives a set time, and the mesh is rebuilt every frame as a strip of two vertices a
// point (the point and the point raised along its direction), fading from the newest to the oldest.
#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Mesh.h"

class cTrail : public engine::Component {
public:
    struct sTronTrailSection {
        engine::Vector3 point;
        engine::Vector3 upDir;
        float time = 0;
    };

    float height = 2;
    // Seconds a trail point lives.
    float time = 2;
    // Lay the ribbon flat (along the object's right) instead of standing up.
    bool faceUpwards = false;
    engine::Vector3 faceUpwardsPositionOffset{-0.08f, 0, 0};
    float minDistance = 0.1f;
    engine::Color startColor = engine::Color::white();
    engine::Color endColor{1, 1, 1, 0};
    // Newest first.
    std::deque<sTronTrailSection> sections;

    // Draws the trail through the object's mesh renderer (one is added when there is none).
    void Awake() override;
    void LateUpdate() override;
    void Clear();

    const std::shared_ptr<engine::Mesh>& mesh() const { return m_Mesh; }

private:
    void RebuildMesh(float now);

    std::shared_ptr<engine::Mesh> m_Mesh;
    std::vector<engine::Vector3> m_Vertices;
    std::vector<engine::Color> m_Colours;
    std::vector<engine::Vector2> m_UVs;
    std::vector<int> m_Triangles;
};
