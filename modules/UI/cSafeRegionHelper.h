// Keeps a rectangle clear of the display's unsafe edges and of an open banner advert, by the page
// manager's borders: each frame the rectangle gets back its own size and position before the late
// updates, and is shrunk or moved after them. Once every enabled helper has adjusted its rectangle
// in a frame, FullyAdjusted tells the listeners (the clip lines) that the layout is final.
#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class RectTransform;
}

class cSafeRegionHelper : public engine::Component {
public:
    enum class eHelperType : std::int32_t { TOP_AND_BOTTOM = 0, TOP = 1, BOTTOM = 2 };
    enum Edge : std::int32_t { TOP = 1, BOTTOM = 2, LEFT = 4, RIGHT = 8 };
    enum Input : std::int32_t { SAFE_REGION = 1, BANNER_ADS = 2 };

    eHelperType m_HelperType = eHelperType::TOP_AND_BOTTOM;
    std::int32_t m_RespectEdges = TOP | BOTTOM | LEFT | RIGHT;
    std::int32_t m_RespectInputs = SAFE_REGION | BANNER_ADS;

    static inline engine::Event<> FullyAdjusted;

    static bool AnyEnabled() { return _enabledHelperCount > 0; }
    // Raised by the page manager in frames with no enabled helper, so listeners hear every frame.
    static void NoAdjustment();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Gives the rectangle back its own size and position.
    void Update() override;
    void LateUpdate() override;

    static void ResetStatics();

private:
    engine::Ref<engine::RectTransform> _frameRect;
    engine::Vector2 _sizeDeltaRaw;
    engine::Vector2 _anchoredPositionRaw;
    bool _adjusted = false;

    static inline std::int32_t _enabledHelperCount = 0;
    static inline std::int32_t _lateUpdateCount = 0;
};
