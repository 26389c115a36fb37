/*
 * Reports an exception that reaches std::terminate to the Raised handlers, then hands over to the
 * earlier terminate handler, or aborts if that one is missing or returns.
 */
#include "platform/engine/UnhandledException.h"

#include <atomic>
#include <cstdlib>
#include <stdexcept>

namespace engine {
namespace {

std::terminate_handler g_previous = nullptr;
std::atomic<bool> g_installed{false};
// A handler that throws or terminates again must not announce for ever.
std::atomic<bool> g_announcing{false};

[[noreturn]] void OnTerminate() {
    // Terminate can also be called with no exception in flight; then there is nothing to announce.
    if (const std::exception_ptr failure = std::current_exception()) UnhandledException::Announce(failure);
    if (g_previous) g_previous();
    std::abort();
}

}  // namespace

void UnhandledException::Install() {
    if (g_installed.exchange(true)) return;
    g_previous = std::set_terminate(&OnTerminate);
}

void UnhandledException::Announce(std::exception_ptr failure) {
    // While one announcement runs, a second one, nested or from another thread, is dropped.
    if (!failure || g_announcing.exchange(true)) return;
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        Raised.Raise(e);
    } catch (...) {
        Raised.Raise(std::runtime_error("an exception of unknown type"));
    }
    g_announcing = false;
}

}  // namespace engine
