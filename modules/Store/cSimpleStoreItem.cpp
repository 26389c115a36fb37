#include "modules/Store/cSimpleStoreItem.h"

engine::Subscription cSimpleStoreItem::Subscribe(Observer observer) {
    if (owned) observer(EventType::ALREADY_GAINED);
    return observers.Connect(std::move(observer));
}
