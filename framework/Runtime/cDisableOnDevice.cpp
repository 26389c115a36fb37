/*
 * Switches its own object off on waking, without destroying it, when a flag matches.
 */
#include "framework/Runtime/cDisableOnDevice.h"

#include "platform/engine/GameObject.h"

namespace Varnel::UI {

void cDisableOnDevice::Awake() {
    if (m_DisableOnAndroid || m_DisableOnReviewBuild || m_DisableOnStoreBuild) gameObject().SetActive(false);
}

}  // namespace Varnel::UI
