// Stand-in: the base of the framework's analytics manager, answering which instance is running (set
// while it exists) and taking the language-change event; it sends nothing.
#pragma once

namespace Kelvane::Analytics {

class AbstractAnalyticsManager {
public:
    virtual ~AbstractAnalyticsManager();
    // The running analytics manager, or null while there is none.
    static AbstractAnalyticsManager* Instance() { return s_instance; }

    // The player picked another language for the game.
    virtual void LogSetLanguageChange() {}

    // Stand-in: the analytics service is switched on.
    bool GameAnalyticsEnabled = false;
    // Stand-in: crash reporting's analytics side is up; set by its start-up component, which runs the
    // hook when the flag was clear.
    bool FirebaseAnalyticsEnabled = false;
    virtual void OnFirebaseAnalyticsEnabled() {}

protected:
    AbstractAnalyticsManager();

private:
    static inline AbstractAnalyticsManager* s_instance = nullptr;
};

}  // namespace Kelvane::Analytics
