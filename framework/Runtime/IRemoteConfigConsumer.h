// Supplies remote-configuration defaults and receives the fetched configuration.
#pragma once

#include <any>
#include <map>
#include <string>

#include "framework/Runtime/IRemoteConfig.h"

namespace Kelvane::Base::Runtime {

class IRemoteConfigConsumer {
public:
    virtual ~IRemoteConfigConsumer() = default;
    virtual const std::map<std::string, std::any>& Defaults() const = 0;
    virtual void Refresh(const IRemoteConfig& config) = 0;
};

}  // namespace Kelvane::Base::Runtime
