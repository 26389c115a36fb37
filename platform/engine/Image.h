// A flat graphic: a rectangle or an ellipse in its colour, drawn whole or filled part way from an
// edge (horizontal, vertical) or round its centre (radial) by a fill amount in 0..1.
#pragma once

#include "platform/engine/Graphic.h"

namespace engine {

enum class ImageShape { Rectangle, Ellipse };
enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Where a fill starts: Horizontal uses Left/Right, Vertical Bottom/Top, Radial360 any of the four
// edges (its middle is the start angle).
enum class FillOrigin { Left, Right, Bottom, Top };

class Image : public Graphic {
public:
    ImageShape shape = ImageShape::Rectangle;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Left;
    bool fillClockwise = true;

    float fillAmount() const { return m_fillAmount; }
    void SetFillAmount(float amount) { m_fillAmount = Mathf::Clamp01(amount); }

    // The drawn part of the rectangle in local units (the whole of it unless filled along an axis).
    Rect filledRect() const;
    // Radial fills: the start angle (degrees, anticlockwise from the +x axis) and the signed sweep
    // (negative clockwise). Zero sweep for other fills.
    float fillStartDegrees() const;
    float fillSweepDegrees() const;

protected:
    void PopulateMesh(UIMesh& mesh) const override;

private:
    float m_fillAmount = 1;
};

}  // namespace engine
