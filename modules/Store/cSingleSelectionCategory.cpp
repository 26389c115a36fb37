/*
 * Keeps one category's unlocked and selected items in step with the store save and tells observers
 * about changes. selectedItemId is what observers have been told, equippedItemId what the save is
 * known to hold; the two differ while a starting item is selected but not yet stored. Select
 * writes to the save alone, and the save's own event then brings the new selection back to the
 * observers.
 */
#include "modules/Store/cSingleSelectionCategory.h"

#include <algorithm>
#include <stdexcept>

#include "framework/Runtime/Main.h"
#include "modules/Save/cSaveDataComponent_VurnStore.h"
#include "modules/Store/cVurnStoreCatalog.h"
#include "platform/engine/Log.h"

namespace {

cSaveDataComponent_VurnStore* Store() { return Main::SaveDataComponentVurnStore.get(); }

}  // namespace

cSingleSelectionCategory::cSingleSelectionCategory(std::string category)
    : cVurnStoreMonitor(false), m_Category(std::move(category)) {
    BeginConnecting();
}

void cSingleSelectionCategory::SetStartingItem(const std::string& id) {
    if (startingItemId == id) return;
    // TellUnlocked counts the old starting item as unlocked even when the save lacks it, so
    // observers have to hear it lock before another id takes its place.
    if (connectedToStore && startingItemId && !IsUnlocked(*startingItemId))
        observers.Raise(EventType::NEWLY_LOCKED, *startingItemId);
    startingItemId = id;
    if (connectedToStore) ProvideStartingItem(true);
}

engine::Subscription cSingleSelectionCategory::Subscribe(Observer observer) {
    if (connectedToStore) {
        TellUnlocked(observer);
        if (selectedItemId) observer(EventType::ALREADY_SELECTED, *selectedItemId);
    }
    return observers.Connect(std::move(observer));
}

void cSingleSelectionCategory::Select(const std::string& id) {
    if (!connectedToStore) {
        ReportMissingConnection();
        return;
    }
    if (!Contains(id))
        engine::Log::Exception(std::runtime_error("Item " + id + " not found in category " + m_Category));
    else if (!IsUnlocked(id))
        engine::Log::Exception(std::runtime_error("Item " + id + " in category " + m_Category + " is locked"));
    Store()->SelectInCategory(m_Category, id);
}

bool cSingleSelectionCategory::Contains(const std::string& id) const {
    for (const auto& [name, category] : Varnel::Store::cVurnStoreCatalog::Categories())
        if (name == m_Category)
            return std::find(category.m_ProductIds.begin(), category.m_ProductIds.end(), id) !=
                   category.m_ProductIds.end();
    return false;
}

// While there is no store save every item reads as locked.
bool cSingleSelectionCategory::IsUnlocked(const std::string& id) const { return Store() && Store()->HavePurchase(id); }

void cSingleSelectionCategory::ConnectToStore() {
    m_Added =
        cSaveDataComponent_VurnStore::OnPurchaseAdded.Connect([this](const std::string& id) { OnPurchaseChanged(id); });
    m_Removed = cSaveDataComponent_VurnStore::OnPurchaseRemoved.Connect(
        [this](const std::string& id) { OnPurchaseChanged(id); });
    m_Selection = cSaveDataComponent_VurnStore::OnCategorySelectionChanged.Connect(
        [this](const std::string& category, const std::string& id) { OnCategorySelectionChanged(category, id); });
    // An empty saved selection counts as none, which leaves room for the starting item below.
    const std::optional<std::string> saved = Store()->GetCategorySelection(m_Category);
    if (saved && !saved->empty()) {
        equippedItemId = saved;
        selectedItemId = saved;
    }
    // Runs before the ALREADY events and without notice, so the starting item is part of them and
    // is not also announced as new.
    ProvideStartingItem(false);
    TellUnlocked([this](EventType type, const std::string& id) { observers.Raise(type, id); });
    if (selectedItemId) observers.Raise(EventType::ALREADY_SELECTED, *selectedItemId);
}

void cSingleSelectionCategory::ProvideStartingItem(bool notify) {
    if (!startingItemId || !Contains(*startingItemId)) return;
    // A copy, so the id stays the same even if an observer called below sets another starting
    // item.
    const std::string starting = *startingItemId;
    const bool alreadyUnlocked = IsUnlocked(starting);
    if (!alreadyUnlocked) {
        Store()->AddPurchase(starting, -1);
        if (notify) observers.Raise(EventType::NEWLY_UNLOCKED, starting);
    }
    if (!selectedItemId) {
        selectedItemId = starting;
        // An item owned before gets no added event, so its selection is stored here. For a fresh
        // grant, OnPurchaseChanged stores it when the added event finds the item selected.
        if (alreadyUnlocked) Store()->SelectInCategory(m_Category, starting);
        if (notify) observers.Raise(EventType::NEWLY_SELECTED, starting);
    }
}

// The starting item counts as unlocked even before it is granted.
void cSingleSelectionCategory::TellUnlocked(const Observer& observer) const {
    for (const auto& [name, category] : Varnel::Store::cVurnStoreCatalog::Categories())
        if (name == m_Category)
            for (const std::string& id : category.m_ProductIds)
                if (id == startingItemId || IsUnlocked(id)) observer(EventType::ALREADY_UNLOCKED, id);
}

void cSingleSelectionCategory::OnPurchaseChanged(const std::string& id) {
    if (!Contains(id)) return;
    const bool unlocked = IsUnlocked(id);
    // The starting item is left out because observers already count it as unlocked.
    if (id != startingItemId) observers.Raise(unlocked ? EventType::NEWLY_UNLOCKED : EventType::NEWLY_LOCKED, id);
    if (unlocked && !equippedItemId && selectedItemId == id) Store()->SelectInCategory(m_Category, id);
}

void cSingleSelectionCategory::OnCategorySelectionChanged(const std::string& category, const std::string& id) {
    if (category != m_Category || !Contains(id) || equippedItemId == id) return;
    equippedItemId = id;
    // The save has confirmed a selection observers already know. With starting item "a" selected,
    // a save event for "a" sets equippedItemId and stays silent; a later one for "b" updates both
    // and raises NEWLY_SELECTED.
    if (selectedItemId == id) return;
    selectedItemId = id;
    observers.Raise(EventType::NEWLY_SELECTED, id);
}
