/*
 * Runs a timed free gift: the countdown to it, the choice of its currency and amount, and the move
 * to the next wait once it is collected. The save holds the last gift's data and the number
 * received, while m_TimeRemaining is a working copy that is rebuilt from the save at start, on
 * resume and on collection. GetAndAwardFreeGift picks and remembers a gift without advancing
 * anything, so CollectedFreeGift must follow to raise the count and restart the wait. Remote data
 * can replace the waits, weights and amounts.
 */
#include "game/Managers/cFreeGiftManager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <string_view>

#include "framework/RemoteData/InvariantParse.h"
#include "framework/RemoteData/cRemoteData.h"
#include "framework/RemoteData/cRemoteDataManager.h"
#include "framework/Runtime/Main.h"
#include "game/Managers/TweakablesText.h"
#include "modules/Helpers/RangedInt.h"
#include "modules/Helpers/cRandomWeightedValue.h"
#include "modules/Save/cSaveDataComponent_Player.h"
#include "modules/Store/cBoundedCurrencyDealer.h"
#include "modules/UserNotifications/cLocalNotificationRules.h"
#include "modules/UserNotifications/cUserNotificationManager.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

using Kelvane::RemoteData::cRemoteData;
using Kelvane::RemoteData::cRemoteDataManager;
using Kelvane::RemoteData::InvariantParse;

namespace {

// Compared with the drawn currency to decide whether the star cap applies, so a star row's
// m_SoomlaID has to match this text exactly.
constexpr const char* kStars = "currency_stars";
constexpr const char* kGems = "currency_gems";
// The second gift tops the saved gems up to this, and gives at least kSecondGiftMinimum.
constexpr std::int32_t kSecondGiftTopUp = 100;
constexpr std::int32_t kSecondGiftMinimum = 15;
constexpr std::int32_t kSecondGiftExtra = 5;
// Keeps the sum of a table's weights finite.
constexpr float kMaxWeight = 1e6f;

// "weight|min|max"; nullopt unless all three parse, with the weight finite in [0, kMaxWeight] and
// the amounts not below 0, so a bad text can never take currency away.
std::optional<cFreeGiftManager::cFreeGiftItems> ParseItem(std::string_view text,
                                                          const cFreeGiftManager::cFreeGiftItems& item) {
    const std::vector<std::string_view> parts = TweakablesText::Split(text, '|');
    // "2.5|10|20" gives weight 2.5 and amounts 10 to 20; a text with two or four parts is refused
    // whole.
    if (parts.size() != 3) return std::nullopt;
    const auto weight = InvariantParse::Single(parts[0]);
    const auto min = InvariantParse::Int32(parts[1]);
    const auto max = InvariantParse::Int32(parts[2]);
    // The finite test is needed beside the range test, because NaN compares false with both bounds
    // and would pass them.
    if (!weight || !std::isfinite(*weight) || *weight < 0 || *weight > kMaxWeight) return std::nullopt;
    if (!min || !max || *min < 0 || *max < 0) return std::nullopt;
    // Starts from a copy of the current row, so its currency id survives; the text carries only
    // numbers.
    cFreeGiftManager::cFreeGiftItems parsed = item;
    parsed.m_Weighting = *weight;
    parsed.m_AmountMin = *min;
    parsed.m_AmountMax = *max;
    return parsed;
}

// Numbers the keys from 0, so a count of 3 gives the suffixes 0, 1 and 2, and key i belongs to
// entry i of its list.
void BuildKeys(std::vector<std::string>& keys, const char* prefix, std::size_t count) {
    keys.clear();
    for (std::size_t i = 0; i < count; ++i) keys.push_back(prefix + std::to_string(i));
}

}  // namespace

std::int32_t cFreeGiftManager::cFreeGiftItems::GetRandomAmount() const {
    return RangedInt(m_AmountMin, m_AmountMax).Random(true);
}

void cFreeGiftManager::Awake() {
    Main::FreeGiftManager = this;
    BuildKeys(m_RemoteDataEntries_Intervals, "freeGiftInterval_", m_FreeGiftTimeIntervals.size());
    BuildKeys(m_RemoteDataEntries_Stars, "freeGiftItem_Stars_", m_StarsFreeGiftItems.size());
    BuildKeys(m_RemoteDataEntries_Gems, "freeGiftItem_Gems_", m_GemsFreeGiftItems.size());
}

void cFreeGiftManager::Start() {
    // The set held now counts at once, network or not; later downloads arrive as events.
    if (cRemoteDataManager::Instance)
        if (cRemoteData* held = cRemoteDataManager::Instance->GetRemoteDataSetWithName(m_RemoteCRCName))
            ApplyTweakables(*held);
    m_RemoteData = cRemoteDataManager::RegisterComponent(
        [this](cRemoteData& data, const std::string& name) { OnRemoteDataProcessed(data, name); }, m_RemoteCRCName);
    // Comes after the held set is applied, because the wait is worked out from the intervals that
    // set may replace.
    GetTimeTillNextFreeGift(true);
}

void cFreeGiftManager::Update() { m_TimeRemaining = std::max(0.f, m_TimeRemaining - engine::Time::deltaTime()); }

void cFreeGiftManager::OnApplicationPause(bool paused) {
    // The time spent paused is taken from the save's elapsed time, not from Update's frame steps.
    if (!paused) GetTimeTillNextFreeGift(true);
}

void cFreeGiftManager::OnRemoteDataProcessed(cRemoteData& data, const std::string& name) {
    if (name == m_RemoteCRCName) ApplyTweakables(data);
}

// Changes the tables only. A running countdown keeps its value until GetTimeTillNextFreeGift(true)
// next rebuilds it.
void cFreeGiftManager::ApplyTweakables(cRemoteData& data) {
    TweakablesText text(data);
    if (!text) return;
    text.KeepLastGoodValuesIn(data);
    // The keys were named for the entries set on the scene object; only those can change.
    const std::size_t steps = std::min(m_FreeGiftTimeIntervals.size(), m_RemoteDataEntries_Intervals.size());
    for (std::size_t i = 0; i < steps; ++i) text.Int(m_RemoteDataEntries_Intervals[i], m_FreeGiftTimeIntervals[i], 0);

    const auto readItems = [&](std::vector<cFreeGiftItems>& items, const std::vector<std::string>& keys) {
        for (std::size_t i = 0; i < std::min(items.size(), keys.size()); ++i) {
            const auto value = text.Text(keys[i]);
            // A key that yields no text leaves its row as it was, and the later rows are still
            // read.
            if (!value) continue;
            if (const auto parsed = ParseItem(*value, items[i])) {
                items[i] = *parsed;
                continue;
            }
            TweakablesText::LogMalformed(keys[i], "not weight|min|max with a weight of 0 or more and whole amounts of 0 or more");
            data.KeepLastGoodValue(std::string(m_RemoteCRCName) + "/" + keys[i]);
        }
    };
    readItems(m_StarsFreeGiftItems, m_RemoteDataEntries_Stars);
    readItems(m_GemsFreeGiftItems, m_RemoteDataEntries_Gems);
}

std::int32_t cFreeGiftManager::GetNextTimeInterval(std::int32_t lastIndex) const {
    // With no intervals the wait is 0, so the next gift is due at once.
    if (m_FreeGiftTimeIntervals.empty()) return 0;
    const auto last = static_cast<std::int32_t>(m_FreeGiftTimeIntervals.size()) - 1;
    // An index past the end repeats the last interval: with three intervals, 7 reads entry 2, and
    // -1 reads entry 0.
    return m_FreeGiftTimeIntervals[static_cast<std::size_t>(std::clamp(lastIndex, 0, last))];
}

std::int32_t cFreeGiftManager::GetTimeTillNextFreeGift(bool fromSaveData) {
    if (!Main::SaveDataComponentPlayer) return 0;
    // The fast path drops the fraction, so 12.9 seconds left reads as 12.
    if (!fromSaveData) return static_cast<std::int32_t>(m_TimeRemaining);
    std::int32_t lastTime = -1, elapsed = 0, lastIndex = -1;
    Main::SaveDataComponentPlayer->GetSaveData().GetLastFreeGiftData(lastTime, elapsed, lastIndex);
    std::int32_t left = 0;
    // Both values still at -1 mean that no gift was collected yet, and the first one is due
    // without a wait.
    if (lastTime != -1 || lastIndex != -1) {
        // Held in 64 bits so that subtracting the elapsed time cannot overflow. A step of 300 with
        // 120 elapsed leaves 180, and with 400 elapsed leaves 0.
        const std::int64_t step = GetNextTimeInterval(lastIndex);
        // A clock set back never makes the wait longer than the step itself.
        left = static_cast<std::int32_t>(std::clamp<std::int64_t>(step - elapsed, 0, step));
    }
    m_TimeRemaining = static_cast<float>(left);
    return left;
}

cFreeGiftManager::cFreeGiftItems cFreeGiftManager::GetPrizeToGive(bool forceGems) const {
    const float total = m_StarsRewardWeighting + m_GemsRewardWeighting;
    // One draw over the joined weights picks the table: with gems at 30 and stars at 70, a value
    // below 30 means gems and the rest stars. forceGems overrides the result.
    const float r = engine::Random::Range(0.f, total);
    const std::vector<cFreeGiftItems>& table =
        forceGems || r < m_GemsRewardWeighting ? m_GemsFreeGiftItems : m_StarsFreeGiftItems;
    if (table.empty()) return {};
    cRandomWeightedValue::Reset();
    // Weights are added in table order, so the drawn index is also the row's index.
    for (const cFreeGiftItems& item : table) cRandomWeightedValue::AddWeighting(item.m_Weighting);
    return table[static_cast<std::size_t>(cRandomWeightedValue::GetRandomItem())];
}

// Chooses by the number of gifts already collected. That number rises only in CollectedFreeGift,
// so calling this again before then stays in the same branch, though random amounts may differ.
void cFreeGiftManager::GetAndAwardFreeGift(std::string& currency, std::int32_t& amount, bool /*giveGift*/) {
    const std::int32_t received =
        Main::SaveDataComponentPlayer ? Main::SaveDataComponentPlayer->GetSaveData().GetFreeGiftRecievedCount() : 0;
    const std::int32_t starsToLimit = Main::Stars ? Main::Stars->ToLimit() : 0;
    if (received <= 0) {
        // The first gift fills the star meter.
        currency = kStars;
        amount = starsToLimit;
    } else if (received == 1) {
        currency = kGems;
        const std::int64_t balance = Main::Gems ? Main::Gems->PersistedBalance() : 0;
        // A balance of 40 lacks 60 and gets 60 plus the small extra; a balance of 95 lacks 5,
        // which is raised to the minimum of 15 before the extra. The upper clamp leaves room for
        // the extra, so the sum cannot overflow.
        const std::int64_t missing = kSecondGiftTopUp - balance;
        if (missing > 0)
            amount = static_cast<std::int32_t>(
                         std::clamp<std::int64_t>(missing, kSecondGiftMinimum, INT32_MAX - kSecondGiftExtra)) +
                     engine::Random::Range(0, kSecondGiftExtra + 1);
        else
            amount = GetPrizeToGive(true).GetRandomAmount();
    } else {
        const cFreeGiftItems item = GetPrizeToGive(false);
        currency = item.m_SoomlaID;
        amount = item.GetRandomAmount();
    }
    // Caps a star gift from any branch at the room left in the meter: 50 drawn with room for 30
    // becomes 30.
    if (currency == kStars) amount = std::min(amount, starsToLimit);
    m_nLastRewardAmount = amount;
    m_LastReward = currency;
}

void cFreeGiftManager::MarkGiftAsCollected() { CollectedFreeGift(); }

void cFreeGiftManager::CollectedFreeGift() {
    if (!Main::SaveDataComponentPlayer) return;
    auto& save = Main::SaveDataComponentPlayer->GetSaveData();
    std::int32_t lastTime = -1, elapsed = 0, lastIndex = -1;
    save.GetLastFreeGiftData(lastTime, elapsed, lastIndex);
    // Stays at 0 for an empty list, which keeps the clamp's upper bound at -1 and the saved index
    // at 0.
    const auto lastStep = std::max(0, static_cast<std::int32_t>(m_FreeGiftTimeIntervals.size()) - 1);
    // Clamped before adding, so a saved index at the integer limit cannot wrap.
    const std::int32_t index = std::clamp(lastIndex, -1, lastStep - 1) + 1;
    save.IncreaseFreeGiftRecieved();
    save.SetLastFreeGiftData(index);
    // Must run after the new index is saved, since it reads the save back to set the countdown for
    // that step.
    GetTimeTillNextFreeGift(true);
    // The notification manager and its rules are both optional; without them the gift still counts
    // as collected.
    if (Main::UserNotificationManager)
        if (cLocalNotificationRules* rules = Main::UserNotificationManager->GetLocalNotificationRules())
            rules->SetFreeGiftGiven();
}
