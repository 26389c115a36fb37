// Why the app store refused or lost a purchase, and why it could not start.
#pragma once

#include <string>

namespace purchasing {

enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown,
};

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };

// A failure as the store describes it: the product's id, the reason and a message.
struct PurchaseFailureDescription {
    std::string productId;
    PurchaseFailureReason reason = PurchaseFailureReason::Unknown;
    std::string message;
};

const char* ToString(PurchaseFailureReason reason);
const char* ToString(InitializationFailureReason reason);

}  // namespace purchasing
