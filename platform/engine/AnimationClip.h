// An animation clip: its length, whether it loops, events that call named methods, and curves
// that pose named properties of its object or of a child reached by a path ("Panel/Title").
// Properties: "position.x|y|z" (a rectangle's anchored position, else the local position),
// "scale.x|y|z", "rotation.x|y|z" (Euler degrees), "color.r|g|b|a" (the graphic's colour),
// "alpha" (the canvas group's, else the graphic's) and "active" (on above 0.5).
#pragma once

#include <string>
#include <vector>

#include "platform/engine/AnimationCurve.h"

namespace engine {

class GameObject;

// At `time` seconds into its clip, the animator calls `functionName` (an engine message, with
// `stringParameter` as its text) on the components of its object.
struct AnimationEvent {
    float time = 0;
    std::string functionName;
    std::string stringParameter;
};

struct ClipCurve {
    std::string path;  // empty: the animated object itself
    std::string property;
    AnimationCurve curve;
};

struct AnimationClip {
    std::string name;
    float length = 1;  // seconds at speed 1
    bool loop = false;
    std::vector<AnimationEvent> events;
    std::vector<ClipCurve> curves;

    // Poses `root` and its children as the curves stand `seconds` into the clip. A curve whose
    // path or property is not found changes nothing.
    void Sample(GameObject& root, float seconds) const;
};

}  // namespace engine
