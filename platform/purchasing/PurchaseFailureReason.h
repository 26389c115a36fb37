// Why the platform's in-app purchasing refused or lost a purchase, as the purchasing package
// reports it to the store service.
#pragma once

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

}  // namespace purchasing
