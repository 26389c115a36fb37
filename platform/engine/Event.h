// Multicast events. Connect returns a Subscription that removes the handler when it ends; Add returns
// a bare token for the rare handler that has no owner to end it. Raising an empty event is fine;
// handlers added or removed while the event is raised do not disturb that raise, except that a
// handler whose Subscription has ended is never called again, since its owner may be gone. The
// handler list is replaced copy-on-write by compare-and-swap, so a subscription made from another
// thread is never lost.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

using EventToken = std::uint64_t;

namespace detail {

// What a Subscription needs of its event, whatever the event's arguments.
class EventSource {
public:
    virtual ~EventSource() = default;
    virtual void Disconnect(EventToken token) = 0;
};

}  // namespace detail

// One handler's place on an event, ended when the Subscription is destroyed, reset or assigned over.
// It holds the event weakly, so it may outlive the event (a member event of a destroyed object).
// Once Reset returns, no raise on this thread calls the handler again; a raise on another thread may
// still be inside it.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    Subscription(Subscription&& other) noexcept
        : m_source(std::move(other.m_source)), m_token(std::exchange(other.m_token, 0)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            m_source = std::move(other.m_source);
            m_token = std::exchange(other.m_token, 0);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        if (auto source = m_source.lock()) source->Disconnect(m_token);
        m_source.reset();
        m_token = 0;
    }

    // True from Connect until the Subscription is reset or moved from.
    explicit operator bool() const { return m_token != 0; }

private:
    template <typename... Args>
    friend class Event;
    Subscription(std::weak_ptr<detail::EventSource> source, EventToken token)
        : m_source(std::move(source)), m_token(token) {}

    std::weak_ptr<detail::EventSource> m_source;
    EventToken m_token = 0;
};

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Subscription Connect(Handler handler) {
        const EventToken token = m_state->Add(std::move(handler));
        return Subscription(m_state, token);
    }

    EventToken Add(Handler handler) { return m_state->Add(std::move(handler)); }

    // Removes the handler of a token; unknown tokens (and 0) are ignored. A raise under way still
    // calls it.
    void Remove(EventToken token) { m_state->Erase(token, false); }

    void Clear() { m_state->handlers.store(std::make_shared<const List>()); }

    bool Empty() const { return m_state->Snapshot()->empty(); }
    std::size_t Count() const { return m_state->Snapshot()->size(); }

    void Raise(Args... args) const {
        const auto list = m_state->Snapshot();
        for (const auto& e : *list)
            if (!e->ended.load(std::memory_order_acquire)) e->handler(args...);
    }
    void operator()(Args... args) const { Raise(args...); }

private:
    struct Entry {
        Entry(EventToken t, Handler h) : token(t), handler(std::move(h)) {}
        const EventToken token;
        const Handler handler;
        // Set when its Subscription ends, so that a raise holding an older list skips it.
        std::atomic<bool> ended{false};
    };
    // Entries are shared between list versions, so a copy is cheap and an end is seen by every raise.
    using List = std::vector<std::shared_ptr<Entry>>;

    // Shared with the subscriptions (weakly), so that they can end after the event is gone.
    struct State final : detail::EventSource {
        std::atomic<std::shared_ptr<const List>> handlers{};

        EventToken Add(Handler handler) {
            const EventToken token = NextToken();
            auto entry = std::make_shared<Entry>(token, std::move(handler));
            Update([&](List& list) { list.push_back(entry); });
            return token;
        }

        void Disconnect(EventToken token) override { Erase(token, true); }

        void Erase(EventToken token, bool endNow) {
            if (token == 0) return;
            Update([&](List& list) {
                std::erase_if(list, [&](const std::shared_ptr<Entry>& e) {
                    if (e->token != token) return false;
                    if (endNow) e->ended.store(true, std::memory_order_release);
                    return true;
                });
            });
        }

        std::shared_ptr<const List> Snapshot() const {
            auto list = handlers.load();
            if (!list) {
                static const auto empty = std::make_shared<const List>();
                return empty;
            }
            return list;
        }

        template <typename F>
        void Update(F&& change) {
            auto current = handlers.load();
            while (true) {
                auto next = current ? std::make_shared<List>(*current) : std::make_shared<List>();
                change(*next);
                std::shared_ptr<const List> replacement = std::move(next);
                if (handlers.compare_exchange_weak(current, replacement)) return;
            }
        }
    };

    static EventToken NextToken() {
        static std::atomic<EventToken> next{1};
        return next.fetch_add(1);
    }

    const std::shared_ptr<State> m_state = std::make_shared<State>();
};

}  // namespace engine
