// The game's tuning values: built-in defaults overwritten from the remote "tweakables" document.
// Components that copy values implement ITweakable and are called at once when they register and
// again every time a document has been applied; others read the fields directly.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace pugi {
class xml_document;
}
namespace Kelvane::RemoteData {
class cRemoteData;
}

class ITweakable;

class cTweakablesManager : public engine::Component {
public:
    int ExecutionOrder() const override;
    void Awake() override;
    // Listens for the "tweakables" data set and applies the copy already at hand.
    void Start() override;

    // Appends the component and calls its UpdateTweakables at once. Components are never removed;
    // one that has been destroyed is skipped.
    void RegisterForTweakablesUpdate(ITweakable& tweakable);
    // Calls every registered component, in registration order.
    void UpdateTweakables();

    // Overwrites the fields from the keys the document holds, then UpdateTweakables(). A key that is
    // missing keeps its value; a value that does not parse or is out of its range keeps it too, with a
    // warning naming the key. Without a "tweakables" element nothing changes.
    // Reads the document; from a download of `source`, refused keys keep their last good values.
    void ApplyDocument(const pugi::xml_document& document, Kelvane::RemoteData::cRemoteData* source = nullptr);

    // Handler of the remote data: applies the "tweakables" document; other data sets are ignored.
    void onRemoteDataProcessed(Kelvane::RemoteData::cRemoteData& remoteData, const std::string& crcName);

    // Sale percentage of a store item; 0 when it is not on sale.
    std::int32_t IsItemOnSale(const std::string& itemId) const;
    bool IsBestValueItem(const std::string& itemId) const;
    bool IsBestSellerItem(const std::string& itemId) const;

    std::int32_t m_NumberOfRunsForRateMe = 5;
    std::int32_t m_RateMeRewardAmount = 10;
    std::int32_t m_PointMarkToReach = 500;
    std::int32_t m_nMaxStarCount = 85;
    std::int32_t m_NumberOfLockerLossesToCheat = 6;
    std::int32_t m_nPremiumGatchaCost = 100;
    std::int32_t m_DisableAdsPopupTime = 480;
    std::int32_t m_nNumberOfRunsBeforeFirstInterstitial = 8;
    std::int32_t m_ResultsRetryShownAfterCoreLoops = 3;
    std::int32_t m_ResultsRetryShownAfterSeconds = 30;
    std::int32_t m_nNumberOfRunsBeforeFirstBannerAd = 8;
    std::int32_t m_nRunsToShowFreeGemsInitial = 10;
    std::int32_t m_nRunsToShowAfterFirstAccept = 5;
    std::int32_t m_nInitialGems = 10;
    std::int32_t m_nInitialContinueGemCost = 10;
    std::int32_t m_nMaxContinuesAllowed = 2;
    std::int32_t m_nContinuesEnabledPercentageOfHS = 25;
    float m_nInitialGemSpawnDelay = 15.0f;
    float m_nGemSpawnDelay = 30.0f;
    std::int32_t m_nGemSpawnChance = 55;
    float m_nInitialStarSpawnDelay = 10.0f;
    float m_nStarSpawnDelay = 3.0f;
    std::int32_t m_nStarSpawnChance = 5;
    float m_nInitialGKLogoSpawnDelay = 30.0f;
    float m_nGKLogoSpawnDelay = 60.0f;
    std::int32_t m_nGKLogoSpawnChance = 20;
    float m_nInitialGolfCartSpawnDelay = 1.0f;
    float m_nGolfCartSpawnDelay = 5.0f;
    std::int32_t m_nGolfCartSpawnChance = 0;
    std::int32_t m_nGolfCartDuration = 5;
    std::int32_t m_nKnockoutsToOnFire = 3;
    float m_fOnFireDuration = 5.0f;
    std::int32_t m_nDailyChallengeRewardGems = 10;
    std::int32_t m_nDailyChallengeRefreshTimeMinutes = 1440;
    bool m_ShowVNButton = false;

    // Not remote.
    std::int32_t m_nCloseToHSRallyDistance = 250;
    std::array<std::int32_t, 6> m_LaneSpawnWeighting{20, 5, 80, 80, 5, 20};

    std::map<std::string, std::int32_t> m_ItemsOnSale;
    std::map<std::string, bool> m_BestValueItems;
    std::map<std::string, bool> m_BestSellerItems;

private:
    // A registered component with the liveness token of its object, when it is an engine object.
    struct sRegistration {
        ITweakable* m_Tweakable = nullptr;
        std::weak_ptr<void> m_Alive;
        bool m_bTracked = false;
    };
    std::vector<sRegistration> m_TweakablesToUpdate;
    engine::Subscription m_RemoteData;
};
