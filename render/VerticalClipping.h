// A camera's clip lines: the screen heights of the bars at the top and bottom of the interface,
// which the render pipeline turns into a scissor rectangle so that nothing draws behind the bars.
// Each edge holds at most one bar; the latest registration of an edge wins.
#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class RectTransform;
}

class VerticalClipping {
public:
    // `height` in screen pixels; `clipTop` picks the edge.
    void Register(engine::RectTransform* rect, float height, bool clipTop);
    // Clears every edge that holds `rect`.
    void Unregister(const engine::RectTransform* rect);
    // The scissor between the lines at `renderScale`, in render-target pixels from the bottom left:
    // an edge without a bar clips at the screen's edge.
    void GetScissorRect(float renderScale, engine::Rect& r) const;

    // A bar is registered (and still exists).
    bool m_Any = false;
    engine::Ref<engine::RectTransform> m_TopTransform;
    engine::Ref<engine::RectTransform> m_BottomTransform;
    float m_TopHeight = 0;
    float m_BottomHeight = 0;

private:
    void UpdateAny();
};
