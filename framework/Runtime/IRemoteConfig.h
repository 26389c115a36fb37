// Read access to fetched remote-configuration values, as handed to an IRemoteConfigConsumer.
#pragma once

#include <string>

namespace Kelvane::Base::Runtime {

class IRemoteConfig {
public:
    virtual ~IRemoteConfig() = default;
    // True and the value when the key holds a value of that type.
    virtual bool TryGetValue(const std::string& strKey, int& value) const = 0;
    virtual bool TryGetValue(const std::string& strKey, bool& value) const = 0;
};

}  // namespace Kelvane::Base::Runtime
