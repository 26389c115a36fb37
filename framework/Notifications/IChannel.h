// A notification channel as the framework registers it with the phone.
#pragma once

#include <cstdint>
#include <string>

namespace Kelvane::Notifications {

enum class Importance : std::int32_t { HIGH = 0, DEFAULT = 1, LOW = 2 };

class IChannel {
public:
    virtual ~IChannel() = default;
    virtual std::string Id() const = 0;
    virtual std::string Name() const = 0;
    virtual std::string Description() const = 0;
    virtual Importance GetImportance() const = 0;
};

}  // namespace Kelvane::Notifications
