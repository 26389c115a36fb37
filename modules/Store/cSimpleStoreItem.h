// Ownership of one store item (such as the advert removal). A new subscriber is told the current
// ownership at once; later changes come as NEWLY events.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/Event.h"

class cSimpleStoreItem {
public:
    enum class EventType : std::int32_t { ALREADY_GAINED = 0, NEWLY_GAINED = 1, NEWLY_LOST = 2 };
    using Observer = std::function<void(EventType)>;

    explicit cSimpleStoreItem(std::string id) : itemID(std::move(id)) {}

    // The observer is called for as long as the subscription lasts.
    engine::Subscription Subscribe(Observer observer);
    bool Owned() const { return owned; }

    std::string itemID;
    bool owned = false;
    engine::Event<EventType> observers;
};
