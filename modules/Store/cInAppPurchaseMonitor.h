// Stand-in: which real-money purchases are under way, as a plain list that the purchase flow fills;
// nobody can observe it.
#pragma once

#include <string>
#include <vector>

class cInAppPurchaseMonitor {
public:
    // Item ids of real-money purchases started and not yet finished, in start order.
    std::vector<std::string> KnownToBeInProgress;
};
