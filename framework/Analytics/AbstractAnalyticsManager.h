// Stand-in: the base of the framework's analytics manager, answering only which instance is running
// (set while it exists); it sends nothing.
#pragma once

namespace Kelvane::Analytics {

class AbstractAnalyticsManager {
public:
    virtual ~AbstractAnalyticsManager();
    // The running analytics manager, or null while there is none.
    static AbstractAnalyticsManager* Instance() { return s_instance; }

protected:
    AbstractAnalyticsManager();

private:
    static inline AbstractAnalyticsManager* s_instance = nullptr;
};

}  // namespace Kelvane::Analytics
