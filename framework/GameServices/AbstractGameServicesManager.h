// Stand-in: the base of the platform game-services agent's component, as far as the sign-in
// controls and analytics need it: the static events raised when the explicit sign-in hint changes
// and at the first successful sign-in ever. No agent raises them yet.
#pragma once

#include "platform/engine/Event.h"

namespace Kelvane::GameServices {

class AbstractGameServicesManager {
public:
    static inline engine::Event<> ExplicitSignInHintChanged;
    static inline engine::Event<> FirstEverAuthenticatedSuccess;

    static void ActionExplicitSignInHintChanged() { ExplicitSignInHintChanged.Raise(); }
};

}  // namespace Kelvane::GameServices
