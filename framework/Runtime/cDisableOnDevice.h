// Removes a control, when created, that has no place on this platform or in this kind of build.
// This is an Android build, and every build here counts as both a review and a store build, so each
// of those three flags removes the control; the iOS and editor flags never apply.
#pragma once

#include "platform/engine/Component.h"

namespace Varnel::UI {

class cDisableOnDevice : public engine::Component {
public:
    bool m_DisableOnAndroid = false;
    bool m_DisableOniOS = false;
    bool m_DisableInEditor = false;
    bool m_DisableOnReviewBuild = false;
    bool m_DisableOnStoreBuild = false;

    void Awake() override;
};

}  // namespace Varnel::UI
