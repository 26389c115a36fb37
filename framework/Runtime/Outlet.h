// A single-consumer connection point: the consumer is set once and never replaced, and a
// listener waiting for it is called once when it arrives. Services that need an optional consumer
// (remote configuration, app-instance id, app links) hold one of these.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>

namespace Kelvane::Base::Runtime {

template <typename T>
class Outlet {
public:
    // The consumer, or null until one is set.
    const std::shared_ptr<T>& Consumer() const { return _consumer; }

    // Throws std::logic_error("Consumer already set.") when a consumer is present and
    // std::invalid_argument("Consumer cannot be null") for null; the outlet then keeps its state.
    // Otherwise stores the consumer and calls the waiting listener, if any, once.
    void SetConsumer(std::shared_ptr<T> consumer) {
        if (_consumer) throw std::logic_error("Consumer already set.");
        if (!consumer) throw std::invalid_argument("Consumer cannot be null");
        _consumer = std::move(consumer);
        if (auto callback = std::exchange(_connectionCallback, nullptr)) callback();
    }

    // True when a consumer is already set (the listener is then neither kept nor called);
    // otherwise keeps the listener, replacing an earlier one, and returns false.
    bool Connect(std::function<void()> listener) {
        if (_consumer) return true;
        _connectionCallback = std::move(listener);
        return false;
    }

private:
    std::shared_ptr<T> _consumer;
    std::function<void()> _connectionCallback;
};

}  // namespace Kelvane::Base::Runtime
