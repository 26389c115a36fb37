// Which real-money purchases are under way. So far a plain list that the purchase flow fills; the
// monitor's observers come with the store.
#pragma once

#include <string>
#include <vector>

class cInAppPurchaseMonitor {
public:
    // Item ids of real-money purchases started and not yet finished, in start order.
    std::vector<std::string> KnownToBeInProgress;
};
