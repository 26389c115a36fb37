// Stand-in: the cross-promotion asset downloader as far as the promotion panels listen to it: the
// event raised when a download of changed assets starts. Nothing downloads yet, so it is never raised
// outside tests.
#pragma once

#include "platform/engine/Event.h"

namespace Kelvane::CrossPromo {

class cRemoteCrossPromoData {
public:
    static inline engine::Event<> OnStartDownloadingAssets;
};

}  // namespace Kelvane::CrossPromo
