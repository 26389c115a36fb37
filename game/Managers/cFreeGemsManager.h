// Paces the offer of free gems for a rewarded video: it is due once the run statistics have counted
// down a number of completed runs, more runs after a decline than after an accepted offer.
#pragma once

#include <cstdint>

#include "game/Managers/ITweakable.h"
#include "platform/engine/Component.h"

class cFreeGemsManager : public engine::Component, public ITweakable {
public:
    // Registers in the registry and with the tuning values; a new player's count starts here.
    void Awake() override;

    // No runs are left before the offer.
    bool CanShowFreeGemsPopup() const;
    // The player turned the offer down: the initial count starts again.
    void OfferDeclined();
    // The offer's video paid out: the reward is paid and the shorter count starts.
    void WatchedVideo(std::int32_t reward);

    void RegisterForTweakablesUpdate() override;
    void UpdateTweakables() override;

    std::int32_t m_nRunsToShowFreeGemsInitial = 10;
    std::int32_t m_nRunsToShowAfterFirstAccept = 5;

private:
    void StartCount(std::int32_t runs);
};
