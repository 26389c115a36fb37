/*
 * Builds keyframe curves and evaluates them. The constructor and AddKey keep the keys in time
 * order, which Evaluate relies on for its binary search of the segment around a time. The
 * factories express their shapes through key tangents alone, so every curve goes through the same
 * Hermite formula.
 */
#include "platform/engine/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

// The stable sort leaves keys of equal time in the order given, and Evaluate depends on that order
// at a jump.
AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : m_keys(std::move(keys)) {
    std::stable_sort(m_keys.begin(), m_keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // Equal times would divide by zero below, so the curve shrinks to one key holding the start
    // value.
    if (timeStart == timeEnd) return AnimationCurve({Keyframe{timeStart, valueStart}});
    const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve({Keyframe{timeStart, valueStart, 0, slope}, Keyframe{timeEnd, valueEnd, slope, 0}});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe{timeStart, valueStart}});
    return AnimationCurve({Keyframe{timeStart, valueStart}, Keyframe{timeEnd, valueEnd}});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return AnimationCurve({Keyframe{timeStart, value}, Keyframe{timeEnd, value}});
}

int AnimationCurve::AddKey(Keyframe key) {
    // Searching for the first later key puts a new key behind those of the same time, as the
    // constructor's sort would.
    auto at =
        std::upper_bound(m_keys.begin(), m_keys.end(), key.time, [](float t, const Keyframe& k) { return t < k.time; });
    const auto index = at - m_keys.begin();
    m_keys.insert(at, key);
    return static_cast<int>(index);
}

float AnimationCurve::Evaluate(float time) const {
    if (m_keys.empty()) return 0;
    if (!(time > m_keys.front().time)) return m_keys.front().value;  // also NaN
    if (time >= m_keys.back().time) return m_keys.back().value;
    const auto next =
        std::upper_bound(m_keys.begin(), m_keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    // The two range checks above leave the time strictly between the first and last key, so next
    // is neither begin nor end and has a predecessor.
    const Keyframe& a = *(next - 1);
    if (time == a.time) return a.value;
    const float span = b.time - a.time;
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    const float s = (time - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Tangents are per unit of time while s runs from 0 to 1, hence the factor span. With flat
    // tangents from 0 to 1, s = 0.25 gives h01 = 0.15625, the slow start of an ease.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace engine
