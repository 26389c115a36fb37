// A receiver of the back key: registered with the back-button manager while it is enabled, asked
// newest first, and taking the press by returning true.
#pragma once

namespace Varnel::UI {

class IUIBackButtonListener {
public:
    virtual ~IUIBackButtonListener() = default;
    virtual void RegisterBackButton() = 0;
    virtual void DeregisterBackButton() = 0;
    // True when the press was taken; older listeners are then not asked.
    virtual bool BackButtonPressed() = 0;
};

}  // namespace Varnel::UI
