// The device file's keys of the stand-ins that live in native libraries. Such a library cannot
// register its key itself (it is loaded later, and shares nothing of the engine but its C table), so
// its key is registered here, with a check of the value, and the library reads the value through
// the table.
#pragma once

#include <optional>
#include <string>

namespace device {

class NativeStandIns {
public:
    // The JSON text of the key's value in the device file, when it had a good one.
    static std::optional<std::string> Settings(const std::string& key);
};

}  // namespace device
