// The manager's keys of the "tweakables" document, in the order of its fields.
#include "game/Managers/TweakablesText.h"
#include "game/Managers/cTweakablesManager.h"

// Every key is written straight into its field as it is read, with no staging copy, so good keys
// take effect even when others in the same document are refused.
void cTweakablesManager::ApplyDocument(const pugi::xml_document& document, Kelvane::RemoteData::cRemoteData* source) {
    // Every key here carries a value, so a blank one is refused like any text that does not parse.
    TweakablesText text(&document, TweakablesText::eBlank::MALFORMED);
    // Told before the first key is read, so that it covers each refusal below; without a source
    // the step is skipped.
    if (source) text.KeepLastGoodValuesIn(*source);
    // Leaves before UpdateTweakables as well, so registered components are not called for nothing.
    if (!text) return;

    // Counts, costs and times are never negative; chances are percentages.
    const auto whole = [&](const char* key, std::int32_t& field) { text.Int(key, field, 0); };
    // Bounded below only: a delay of 0 passes, -1 is refused.
    const auto decimal = [&](const char* key, float& field) { text.Float(key, field, 0); };
    const auto percent = [&](const char* key, std::int32_t& field) { text.Int(key, field, 0, 100); };

    // The key is not derived from the field name (rateMeReward fills m_RateMeRewardAmount, and
    // some keys start with a capital). A key misspelt here counts as missing, so its field keeps
    // the old value without a warning.
    whole("numberOfRunsForRateMe", m_NumberOfRunsForRateMe);
    whole("rateMeReward", m_RateMeRewardAmount);
    whole("pointMarkToReach", m_PointMarkToReach);
    whole("maxStarCount", m_nMaxStarCount);
    whole("numberOfLockerLossesToCheat", m_NumberOfLockerLossesToCheat);
    whole("premiumGatchaCost", m_nPremiumGatchaCost);
    whole("disableAdsPopupTime", m_DisableAdsPopupTime);
    whole("numberOfRunsBeforeFirstInterstitial", m_nNumberOfRunsBeforeFirstInterstitial);
    whole("ResultsRetryShownAfterCoreLoops", m_ResultsRetryShownAfterCoreLoops);
    whole("ResultsRetryShownAfterSeconds", m_ResultsRetryShownAfterSeconds);
    whole("NumberOfRunsBeforeFirstBannerAd", m_nNumberOfRunsBeforeFirstBannerAd);
    whole("runsToShowFreeGemsInitial", m_nRunsToShowFreeGemsInitial);
    whole("runsToShowAfterFirstAccept", m_nRunsToShowAfterFirstAccept);
    whole("initialGems", m_nInitialGems);
    whole("initialContinueGemCost", m_nInitialContinueGemCost);
    whole("maxContinuesAllowed", m_nMaxContinuesAllowed);
    // Has no upper bound, unlike the chances: 150 is taken here but refused for gemSpawnChance.
    whole("continuesEnabledPercentageOfHS", m_nContinuesEnabledPercentageOfHS);
    decimal("initialGemSpawnDelay", m_nInitialGemSpawnDelay);
    decimal("gemSpawnDelay", m_nGemSpawnDelay);
    percent("gemSpawnChance", m_nGemSpawnChance);
    decimal("initialStarSpawnDelay", m_nInitialStarSpawnDelay);
    decimal("starSpawnDelay", m_nStarSpawnDelay);
    percent("starSpawnChance", m_nStarSpawnChance);
    decimal("initialGKLogoSpawnDelay", m_nInitialGKLogoSpawnDelay);
    decimal("gkLogoSpawnDelay", m_nGKLogoSpawnDelay);
    percent("gkLogoSpawnChance", m_nGKLogoSpawnChance);
    decimal("initialGolfCartSpawnDelay", m_nInitialGolfCartSpawnDelay);
    decimal("golfCartSpawnDelay", m_nGolfCartSpawnDelay);
    percent("golfCartSpawnChance", m_nGolfCartSpawnChance);
    whole("golfCartDuration", m_nGolfCartDuration);
    whole("knockoutsToOnFire", m_nKnockoutsToOnFire);
    decimal("onFireDuration", m_fOnFireDuration);
    whole("dailyChallengeRewardGems", m_nDailyChallengeRewardGems);
    whole("dailyChallengeRefreshMinutes", m_nDailyChallengeRefreshTimeMinutes);
    text.Bool("showVNButton", m_ShowVNButton);

    // Comes last because the components copy values: called any earlier, they would copy a mix of
    // new and old fields.
    UpdateTweakables();
}
