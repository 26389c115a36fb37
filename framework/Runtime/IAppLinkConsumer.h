// Receives the link through which the application was opened (a deferred deep link).
#pragma once

#include <string>

namespace Kelvane::Base::Runtime {

class IAppLinkConsumer {
public:
    virtual ~IAppLinkConsumer() = default;
    virtual void Refresh(const std::string& urlString) = 0;
};

}  // namespace Kelvane::Base::Runtime
