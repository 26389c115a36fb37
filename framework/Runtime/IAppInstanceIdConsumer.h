// Receives the crash-reporting service's app-instance id once it is known (or that it failed).
#pragma once

#include <string>

namespace Kelvane::Base::Runtime {

class IAppInstanceIdConsumer {
public:
    virtual ~IAppInstanceIdConsumer() = default;
    virtual void Refresh(const std::string& appInstanceId) = 0;
    virtual void RefreshFailed() = 0;
};

}  // namespace Kelvane::Base::Runtime
