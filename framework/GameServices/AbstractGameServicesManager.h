// Stand-in: the base of the platform game-services agent's component, as far as the sign-in
// controls need it: the static event raised when the explicit sign-in hint changes. No agent
// raises it yet.
#pragma once

#include "platform/engine/Event.h"

namespace Kelvane::GameServices {

class AbstractGameServicesManager {
public:
    static inline engine::Event<> ExplicitSignInHintChanged;

    static void ActionExplicitSignInHintChanged() { ExplicitSignInHintChanged.Raise(); }
};

}  // namespace Kelvane::GameServices
