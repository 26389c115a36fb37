// Keeps the server time taken from the "Date" header of the framework's web responses, so that a
// later reading is the server time plus the real time that has passed since.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Kelvane::Base::Runtime {

class OnlineTimeManagement : public engine::Component {
public:
    static inline engine::Ref<OnlineTimeManagement> Instance;

    // Queues the component with the framework root (run before the first scene loads).
    static void AddToKelvaneManager();

    void Awake() override;

    // Records the server time of a "Date" header (RFC 1123, GMT: "Sun, 06 Nov 1994 08:49:37 GMT").
    // Throws std::invalid_argument for text that is not such a date; nothing is recorded then.
    void UpdateOnlineTimestamp(const std::string& timeStamp);
    bool HaveOnlineTime() const { return onlineTimestamp > 0; }
    // The server time now, in seconds since 1970-01-01 UTC; false and 0 before any was recorded.
    bool GetOnlineTime(double& onlineTime) const;
    // The same minus `referenceTime`; false and 0 before any was recorded.
    bool GetOnlineTimeSince(double referenceTime, double& elapsedTime) const;

    // Parses an RFC 1123 date into seconds since 1970-01-01 UTC; false for anything else.
    static bool ParseWebDate(const std::string& text, double& seconds);

    double onlineTimestamp = 0;
    double realtimeAtTimestamp = 0;
};

}  // namespace Kelvane::Base::Runtime
