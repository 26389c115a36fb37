// Stand-in: a currency balance as gameplay and screens read it: what the save data holds, what was
// collected in the run and not yet banked, and the amount every player is granted once. Banking
// adds to the balance at once; there are no balance observers and no common store-monitor base.
#pragma once

#include <cstdint>
#include <string>

class cCurrencyDealer {
public:
    virtual ~cCurrencyDealer() = default;

    std::int32_t StartingAmount() const { return startingAmount; }
    void SetStartingAmount(std::int32_t amount) { startingAmount = amount; }
    // Counts currency picked up in the run.
    void Collect(std::int32_t amount) { collectedAmount += amount; }
    // Banks the collected amount into the save data.
    void DepositCollected(const std::string& reason);
    std::int32_t PersistedBalance() const { return persistedAmount; }

    std::int32_t startingAmount = 0;
    std::int32_t persistedAmount = 0;
    std::int32_t collectedAmount = 0;
};
