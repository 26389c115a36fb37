// Stand-in: of the in-app purchasing package, only why it refused or lost a purchase, as it reports
// it to the store service.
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
