#include "modules/Store/cCurrencyDealer.h"

void cCurrencyDealer::DepositCollected(const std::string& /*reason*/) {
    persistedAmount += collectedAmount;
    collectedAmount = 0;
}
