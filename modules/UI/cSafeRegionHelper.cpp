/*
 * Update undoes what LateUpdate did in the frame before, so offsets never pile up and other code
 * sees the raw layout in between. LateUpdate saves the raw values, applies the borders and counts
 * itself. The helpers share that static count: the one that brings it to the number of enabled
 * helpers raises FullyAdjusted.
 */
#include "modules/UI/cSafeRegionHelper.h"

#include "framework/Runtime/Main.h"
#include "modules/UI/cUIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/StaticReset.h"

namespace {

const bool g_reset = engine::StaticReset::Register([] { cSafeRegionHelper::ResetStatics(); });

}  // namespace

void cSafeRegionHelper::NoAdjustment() {
    if (!FullyAdjusted.Empty()) FullyAdjusted.Raise();
}

void cSafeRegionHelper::ResetStatics() {
    FullyAdjusted.Clear();
    _enabledHelperCount = 0;
    _lateUpdateCount = 0;
}

void cSafeRegionHelper::Awake() { _frameRect = gameObject().GetComponent<engine::RectTransform>(); }

void cSafeRegionHelper::OnEnable() { ++_enabledHelperCount; }

void cSafeRegionHelper::OnDisable() { --_enabledHelperCount; }

void cSafeRegionHelper::Update() {
    // Every helper clears the shared count, so a frame that ended short of the full number leaves
    // nothing behind.
    _lateUpdateCount = 0;
    if (_adjusted && _frameRect) {
        _frameRect->sizeDelta = _sizeDeltaRaw;
        _frameRect->SetAnchoredPosition(_anchoredPositionRaw);
    }
    _adjusted = false;
}

void cSafeRegionHelper::LateUpdate() {
    const cUIManager* ui = Main::UIManager.get();
    if (ui && _frameRect) {
        const auto borderPart = [&](Edge edge, float banner, float safe) {
            // With a banner of 100 and a notch of 40, a helper respecting only banners gets 140,
            // and 0 once the banner is 0.
            if (!(m_RespectEdges & edge)) return 0.f;
            const float bannerPart = (m_RespectInputs & BANNER_ADS) ? banner : 0.f;
            // A banner at an edge always clears the notch there too.
            const bool withSafe = (m_RespectInputs & SAFE_REGION) || bannerPart > 0;
            return bannerPart + (withSafe ? safe : 0.f);
        };
        const float t = borderPart(TOP, ui->m_UIBorderTop_Banner, ui->m_UIBorderTop_SafeRegion);
        const float b = borderPart(BOTTOM, ui->m_UIBorderBottom_Banner, ui->m_UIBorderBottom_SafeRegion);
        const float l = (m_RespectEdges & LEFT) ? ui->m_UIBorderLeft : 0.f;
        const float r = (m_RespectEdges & RIGHT) ? ui->m_UIBorderRight : 0.f;

        engine::Vector2 size, position;
        switch (m_HelperType) {
            case eHelperType::TOP_AND_BOTTOM:
                // With t = 60 and b = 20 the height shrinks by 80 and the position moves by -20;
                // for a centred pivot the top edge drops 60 and the bottom rises 20.
                size = {0, -(t + b)};
                position = {0, (b - t) / 2};
                break;
            case eHelperType::TOP: position = {0, -t}; break;
            case eHelperType::BOTTOM: position = {0, b}; break;
            default:
                size = {-(l + r), -(t + b)};
                position = {(l - r) / 2, (b - t) / 2};
                break;
        }
        constexpr float kMinSquared = 1e-10f;
        const auto squared = [](engine::Vector2 v) { return v.x * v.x + v.y * v.y; };
        // Offsets shorter than about 0.00001 leave the rectangle untouched, and Update then has
        // nothing to restore.
        if (squared(size) >= kMinSquared || squared(position) >= kMinSquared) {
            _sizeDeltaRaw = _frameRect->sizeDelta;
            _anchoredPositionRaw = _frameRect->anchoredPosition();
            _frameRect->sizeDelta = _sizeDeltaRaw + size;
            _frameRect->SetAnchoredPosition(_anchoredPositionRaw + position);
            _adjusted = true;
        }
    }
    // Counted even without a manager or rectangle, as the event would otherwise not be raised that
    // frame.
    if (++_lateUpdateCount >= _enabledHelperCount) {
        _lateUpdateCount = 0;
        FullyAdjusted.Raise();
    }
}
