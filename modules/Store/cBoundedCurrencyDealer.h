// A currency with a limit (the stars that fill the star meter): the reported balance never exceeds
// the limit, and ToLimit says how much of the saved balance is still missing.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

#include "modules/Store/cCurrencyDealer.h"

class cBoundedCurrencyDealer : public cCurrencyDealer {
public:
    cBoundedCurrencyDealer(std::string currencyID, std::int32_t limit)
        : cCurrencyDealer(std::move(currencyID)), Limit(limit) {}

    std::int32_t BalanceToReport() const override { return std::min(cCurrencyDealer::BalanceToReport(), Limit); }
    // Collected but unbanked amounts do not count.
    std::int32_t ToLimit() const { return std::max(0, Limit - persistedAmount); }

    // Set by the star meter when it is created.
    std::int32_t Limit = 100;
};
