// Routines: C++20 coroutines that the engine resumes once per frame, in the routines step.
//
//   engine::Routine Blink() { while (true) { co_await engine::Seconds{0.5f}; Toggle(); } }
//   StartRoutine(Blink());
//
// Awaitables: NextFrame{}, Seconds{s} (scaled time), RealSeconds{s} (unscaled), Until{pred},
// a WebRequest (see WebRequest.h), or another Routine (runs as a child; the parent waits for it).
// A routine belongs to a component and is never resumed after its owner is gone.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

using RoutineId = std::uint64_t;

class Routine {
public:
    struct promise_type {
        std::function<bool()> ready;  // null: resume at the next routines step
        std::exception_ptr error;
        bool done = false;

        Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept {
            done = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (m_handle) m_handle.destroy();
            m_handle = std::exchange(o.m_handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (m_handle) m_handle.destroy();
    }

    // Hands the coroutine over to the scheduler.
    Handle Release() { return std::exchange(m_handle, {}); }
    explicit operator bool() const { return static_cast<bool>(m_handle); }

    // Awaiting a routine starts it as a child of the awaiting routine's owner.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return false; }
        bool await_suspend(std::coroutine_handle<promise_type> parent);
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{Release()}; }

private:
    Handle m_handle{};
};

// Waits: each sets the routine's readiness test and suspends it.
struct WaitAwaiter {
    std::function<bool()> ready;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) { h.promise().ready = std::move(ready); }
    void await_resume() const noexcept {}
};

struct NextFrame {
    WaitAwaiter operator co_await() const { return {nullptr}; }
};
struct Seconds {
    float seconds;
    WaitAwaiter operator co_await() const;
};
struct RealSeconds {
    float seconds;
    WaitAwaiter operator co_await() const;
};
struct Until {
    std::function<bool()> predicate;
    WaitAwaiter operator co_await() const { return {predicate}; }
};

}  // namespace engine
