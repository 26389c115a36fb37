// An awaitable platform task: a platform service's answer that comes later, as a value or an
// exception. A routine that awaits it is resumed on the main thread in the routines step after the
// answer; awaiting rethrows the exception. The answer is set on the main thread (a service that
// works elsewhere posts it with PostToMain).
//
//   engine::PlatformTask<void> task = Services::Initialize("production");
//   try { co_await task; } catch (const std::exception&) { ... }
#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "platform/engine/Routine.h"

namespace engine {

template <class T>
class PlatformTask {
    using Stored = std::conditional_t<std::is_void_v<T>, bool, T>;
    struct State {
        std::optional<Stored> value;
        std::exception_ptr error;
        bool done() const { return value.has_value() || error; }
    };

public:
    // The service's end: answers the task once; later answers are ignored.
    class Completion {
    public:
        template <class... V>
        void SetResult(V&&... value) {
            if (m_state->done()) return;
            if constexpr (std::is_void_v<T>) m_state->value = true;
            else m_state->value.emplace(std::forward<V>(value)...);
        }
        void SetException(std::exception_ptr error) {
            if (!m_state->done()) m_state->error = std::move(error);
        }

    private:
        friend class PlatformTask;
        explicit Completion(std::shared_ptr<State> state) : m_state(std::move(state)) {}
        std::shared_ptr<State> m_state;
    };

    PlatformTask() : m_state(std::make_shared<State>()) {}
    Completion GetCompletion() const { return Completion{m_state}; }

    static PlatformTask FromException(std::exception_ptr error) {
        PlatformTask task;
        task.GetCompletion().SetException(std::move(error));
        return task;
    }

    bool IsCompleted() const { return m_state->done(); }
    bool IsFaulted() const { return static_cast<bool>(m_state->error); }

    struct Awaiter {
        std::shared_ptr<State> state;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<Routine::promise_type> h) {
            h.promise().ready = [s = state] { return s->done(); };
        }
        T await_resume() {
            if (state->error) std::rethrow_exception(state->error);
            if constexpr (!std::is_void_v<T>) return std::move(*state->value);
        }
    };
    Awaiter operator co_await() const { return Awaiter{m_state}; }

private:
    std::shared_ptr<State> m_state;
};

}  // namespace engine
