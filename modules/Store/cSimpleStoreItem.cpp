#include "modules/Store/cSimpleStoreItem.h"

engine::EventToken cSimpleStoreItem::Subscribe(Observer observer) {
    if (owned) observer(EventType::ALREADY_GAINED);
    return observers.Add(std::move(observer));
}
