// Multicast events. Adding returns a token that removes the handler again. Raising an empty event
// is fine; handlers added or removed while the event is raised do not disturb that raise. The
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

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    EventToken Add(Handler handler) {
        const EventToken token = NextToken();
        Update([&](List& list) { list.push_back({token, std::move(handler)}); });
        return token;
    }

    // Removes the handler of a token; unknown tokens (and 0) are ignored.
    void Remove(EventToken token) {
        if (token == 0) return;
        Update([&](List& list) {
            std::erase_if(list, [&](const Entry& e) { return e.token == token; });
        });
    }

    void Clear() { m_handlers.store(std::make_shared<const List>()); }

    bool Empty() const { return Snapshot()->empty(); }
    std::size_t Count() const { return Snapshot()->size(); }

    void Raise(Args... args) const {
        const auto list = Snapshot();
        for (const Entry& e : *list) e.handler(args...);
    }
    void operator()(Args... args) const { Raise(args...); }

private:
    struct Entry {
        EventToken token;
        Handler handler;
    };
    using List = std::vector<Entry>;

    static EventToken NextToken() {
        static std::atomic<EventToken> next{1};
        return next.fetch_add(1);
    }

    std::shared_ptr<const List> Snapshot() const {
        auto list = m_handlers.load();
        if (!list) {
            static const auto empty = std::make_shared<const List>();
            return empty;
        }
        return list;
    }

    template <typename F>
    void Update(F&& change) {
        auto current = m_handlers.load();
        while (true) {
            auto next = current ? std::make_shared<List>(*current) : std::make_shared<List>();
            change(*next);
            std::shared_ptr<const List> replacement = std::move(next);
            if (m_handlers.compare_exchange_weak(current, replacement)) return;
        }
    }

    std::atomic<std::shared_ptr<const List>> m_handlers{};
};

}  // namespace engine
