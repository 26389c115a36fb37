// The framework's process-wide identity: the three service outlets, the stream key derived from the
// bundle identifier at run time (kept in memory only, never written), and the per-install
// identifier kept in "vnuid.txt".
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "framework/Runtime/IAppInstanceIdConsumer.h"
#include "framework/Runtime/IAppLinkConsumer.h"
#include "framework/Runtime/IRemoteConfigConsumer.h"
#include "framework/Runtime/Outlet.h"

namespace Kelvane::Base::Runtime {

class KelvaneMain {
public:
    static inline Outlet<IAppInstanceIdConsumer> AppInstanceIdOutlet;
    static inline Outlet<IRemoteConfigConsumer> RemoteConfigOutlet;
    static inline Outlet<IAppLinkConsumer> AppLinkOutlet;

    // The Base64 text (44 characters) of the 32-byte stream key; computed from the application's
    // bundle identifier on the first call and kept.
    static const std::string& GetUniqueGameID();
    // Computes and keeps the key text for `bundleIdentifier`: the CRC-32 of its ASCII bytes seeds
    // MT19937, and key byte i is the low 8 bits of output i shifted right by 5.
    static void SetUniqueGameIDFor(std::string_view bundleIdentifier);

    // The per-install identifier, read from or created in "vnuid.txt" of the persistent data folder
    // on every call: a GUID in hyphenated lower case. Unreadable or invalid content is replaced by a
    // new identifier; file-system errors are swallowed.
    static std::string GetUniqueIdentifier();

    // Back to the state of a fresh process (tests).
    static void ResetStatics();

private:
    static inline std::optional<std::string> _uniqueGameID;
};

}  // namespace Kelvane::Base::Runtime
