/*
 * Routes store events to the store manager as a success or failure with a product id. The
 * subscriptions are made on construction and held as members. Their callbacks capture nothing and
 * reach the manager through Main, so they do not depend on this object's address.
 */
#include "modules/Store/StoreEventHandler.h"

#include <string>

#include "framework/Runtime/Main.h"
#include "modules/Save/cSaveDataComponent_VurnStore.h"
#include "modules/Store/cVurnStore.h"
#include "modules/Store/cVurnStoreManager.h"
#include "modules/VurnAppPlugin/VurnApp.h"
#include "platform/engine/Log.h"
#include "platform/localization/LocalizationManager.h"

namespace Varnel::Store {
namespace {

// With no store manager the outcome is dropped.
void Process(bool success, const std::string& id) {
    if (Main::VurnStoreManager) Main::VurnStoreManager->ProcessPurchase(success, id);
}

}  // namespace

StoreEventHandler::StoreEventHandler() {
    // No product belongs to a failed initialisation, so the id is empty.
    m_InitialisationFailed = cVurnStore::OnStoreInitialisationFailed.Connect([](auto) { Process(false, ""); });
    m_Completed = cVurnStore::OnStorePurchaseCompleted.Connect(
        [](const std::string& id, const std::string&, std::int32_t, bool, bool) { Process(true, id); });
    m_Failed = cVurnStore::OnStorePurchaseFailed.Connect([](const std::string& id, auto) { Process(false, id); });
    // A deferred purchase is reported just like a failed one, with its own id.
    m_Deferred = cVurnStore::OnStorePurchaseDeferred.Connect([](const std::string& id) { Process(false, id); });
    // The event's string is not passed on; the handler reports the failure with an empty id.
    m_UnexpectedError = cVurnStore::OnStorePurchaseUnexpectedError.Connect(
        [](const std::string&, cVurnStore::ErrorCode code) { onUnexpectedStoreError(static_cast<int>(code)); });
    m_RestoreCompleted = cVurnStore::OnStoreRestoreCompleted.Connect([](bool) {
        if (Main::VurnStoreManager) Main::VurnStoreManager->RestorePurchasesComplete(false);
    });
    // Equipping needs nothing here; the selection categories follow it.
    m_Equipped = cSaveDataComponent_VurnStore::OnCategorySelectionChanged.Connect(
        [](const std::string&, const std::string&) {});
}

void StoreEventHandler::onUnexpectedStoreError(int code) {
    // Only PurchaseError selects the purchase text; every other code gets the general one.
    const bool purchase = code == static_cast<int>(cVurnStore::ErrorCode::PurchaseError);
    engine::Log::Info(purchase ? "Unexpected Store Error - purchase failure"
                               : "Unexpected Store Error - general error. No further info");
    const std::string body = purchase ? "System/SYS_PUR_ERR_03" : "System/SYS_PUR_ERR_01";
    VurnApp* app = Main::VurnApp ? Main::VurnApp.get() : nullptr;
    // A missing app or an alert already on screen skips just the alert. The failure below is
    // reported in either case, so the purchase does not stay open.
    if (app && !app->IsShowingNativeMessage()) {
        using platform::LocalizationManager;
        app->ShowNativeAlert(VurnApp::eNativeMessageType::NATIVE_MESSAGE_NO_CONNECTION_FOR_PURCHASE,
                             LocalizationManager::GetTranslation("System/SYS_ERR_01"),
                             LocalizationManager::GetTranslation(body),
                             LocalizationManager::GetTranslation("System/SYS_OK_01"));
    }
    Process(false, "");
}

}  // namespace Varnel::Store
