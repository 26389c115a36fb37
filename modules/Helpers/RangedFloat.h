// A float range, minimum never above maximum, with a random pick and eased picks between the ends.
#pragma once

struct RangedFloat {
    float minValue = 0;
    float maxValue = 0;

    RangedFloat() = default;
    // The smaller argument becomes the minimum.
    RangedFloat(float a, float b);

    // Uniform, both ends included (the engine's shared random source).
    float Random() const;
    // t clamped to 0..1.
    float Lerp(float t) const;
    float LerpUnclamped(float t) const;
    // t clamped to 0..1 and eased by 3t² − 2t³.
    float SmoothStep(float t) const;
};
