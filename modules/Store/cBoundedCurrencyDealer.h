// A currency with a limit (the stars that fill the star meter).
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
    // Still needed to reach the limit; collected but unbanked amounts do not count.
    std::int32_t ToLimit() const { return std::max(0, Limit - persistedAmount); }

    std::int32_t Limit = 100;
};
