/*
 * Decides whether an advert may show, keeps one playing for a set time and reports back through
 * queued messages. There is no timer: an advert ends when the next call through Enter finds its
 * time is up, or when FinishAdvert ends it. Show and End queue their messages and announce them,
 * and Drain sends them to the methods the game registered. The decisions read m_config, which
 * Apply rebuilds from the data set with the device overrides laid over it, while shown counts and
 * block times are kept outside it. The queue alone is guarded by a lock.
 */
#include "platform/ads/library/AdLibrary.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace ads {

namespace {

using json = nlohmann::json;

constexpr const char* kStandIn = "ads";
constexpr const char* kDrainMessage = "DrainMessageQueue";
// The consent string's first character is purpose 1, storing information on the device.
constexpr const char* kPurposeConsents = "IABTCF_PurposeConsents";

std::string Text(const char* text) { return text ? text : ""; }
json Nullable(const char* text) { return text ? json(text) : json(nullptr); }

// Matches parts of words whatever their case, so "ApiKey" counts and so does "author". The name is
// taken by value because it is lowered in place.
bool LooksSecret(std::string name) {
    std::ranges::transform(name, name.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* word : {"key", "token", "secret", "password", "auth"})
        if (name.find(word) != std::string::npos) return true;
    return false;
}

// The values of members named like keys or tokens replaced, so the record never holds one.
void RedactInPlace(json& value) {
    if (value.is_array())
        for (json& element : value) RedactInPlace(element);
    if (!value.is_object()) return;
    for (auto& [name, member] : value.items()) {
        if (LooksSecret(name) && !member.is_object() && !member.is_array()) member = "<redacted>";
        else RedactInPlace(member);
    }
}

json Redacted(const char* text) {
    if (!text) return nullptr;
    std::string reason;
    auto parsed = ParseObject(text, reason);
    // None of a text that cannot be parsed reaches the record; its size and the reason stand in
    // for it, as in "<8 bytes, it is not JSON>".
    if (!parsed) return "<" + std::to_string(std::string_view(text).size()) + " bytes, " + reason + ">";
    RedactInPlace(*parsed);
    return *parsed;
}

// Rounds up, so a wait of 0.2 seconds still reads as 1 and 0 means that it is over.
int Seconds(double seconds) { return seconds > 0 ? static_cast<int>(std::ceil(seconds)) : 0; }

}  // namespace

AdLibrary& AdLibrary::Instance() {
    static AdLibrary library;
    return library;
}

// Without an engine table the clock stands still at 0.
double AdLibrary::Now() const { return m_api ? m_api->GetUnscaledTime() : 0; }
std::int64_t AdLibrary::Frame() const { return m_api ? m_api->GetFrameCount() : 0; }

void AdLibrary::Log(int level, const std::string& text) const {
    if (m_api) m_api->Log(level, ("AdFramework: " + text).c_str());
}

void AdLibrary::Enter(const char* call) {
    if (!m_overridesRead) LoadOverrides();
    ++m_calls[call];
    // Ends a due advert before the call does its own work. End stamps the time of this call, which
    // can be later than endsAt.
    if (m_playing && Now() >= m_playing->endsAt) End();
}

void AdLibrary::Record(const char* call, json arguments) {
    if (!m_api) return;
    // Texts that are not valid UTF-8 are recorded with replacement characters rather than lost.
    const std::string line = arguments.dump(-1, ' ', false, json::error_handler_t::replace);
    m_api->RecordDeviceCall(kStandIn, call, line.c_str());
}

void AdLibrary::LoadOverrides() {
    // Set before the settings are read, so they are asked for once, even if there is no table to
    // ask or the text is refused.
    m_overridesRead = true;
    const char* settings = m_api ? m_api->GetDeviceSettings(kStandIn) : nullptr;
    if (!settings) return;
    std::string reason;
    if (auto parsed = ParseObject(settings, reason)) m_overrides = std::move(*parsed);
    else Log(1, "the device settings \"ads\" are ignored: " + reason);
    Apply(m_data);
}

void AdLibrary::Apply(const json& data) {
    std::string faults;
    // The configuration is built afresh, so a location missing from both the data and the
    // overrides disappears. Its shown count and last show are kept by name elsewhere and apply
    // again if it returns.
    m_config = ReadConfig(Overlay(data, m_overrides), faults);
    if (!faults.empty()) Log(1, "values of the wrong kind keep their defaults: " + faults);
    const double now = Now();
    // New data can lengthen a running block but not shorten it: with 20 seconds left, a new block
    // time of 5 leaves 20.
    m_interstitialBlockedUntil = std::max(m_interstitialBlockedUntil, now + m_config.interstitialBlockTime);
    m_bannerBlockedUntil = std::max(m_bannerBlockedUntil, now + m_config.bannerBlockTime);
}

void AdLibrary::PreInit(const char* objectName) {
    Record("preInit", json::array({Nullable(objectName)}));
    m_announceObject = Text(objectName);
}

void AdLibrary::Init(const char* objectName, const char* initJson, const char* uuid) {
    const char* purposes = m_api ? m_api->GetPreferenceString(kPurposeConsents) : nullptr;
    // Without consent to store on the device, the install id is not kept.
    const bool mayStore = purposes && purposes[0] == '1';
    Record("init", json::array({Nullable(objectName), Redacted(initJson), mayStore ? Nullable(uuid) : json(nullptr)}));
    m_initialised = true;
}

void AdLibrary::SetRewardCallbacks(const char* callbackClass, const std::array<const char*, kMemberCount>& methods) {
    json arguments = json::array({Nullable(callbackClass)});
    for (const char* method : methods) arguments.push_back(Nullable(method));
    Record("setRewardCallbacks", std::move(arguments));
    m_callbackObject = Text(callbackClass);
    // Text turns a null name into an empty one, which Drain reads as a message that is not wanted.
    for (int i = 0; i < kMemberCount; ++i) m_methods[i] = Text(methods[i]);
}

void AdLibrary::SetNewData(const char* data) {
    Record("setNewData", json::array({Redacted(data)}));
    // This wording survives only when data is null; a failed parse puts its own reason here.
    std::string reason = "there is none";
    auto parsed = data ? ParseObject(data, reason) : std::nullopt;
    if (!parsed) {
        Log(1, "the new data is refused (" + reason + "); the old data is kept");
        return;
    }
    m_data = std::move(*parsed);
    Apply(m_data);
}

void AdLibrary::Queue(int member, std::string text) {
    {
        std::lock_guard lock(m_queueMutex);
        m_queue.push_back({member, std::move(text)});
    }
    // Sent after the lock is released, so a receiver that drains at once does not block on it.
    if (m_api && !m_announceObject.empty()) m_api->SendMessage(m_announceObject.c_str(), kDrainMessage, "");
}

void AdLibrary::Drain() {
    std::vector<Message> batch;
    {
        std::lock_guard lock(m_queueMutex);
        // Takes the whole queue in one step and sends without the lock. Messages queued during the
        // sending wait for the next drain.
        batch.swap(m_queue);
    }
    for (const Message& message : batch) {
        const std::string& method = m_methods[message.member];
        // A member the game registered no name for does not want the message.
        if (method.empty() || m_callbackObject.empty() || !m_api) continue;
        m_api->SendMessage(m_callbackObject.c_str(), method.c_str(), message.text.c_str());
    }
    // Notes the frame of the first drain after an advert ended; later drains leave it alone, and
    // IsActive counts from it.
    if (m_closing && !m_closingSentFrame) m_closingSentFrame = Frame();
}

const Location* AdLibrary::Find(const char* location) const {
    if (!location) return nullptr;
    const auto found = m_config.locations.find(location);
    return found == m_config.locations.end() ? nullptr : &found->second;
}

int AdLibrary::Remaining(Kind kind, const char* location) const {
    const Location* config = Find(location);
    if (!config || config->kind != kind) return 0;
    const auto shown = m_shown.find(location);
    // New data may set the limit below what was already shown: 5 shown against a limit of 3 gives
    // 0 and not -2.
    return std::max(0, config->remaining - (shown == m_shown.end() ? 0 : shown->second));
}

int AdLibrary::AvailableTime(const char* location) const {
    const Location* config = Find(location);
    if (!config) return 0;
    const auto last = m_lastShown.find(location);
    // A location not shown yet has no wait. One shown at 100 with a block of 30 gives 19.5 at
    // 110.5, reported as 20.
    return last == m_lastShown.end() ? 0 : Seconds(last->second + config->block - Now());
}

int AdLibrary::TimeSince(Kind kind) const {
    const auto& last = kind == Kind::Interstitial ? m_lastInterstitialEnd : m_lastVideoEnd;
    return last ? static_cast<int>(Now() - *last) : -1;
}

// Returns the first reason found, or an empty text when the advert may show. The location is
// checked before anything reads its settings.
std::string AdLibrary::WhyNot(Kind kind, const char* location) const {
    if (!m_initialised) return "the library is not initialised";
    const Location* config = Find(location);
    if (!config) return "no location " + Text(location);
    if (config->kind != kind) return Text(location) + " is not a " + KindName(kind) + " location";
    if (!config->video) return "no advert for " + Text(location);
    // Banners leave early: a playing advert, the remaining count and the location's wait do not
    // hold them back.
    if (kind == Kind::Banner) {
        if (BlockTime(Kind::Banner) > 0) return "banners are blocked";
        if (m_paymentMade) return "banners are blocked by a payment";
        return {};
    }
    if (IsActive()) return "an advert is showing";
    if (Remaining(kind, location) <= 0) return "none remaining at " + Text(location);
    if (AvailableTime(location) > 0) return Text(location) + " is waiting";
    // Block times and payments stop interstitials here and banners above; rewarded videos and
    // offer walls still show.
    if (kind == Kind::Interstitial) {
        if (BlockTime(Kind::Interstitial) > 0) return "interstitials are blocked";
        if (m_paymentMade) return "interstitials are blocked by a payment";
    }
    return {};
}

bool AdLibrary::Show(Kind kind, const char* location, const char* currency) {
    if (!WhyNot(kind, location).empty()) return false;
    // Find cannot return null here, since WhyNot has just refused unknown locations.
    const Location& config = *Find(location);
    if (kind == Kind::Banner) {
        m_bannerShowing = true;
        Queue(kBannerAdShowing,
              json{{"banners", {{"showing", 1}, {"top", config.top ? 1 : 0}, {"height", config.height}}}}.dump());
        return true;
    }
    // With skip at 2, the first two allowed requests return false and the third plays. The count
    // is not set back afterwards, so later requests play too.
    if (kind == Kind::Interstitial && m_skipped[location] < config.skip) {
        ++m_skipped[location];
        return false;
    }
    const double seconds = m_advertSecondsOverride.value_or(m_config.advertSeconds);
    const std::string paid = currency && *currency ? currency : config.currency;
    m_playing = Playing{kind, location, paid, Now() + seconds};
    ++m_shown[location];
    m_lastShown[location] = Now();
    // Clears what is left of the previous advert's closing, so that a drain during this one does
    // not stamp a closing frame.
    m_closing = false;
    m_closingSentFrame.reset();
    Queue(kAdvertHasAudio, "1");
    return true;
}

void AdLibrary::End() {
    // Copied because the reset on the next line destroys the original.
    const Playing playing = *m_playing;
    m_playing.reset();
    // Looked up again at the end, so data that arrived during the advert decides the reward; a
    // location that is gone pays 0.
    const Location* config = Find(playing.location.c_str());
    const int reward = config ? config->reward : 0;
    // Reward texts are built with the JSON writer: a currency name cannot break out of its string.
    const auto rewardText = [&] {
        // For 5 coins the text is {"coins":5,"error":0}.
        return json{{playing.currency, reward}, {"error", 0}}.dump(-1, ' ', false, json::error_handler_t::replace);
    };
    if (playing.kind == Kind::Rewarded) Queue(kRewardGiven, rewardText());
    if (playing.kind == Kind::OfferWall) Queue(kRewardOfferWallGiven, rewardText());
    Queue(kAdvertHasAudio, "0");
    (playing.kind == Kind::Interstitial ? m_lastInterstitialEnd : m_lastVideoEnd) = Now();
    m_closing = true;
    m_closingSentFrame.reset();
}

bool AdLibrary::IsActive() const {
    if (m_playing) return true;
    // The ended advert's messages land at the start of the frame after the drain that sent them.
    return m_closing && (!m_closingSentFrame || Frame() <= *m_closingSentFrame);
}

bool AdLibrary::HasCache(Kind kind) const {
    return std::ranges::any_of(m_config.locations, [kind](const auto& l) { return l.second.kind == kind && l.second.video; });
}

std::string AdLibrary::Locations(Kind kind) const {
    json names = json::array();
    for (const auto& [name, location] : m_config.locations)
        if (location.kind == kind) names.push_back(name);
    return json{{"locations", names}}.dump(-1, ' ', false, json::error_handler_t::replace);
}

void AdLibrary::HideBanner() {
    // Without a showing banner nothing is queued, so repeated hides send one message.
    if (!m_bannerShowing) return;
    m_bannerShowing = false;
    Queue(kBannerAdShowing, json{{"banners", {{"showing", 0}, {"top", 0}, {"height", 0}}}}.dump());
}

// Replaces the time left, where Apply can just extend it, so the game can shorten a block or lift
// it with 0.
void AdLibrary::SetBlockTime(Kind kind, int seconds) {
    (kind == Kind::Banner ? m_bannerBlockedUntil : m_interstitialBlockedUntil) = Now() + seconds;
}

int AdLibrary::BlockTime(Kind kind) const {
    return Seconds((kind == Kind::Banner ? m_bannerBlockedUntil : m_interstitialBlockedUntil) - Now());
}

void AdLibrary::PaymentMade(int value) {
    // Zero and negative values do not undo an earlier payment.
    if (value > 0) m_paymentMade = true;
}

void AdLibrary::FinishAdvert() {
    // End reads m_playing without a test, so it must not be called when nothing is playing.
    if (m_playing) End();
}

void AdLibrary::QueueMessage(int member, const char* text) {
    // Drain indexes m_methods with this number unchecked, so values out of range are dropped here.
    if (member < 0 || member >= kMemberCount) return;
    Queue(member, Text(text));
}

int AdLibrary::CallCount(const char* call) const {
    const auto found = call ? m_calls.find(call) : m_calls.end();
    return found == m_calls.end() ? 0 : found->second;
}

}  // namespace ads
