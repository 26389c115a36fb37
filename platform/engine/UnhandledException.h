// The process-wide unhandled-exception notification: an exception that nothing caught, on any
// thread, is announced to the handlers before the process ends as it would have. Handlers run on
// the failing thread, with the process about to end, so they only report.
#pragma once

#include <exception>

#include "platform/engine/Event.h"

namespace engine {

class UnhandledException {
public:
    static inline Event<const std::exception&> Raised;

    // Hooks the process's termination, once; the earlier handler still ends the process.
    static void Install();
    // Announces `failure` (a thrown value that is no std::exception is announced as one).
    static void Announce(std::exception_ptr failure);
};

}  // namespace engine
