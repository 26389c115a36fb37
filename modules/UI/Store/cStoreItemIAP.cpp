/*
 * Sells one store item and shows its texts and marks. Awake binds the click, which goes through
 * the virtual PurchaseItem; while enabled, the component redraws on events of the purchase
 * monitor. A redraw fills the base's fields first and then calls RefreshItem, the hook for derived
 * buttons.
 */
#include "modules/UI/Store/cStoreItemIAP.h"

#include <optional>

#include "framework/Runtime/Main.h"
#include "modules/Store/cInAppPurchaseMonitor.h"
#include "modules/Store/cVurnStoreManager.h"
#include "modules/UI/Store/IStoreItemFlags.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Label.h"
#include "platform/engine/Log.h"
#include "platform/engine/TextMesh.h"
#include "platform/localization/LocalizationManager.h"

namespace {

// Set once at start-up by the game; it outlives every world.
const IStoreItemFlags* g_flags = nullptr;

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Replaces the first {0} alone, three characters long: "{0}% off" with 25 gives "25% off". A text
// without it comes back unchanged.
std::string ReplacedNumber(std::string text, std::int32_t number) {
    const std::size_t at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, std::to_string(number));
    return text;
}

}  // namespace

void cStoreItemIAP::SetItemFlags(const IStoreItemFlags* flags) { g_flags = flags; }

void cStoreItemIAP::Awake() {
    if (auto* button = gameObject().GetComponent<engine::Button>())
        m_Click = button->onClick.Connect([this] { PurchaseItem(); });
    else
        engine::Log::Error("Missing button component on " + gameObject().name(), this);
    // Runs without a button too, so derived set-up must not count on a bound click.
    AwakeInitialise();
}

void cStoreItemIAP::OnEnable() {
    // Without the monitor at this moment there is no subscription until the next enabling.
    if (!Main::InAppPurchasing) return;
    m_InAppEvents = Main::InAppPurchasing->Subscribe(
        [this](cInAppPurchaseMonitor::EventType type, const std::optional<std::string>&) {
            if (type == cInAppPurchaseMonitor::EventType::ALREADY_IN_PROGRESS) return;
            UpdateTextFields();
            RefreshItem();
        });
}

void cStoreItemIAP::OnDisable() { m_InAppEvents.Reset(); }

void cStoreItemIAP::PurchaseItem() {
    if (Main::VurnStoreManager) Main::VurnStoreManager->StartPurchaseItem(m_SoomlaItemID, true);
}

void cStoreItemIAP::Refresh() {
    UpdateTextFields();
    RefreshItem();
}

void cStoreItemIAP::SetSoomlaID(const std::string& id) {
    // To redraw an unchanged item, call Refresh instead.
    if (id == m_SoomlaItemID) return;
    m_SoomlaItemID = id;
    UpdateTextFields();
    RefreshItem();
}

void cStoreItemIAP::UpdateTextFields() {
    // Without the store manager the three texts keep what they showed, while the sale and flag
    // marks below are still updated.
    if (const auto& store = Main::VurnStoreManager) {
        if (m_ItemName) m_ItemName->SetText(store->GetItemName(m_SoomlaItemID, m_TranslateName));
        if (m_ItemDescription)
            m_ItemDescription->SetText(store->GetItemDescription(m_SoomlaItemID, m_TranslateDescription));
        if (m_ItemPrice) m_ItemPrice->SetText(store->GetItemCost(m_SoomlaItemID));
    }
    // Without flags the sale reads 0, which hides the icon; the sale text is written all the same.
    const std::int32_t sale = g_flags ? g_flags->IsItemOnSale(m_SoomlaItemID) : 0;
    Show(m_SaleIcon, sale > 0);
    if (m_SaleText)
        m_SaleText->text =
            ReplacedNumber(platform::LocalizationManager::GetTranslation("UI/CoinStoreScreen/PercentageOff"), sale);
    Show(m_BestValueIcon, g_flags && g_flags->IsBestValueItem(m_SoomlaItemID));
    Show(m_BestSellerIcon, g_flags && g_flags->IsBestSellerItem(m_SoomlaItemID));
}
