#include "framework/CrossPromo/cRemoteCrossPromoData.h"

#include "platform/engine/StaticReset.h"

namespace {
[[maybe_unused]] const bool g_reset = engine::StaticReset::Register(
    [] { Kelvane::CrossPromo::cRemoteCrossPromoData::OnStartDownloadingAssets.Clear(); });
}  // namespace
