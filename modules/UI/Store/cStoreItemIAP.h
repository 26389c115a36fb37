// The base of every purchase button: it sells one store item, binds its button's click to the
// purchase, and keeps its name, description, price and sale labels up to date with the store.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
class Label;
class TextMesh;
}  // namespace engine

class IStoreItemFlags;

class cStoreItemIAP : public engine::Component {
public:
    // The game's tuning values, read for sales and flags; none shows no sale and no flag.
    static void SetItemFlags(const IStoreItemFlags* flags);

    // The base starts the purchase with the wait page.
    virtual void PurchaseItem();
    // For bindings on scene objects.
    void ButtonPressed() { PurchaseItem(); }
    // Texts, then RefreshItem.
    void Refresh();
    // Binds the button to another item; the same id changes nothing.
    void SetSoomlaID(const std::string& id);
    void UpdateTextFields();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    std::string m_SoomlaItemID;
    engine::Ref<engine::Label> m_ItemName;
    engine::Ref<engine::Label> m_ItemDescription;
    engine::Ref<engine::Label> m_ItemPrice;
    engine::Ref<engine::GameObject> m_SaleIcon;
    engine::Ref<engine::TextMesh> m_SaleText;
    engine::Ref<engine::GameObject> m_BestValueIcon;
    engine::Ref<engine::GameObject> m_BestSellerIcon;
    bool m_TranslateName = true;
    bool m_TranslateDescription = true;

protected:
    virtual void AwakeInitialise() {}
    virtual void RefreshItem() {}

private:
    engine::Subscription m_Click;
    engine::Subscription m_InAppEvents;
};
