// Animation curves: keyframes joined by cubic Hermite segments. Before the first key the curve holds
// the first key's value and after the last key the last key's value, and at a key's own time it
// gives that key's value exactly, so a curve that ends at 0 evaluates to exactly 0 from its end on.
#pragma once

#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    // Slopes (value per unit of time) on either side of the key; an infinite slope makes a step.
    float inTangent = 0;
    float outTangent = 0;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are sorted by time.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line between two keys.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Flat at both ends, smooth in between.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    // 0 for a curve without keys.
    float Evaluate(float time) const;

    // Keeps the keys sorted; returns the new key's index.
    int AddKey(Keyframe key);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value}); }
    const std::vector<Keyframe>& keys() const { return m_keys; }
    int length() const { return static_cast<int>(m_keys.size()); }

private:
    std::vector<Keyframe> m_keys;
};

}  // namespace engine
