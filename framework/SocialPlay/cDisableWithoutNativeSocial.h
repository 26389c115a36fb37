// Removes a control, when created, that needs platform game services this device does not have:
// a particular service, any of the two the screens know, or one that no build offers here.
#pragma once

#include "platform/engine/Component.h"

namespace Varnel::UI {

class cDisableWithoutNativeSocial : public engine::Component {
public:
    bool m_DisableWithoutAny = false;
    bool m_DisableWithoutGameCenter = false;
    bool m_DisableWithoutGooglePlay = false;
    bool m_DisableWithoutAmazonGames = false;

    void Awake() override;
};

}  // namespace Varnel::UI
