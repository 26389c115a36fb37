// A component that copies tuning values into its own fields. It registers once with the tuning-values
// manager, which calls UpdateTweakables at once and again every time a new document has been applied.
#pragma once

class ITweakable {
public:
    virtual ~ITweakable() = default;

    // Registers this component with Main::TweakablesManager.
    virtual void RegisterForTweakablesUpdate() = 0;
    // Copies the values this component needs from the manager.
    virtual void UpdateTweakables() = 0;
};
