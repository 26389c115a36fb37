#include "game/Managers/cTweakablesManager.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

#include <pugixml.hpp>

#include "framework/RemoteData/cRemoteData.h"
#include "framework/RemoteData/cRemoteDataManager.h"
#include "framework/Runtime/Main.h"
#include "game/ExecutionOrder.h"
#include "game/Managers/ITweakable.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace {

constexpr const char* kDataSetName = "tweakables";

std::string_view Trim(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n\v\f";
    const auto first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(kSpace);
    return text.substr(first, last - first + 1);
}

std::optional<std::int32_t> ParseInt(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Decimal numbers with a point, as the invariant culture writes them.
std::optional<float> ParseFloat(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<bool> ParseBool(std::string_view text) {
    text = Trim(text);
    auto equalsIgnoringCase = [&](std::string_view word) {
        if (text.size() != word.size()) return false;
        for (std::size_t i = 0; i < word.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) return false;
        return true;
    };
    if (equalsIgnoringCase("true")) return true;
    if (equalsIgnoringCase("false")) return false;
    return std::nullopt;
}

// The values each use can take.
enum class eRange { COUNT, CHANCE, DURATION, ANY };

bool InRange(double value, eRange range) {
    switch (range) {
        case eRange::COUNT:
        case eRange::DURATION:
            return value >= 0;
        case eRange::CHANCE:
            return value >= 0 && value <= 100;
        case eRange::ANY:
            return true;
    }
    return false;
}

void WarnIgnored(const char* key, std::string_view text, const engine::Object* context) {
    engine::Log::Warning("[cTweakablesManager] Tuning value \"" + std::string(key) + "\" kept: \"" +
                             std::string(text) + "\" is not a valid value",
                         context);
}

}  // namespace

int cTweakablesManager::ExecutionOrder() const { return ExecutionOrder::TweakablesManager; }

void cTweakablesManager::Awake() {
    Main::TweakablesManager = this;
    engine::DontDestroyOnLoad(gameObject());
}

void cTweakablesManager::Start() {
    using Kelvane::RemoteData::cRemoteDataManager;
    m_RemoteDataToken = cRemoteDataManager::RegisterComponent(
        [this](Kelvane::RemoteData::cRemoteData& data, const std::string& name) { onRemoteDataProcessed(data, name); },
        kDataSetName);
    if (!cRemoteDataManager::Instance) return;
    if (auto* data = cRemoteDataManager::Instance->GetRemoteDataSetWithName(kDataSetName))
        onRemoteDataProcessed(*data, kDataSetName);
}

void cTweakablesManager::OnDestroy() { Kelvane::RemoteData::cRemoteDataManager::UnregisterComponent(m_RemoteDataToken); }

void cTweakablesManager::onRemoteDataProcessed(Kelvane::RemoteData::cRemoteData& remoteData, const std::string& crcName) {
    if (crcName != kDataSetName) return;
    if (const pugi::xml_document* document = remoteData.GetXmlDocument()) ApplyDocument(*document);
}

void cTweakablesManager::RegisterForTweakablesUpdate(ITweakable& tweakable) {
    sRegistration registration;
    registration.m_Tweakable = &tweakable;
    if (const auto* object = dynamic_cast<const engine::Object*>(&tweakable)) {
        registration.m_Alive = object->AliveToken();
        registration.m_bTracked = true;
    }
    m_TweakablesToUpdate.push_back(std::move(registration));
    tweakable.UpdateTweakables();
}

void cTweakablesManager::UpdateTweakables() {
    // Index loop: a component may register another while it is being updated.
    for (std::size_t i = 0; i < m_TweakablesToUpdate.size(); ++i) {
        const sRegistration registration = m_TweakablesToUpdate[i];
        if (registration.m_bTracked && registration.m_Alive.expired()) continue;
        registration.m_Tweakable->UpdateTweakables();
    }
}

void cTweakablesManager::ApplyDocument(const pugi::xml_document& document) {
    const pugi::xml_node root = document.child("tweakables");
    if (!root) return;

    auto text = [&](const char* key) -> std::optional<std::string_view> {
        const pugi::xml_node node = root.child(key);
        if (!node) return std::nullopt;
        return std::string_view(node.child_value());
    };
    auto integer = [&](const char* key, std::int32_t& field, eRange range) {
        const auto value = text(key);
        if (!value) return;
        const auto parsed = ParseInt(*value);
        if (parsed && InRange(*parsed, range))
            field = *parsed;
        else
            WarnIgnored(key, *value, this);
    };
    auto decimal = [&](const char* key, float& field, eRange range) {
        const auto value = text(key);
        if (!value) return;
        const auto parsed = ParseFloat(*value);
        if (parsed && InRange(*parsed, range))
            field = *parsed;
        else
            WarnIgnored(key, *value, this);
    };
    auto truth = [&](const char* key, bool& field) {
        const auto value = text(key);
        if (!value) return;
        if (const auto parsed = ParseBool(*value))
            field = *parsed;
        else
            WarnIgnored(key, *value, this);
    };

    integer("numberOfRunsForRateMe", m_NumberOfRunsForRateMe, eRange::COUNT);
    integer("rateMeReward", m_RateMeRewardAmount, eRange::COUNT);
    integer("pointMarkToReach", m_PointMarkToReach, eRange::COUNT);
    integer("maxStarCount", m_nMaxStarCount, eRange::COUNT);
    integer("numberOfLockerLossesToCheat", m_NumberOfLockerLossesToCheat, eRange::COUNT);
    integer("premiumGatchaCost", m_nPremiumGatchaCost, eRange::COUNT);
    integer("disableAdsPopupTime", m_DisableAdsPopupTime, eRange::DURATION);
    integer("numberOfRunsBeforeFirstInterstitial", m_nNumberOfRunsBeforeFirstInterstitial, eRange::COUNT);
    integer("ResultsRetryShownAfterCoreLoops", m_ResultsRetryShownAfterCoreLoops, eRange::COUNT);
    integer("ResultsRetryShownAfterSeconds", m_ResultsRetryShownAfterSeconds, eRange::DURATION);
    integer("NumberOfRunsBeforeFirstBannerAd", m_nNumberOfRunsBeforeFirstBannerAd, eRange::COUNT);
    integer("runsToShowFreeGemsInitial", m_nRunsToShowFreeGemsInitial, eRange::COUNT);
    integer("runsToShowAfterFirstAccept", m_nRunsToShowAfterFirstAccept, eRange::COUNT);
    integer("initialGems", m_nInitialGems, eRange::COUNT);
    integer("initialContinueGemCost", m_nInitialContinueGemCost, eRange::COUNT);
    integer("maxContinuesAllowed", m_nMaxContinuesAllowed, eRange::COUNT);
    integer("continuesEnabledPercentageOfHS", m_nContinuesEnabledPercentageOfHS, eRange::COUNT);
    decimal("initialGemSpawnDelay", m_nInitialGemSpawnDelay, eRange::DURATION);
    decimal("gemSpawnDelay", m_nGemSpawnDelay, eRange::DURATION);
    integer("gemSpawnChance", m_nGemSpawnChance, eRange::CHANCE);
    decimal("initialStarSpawnDelay", m_nInitialStarSpawnDelay, eRange::DURATION);
    decimal("starSpawnDelay", m_nStarSpawnDelay, eRange::DURATION);
    integer("starSpawnChance", m_nStarSpawnChance, eRange::CHANCE);
    decimal("initialGKLogoSpawnDelay", m_nInitialGKLogoSpawnDelay, eRange::DURATION);
    decimal("gkLogoSpawnDelay", m_nGKLogoSpawnDelay, eRange::DURATION);
    integer("gkLogoSpawnChance", m_nGKLogoSpawnChance, eRange::CHANCE);
    decimal("initialGolfCartSpawnDelay", m_nInitialGolfCartSpawnDelay, eRange::DURATION);
    decimal("golfCartSpawnDelay", m_nGolfCartSpawnDelay, eRange::DURATION);
    integer("golfCartSpawnChance", m_nGolfCartSpawnChance, eRange::CHANCE);
    integer("golfCartDuration", m_nGolfCartDuration, eRange::DURATION);
    integer("knockoutsToOnFire", m_nKnockoutsToOnFire, eRange::COUNT);
    decimal("onFireDuration", m_fOnFireDuration, eRange::DURATION);
    integer("dailyChallengeRewardGems", m_nDailyChallengeRewardGems, eRange::COUNT);
    integer("dailyChallengeRefreshMinutes", m_nDailyChallengeRefreshTimeMinutes, eRange::DURATION);
    truth("showVNButton", m_ShowVNButton);

    UpdateTweakables();
}

std::int32_t cTweakablesManager::IsItemOnSale(const std::string& itemId) const {
    const auto it = m_ItemsOnSale.find(itemId);
    return it == m_ItemsOnSale.end() ? 0 : it->second;
}

bool cTweakablesManager::IsBestValueItem(const std::string& itemId) const {
    const auto it = m_BestValueItems.find(itemId);
    return it != m_BestValueItems.end() && it->second;
}

bool cTweakablesManager::IsBestSellerItem(const std::string& itemId) const {
    const auto it = m_BestSellerItems.find(itemId);
    return it != m_BestSellerItems.end() && it->second;
}
