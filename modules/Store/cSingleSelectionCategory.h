// One store category in which the player owns items and has one of them selected (the characters,
// the stadiums). It mirrors the store's save data: once connected, a new subscriber is told what is
// unlocked and selected at once (ALREADY events), later changes come as NEWLY events.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "modules/Store/cVurnStoreMonitor.h"
#include "platform/engine/Event.h"

class cSingleSelectionCategory : public cVurnStoreMonitor {
public:
    enum class EventType : std::int32_t {
        ALREADY_UNLOCKED = 0,
        NEWLY_UNLOCKED = 1,
        NEWLY_LOCKED = 2,
        ALREADY_SELECTED = 3,
        NEWLY_SELECTED = 4,
    };
    using Observer = std::function<void(EventType, const std::string&)>;

    // Connects at once when the store save is loaded, else when it loads.
    explicit cSingleSelectionCategory(std::string category);

    const std::optional<std::string>& StartingItem() const { return startingItemId; }
    // The item every player owns from the start; granted at once when connected.
    void SetStartingItem(const std::string& id);
    const std::optional<std::string>& SelectedItem() const { return selectedItemId; }

    // The observer is called for as long as the subscription lasts.
    engine::Subscription Subscribe(Observer observer);
    // Stores the selection in the save data, logging an id outside the category or locked and still
    // storing it; it comes back as NEWLY_SELECTED.
    void Select(const std::string& id);

    // Whether the catalogue lists the id in this category.
    bool Contains(const std::string& id) const;
    bool IsUnlocked(const std::string& id) const;

    std::string m_Category;
    std::optional<std::string> startingItemId;
    std::optional<std::string> selectedItemId;
    std::optional<std::string> equippedItemId;
    engine::Event<EventType, const std::string&> observers;

protected:
    void ConnectToStore() override;

private:
    void ProvideStartingItem(bool notify);
    void TellUnlocked(const Observer& observer) const;
    void OnPurchaseChanged(const std::string& id);
    void OnCategorySelectionChanged(const std::string& category, const std::string& id);

    engine::Subscription m_Added;
    engine::Subscription m_Removed;
    engine::Subscription m_Selection;
};
