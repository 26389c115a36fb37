// The stack of back-key listeners: each frame in which the engine's back key went down, the newest
// listener is asked first and the first that takes the press ends the walk. The walk runs over the
// list as it stood when the press came; a listener that left meanwhile is skipped.
#pragma once

#include <vector>

#include "modules/UI/IUIBackButtonListener.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace Varnel::UI {

class cUIBackButtonManager : public engine::Component {
public:
    // Raised once per back press, after the listeners were asked, whether or not one took it.
    static inline engine::Event<> OnBackButtonPressed;

    // A listener registered twice is held twice.
    void RegisterBackButton(IUIBackButtonListener* listener);
    // Removes the first occurrence.
    void DeRegisterBackButton(IUIBackButtonListener* listener);
    // Offers one press to the listeners, newest first, then raises OnBackButtonPressed.
    void HandleBackPress();

    void Awake() override;
    void Update() override;

    std::vector<IUIBackButtonListener*> m_ButtonContainers;
};

}  // namespace Varnel::UI
