// The simulated app store behind purchasing: it sells the products of the product file in the
// package folder (a product not there is unavailable), keeps the player's account in the data
// folder's device/simulated-store.json, signs every delivery's receipt, and answers on the main
// thread some frames after it is asked. How it answers is set under the key "purchasing" of the
// device file; tests also fail its initialisation, approve deferred purchases and hand in
// promotional ones.
#pragma once

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/purchasing/PurchaseFailureReason.h"

namespace purchasing {

// What a purchase does: complete it, fail it, defer it (kept, delivered at a later start in another
// mode), or, for the whole store, make its services' initialisation throw (for one product: make it
// unavailable).
enum class StoreMode { Complete, Fail, Defer, Unavailable };

class SimulatedStore {
public:
    struct Settings {
        StoreMode mode = StoreMode::Complete;
        std::map<std::string, StoreMode> products;  // by product id
        int answerFrames = 30;
    };
    // The settings in force; a new run starts with the defaults.
    static Settings& settings();
    // The device file's "purchasing" value: {"mode": M, "products": {id: M}, "frames": N} with each key
    // optional and M one of "complete", "fail", "defer", "unavailable". Throws std::invalid_argument.
    static Settings ParseSettings(const nlohmann::json& value);

    static constexpr const char* kProductFile = "simulated-store-products.json";
    static constexpr const char* kSigningKeyFile = "simulated-store-key.pem";
    static std::filesystem::path AccountPath();

    // The key receipts are signed with, in place of the package folder's kSigningKeyFile.
    static void SetSigningKey(std::string privatePem);
    // The next initialisation of purchasing fails with `reason`.
    static void FailNextInitialisation(InitializationFailureReason reason);
    // Every deferred purchase is approved and delivered (after the usual frames).
    static void ApproveDeferred();
    // The store's promotion page sells the product: the game is told through the promotional-purchase
    // handler, and the purchase runs when the game continues promotional purchases.
    static void HandInPromotionalPurchase(const std::string& productId);
};

const char* ToString(StoreMode mode);

}  // namespace purchasing
