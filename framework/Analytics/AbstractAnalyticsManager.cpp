/*
 * Gates analytics events behind an on/off flag and adds up play time in the player prefs. The
 * consent callbacks end in InitGameAnalytics, which starts the service once per process and sets
 * the flag that the event methods test. Resume and pause drive StartSession and EndSession; the
 * latter adds the finished session to the stored total, and TotalPlayTime puts the running session
 * on top of it. Subclasses hook in through the virtual On... methods.
 */
#include "framework/Analytics/AbstractAnalyticsManager.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "framework/Analytics/GAInit.h"
#include "framework/Privacy/PrivacyHelper.h"
#include "framework/Services/FBInit.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/StaticReset.h"

namespace Kelvane::Analytics {
namespace {

using analytics::GameAnalytics;

// The variable exists only so that the registration runs during static initialisation.
[[maybe_unused]] const bool reset = engine::StaticReset::Register([] { AbstractAnalyticsManager::ResetStatics(); });

}  // namespace

// A second manager logs an error but still takes over as the instance.
AbstractAnalyticsManager::AbstractAnalyticsManager() {
    if (s_instance) engine::Log::Error("AnalyticsManager already initialised");
    s_instance = this;
    InitSessionTime();
    // The start-up callback may run after this object is gone. It holds only a weak pointer, so
    // once m_alive has been destroyed the lock fails and nothing is touched.
    std::weak_ptr<AbstractAnalyticsManager*> alive = m_alive;
    Kelvane::Services::FBInit::WhenInitialised([alive] {
        if (const auto self = alive.lock()) {
            (*self)->m_facebookAnalyticsEnabled = true;
            (*self)->OnFacebookInitialised();
        }
    });
}

// Only the registered manager clears the pointer: if B replaced A, destroying A leaves B in place.
AbstractAnalyticsManager::~AbstractAnalyticsManager() {
    if (s_instance == this) s_instance = nullptr;
}

// Leaves s_instance alone; the next InitGameAnalytics(true) calls GAInit::Initialise again.
void AbstractAnalyticsManager::ResetStatics() { _gameAnalyticsInitialised = false; }

// Start and stop are both set to now, so a first resume within a minute counts from construction:
// made at 0 s and resumed at 5 s, the session starts at 0 s.
void AbstractAnalyticsManager::InitSessionTime() {
    _startSessionTime = _stopSessionTime = engine::Clock::UtcNow();
    _sessionInProgress = false;
}

void AbstractAnalyticsManager::OnCMPNotIntegrated() { InitGameAnalytics(true); }

// A consent value that is not there counts as yes; only an explicit no keeps the service off.
void AbstractAnalyticsManager::OnCMPLoaded() {
    InitGameAnalytics(Kelvane::Privacy::PrivacyHelper::AnalyticsConsent().value_or(true));
}

// The started flag is static and set before the start, so neither a second manager nor a call made
// during the start begins it twice. Passing false does not stop a started service; it switches off
// its error and frame-rate reporting and closes the gate for events.
void AbstractAnalyticsManager::InitGameAnalytics(bool enabled) {
    if (enabled && !_gameAnalyticsInitialised) {
        _gameAnalyticsInitialised = true;
        GAInit::Initialise();
    }
    const bool wasEnabled = m_gameAnalyticsEnabled;
    m_gameAnalyticsEnabled = enabled;
    GameAnalytics::SetEnabledErrorReporting(enabled);
    GameAnalytics::SetEnabledFpsHistogram(enabled);
    GameAnalytics::SetEnabledFpsCriticalEvents(enabled);
    // The flag is already set here, so events sent from the hook pass the gate.
    if (enabled && !wasEnabled) OnGameAnalyticsEnabled();
}

// A repeated pause or resume does no harm, since both session methods check _sessionInProgress
// first.
void AbstractAnalyticsManager::OnApplicationPause(bool paused) {
    if (paused)
        EndSession();
    else
        StartSession();
}

// While the service is off an event is dropped, not queued for later.
void AbstractAnalyticsManager::NewDesignEvent(const std::string& eventName) {
    if (m_gameAnalyticsEnabled) GameAnalytics::NewDesignEvent(eventName);
}

void AbstractAnalyticsManager::NewDesignEvent(const std::string& eventName, float eventValue) {
    if (m_gameAnalyticsEnabled) GameAnalytics::NewDesignEvent(eventName, eventValue);
}

void AbstractAnalyticsManager::NewBusinessEvent(const std::string& currency, std::int32_t amount,
                                                const std::string& itemType, const std::string& itemId,
                                                const std::string& cartType) {
    if (m_gameAnalyticsEnabled) GameAnalytics::NewBusinessEvent(currency, amount, itemType, itemId, cartType);
}

void AbstractAnalyticsManager::NewResourceEvent(analytics::ResourceFlowType flowType, const std::string& currency,
                                                float amount, const std::string& itemType, const std::string& itemId) {
    if (m_gameAnalyticsEnabled) GameAnalytics::NewResourceEvent(flowType, currency, amount, itemType, itemId);
}

// The shorter overloads fill the missing levels with empty strings and end in one of the two full
// forms, with or without a score, which alone test the gate.
void AbstractAnalyticsManager::NewProgressionEvent(analytics::ProgressionStatus status,
                                                   const std::string& progression01) {
    NewProgressionEvent(status, progression01, "", "");
}

void AbstractAnalyticsManager::NewProgressionEvent(analytics::ProgressionStatus status,
                                                   const std::string& progression01,
                                                   const std::string& progression02) {
    NewProgressionEvent(status, progression01, progression02, "");
}

void AbstractAnalyticsManager::NewProgressionEvent(analytics::ProgressionStatus status,
                                                   const std::string& progression01, const std::string& progression02,
                                                   const std::string& progression03) {
    if (m_gameAnalyticsEnabled) GameAnalytics::NewProgressionEvent(status, progression01, progression02, progression03);
}

void AbstractAnalyticsManager::NewProgressionEvent(analytics::ProgressionStatus status,
                                                   const std::string& progression01, std::int32_t score) {
    NewProgressionEvent(status, progression01, "", "", score);
}

void AbstractAnalyticsManager::NewProgressionEvent(analytics::ProgressionStatus status,
                                                   const std::string& progression01, const std::string& progression02,
                                                   std::int32_t score) {
    NewProgressionEvent(status, progression01, progression02, "", score);
}

void AbstractAnalyticsManager::NewProgressionEvent(analytics::ProgressionStatus status,
                                                   const std::string& progression01, const std::string& progression02,
                                                   const std::string& progression03, std::int32_t score) {
    if (m_gameAnalyticsEnabled)
        GameAnalytics::NewProgressionEvent(status, progression01, progression02, progression03, score);
}

// bFollowedThrough counts only when bEnabled is true; otherwise the choice is logged as ignored
// whatever it says.
void AbstractAnalyticsManager::LogNotificationsAllowed(bool bEnabled, bool bFollowedThrough) {
    if (!bEnabled)
        NewDesignEvent("Notification:Choice:Ignored");
    else
        NewDesignEvent(bFollowedThrough ? "Notification:Choice:Enabled" : "Notification:Choice:Disabled");
}

void AbstractAnalyticsManager::StartSession() {
    if (_sessionInProgress) return;
    const engine::TimePoint now = engine::Clock::UtcNow();
    _startSessionTime = now;
    // A short break is joined on: stopped at 100 s and resumed at 130 s, the session starts at 100
    // s; resumed at 160 s, the gap is no longer under 60 s and it starts at 160 s. The first test
    // covers a clock set back, where the old stop time lies in the future.
    if (now > _stopSessionTime && now - _stopSessionTime < _minimumStopInterval) _startSessionTime = _stopSessionTime;
    _sessionInProgress = true;
}

void AbstractAnalyticsManager::EndSession() {
    if (!_sessionInProgress) return;
    // Kept after the session as well, because the next StartSession measures the break from it.
    _stopSessionTime = engine::Clock::UtcNow();
    // A clock set back during the session adds nothing rather than taking play time away.
    const auto played = std::chrono::duration_cast<std::chrono::seconds>(_stopSessionTime - _startSessionTime).count();
    // The cast cuts fractions off: 300 s stored and 59.9 s played give 359.
    BackupLong(PlayTimeBackupKey, RestoreLong(PlayTimeBackupKey, 0) + std::max<std::int64_t>(played, 0));
    _sessionInProgress = false;
}

std::int64_t AbstractAnalyticsManager::SessionPlayTime() const {
    if (!_sessionInProgress) return 0;
    const auto played =
        std::chrono::duration_cast<std::chrono::seconds>(engine::Clock::UtcNow() - _startSessionTime).count();
    return std::max<std::int64_t>(played, 0);
}

// Nothing is counted twice: after EndSession the session's time is in the stored total and
// SessionPlayTime returns 0.
std::int64_t AbstractAnalyticsManager::TotalPlayTime() const {
    return RestoreLong(PlayTimeBackupKey, 0) + SessionPlayTime();
}

std::string AbstractAnalyticsManager::TimePlayedCategory() const { return TimePlayedCategory(TotalPlayTime()); }

// upper_bound finds the first boundary above the value, so a boundary belongs to the range it
// opens: 14 gives index 0, 15 gives index 1, "15-30 seconds". From 259200 on it returns the end,
// index 23, "3+ days". The boundaries must stay ascending, with one name more than there are
// boundaries.
std::string AbstractAnalyticsManager::TimePlayedCategory(std::int64_t seconds) {
    const auto it = std::upper_bound(_timeBoundaries.begin(), _timeBoundaries.end(), seconds);
    return _timeRangeNames[static_cast<std::size_t>(it - _timeBoundaries.begin())];
}

// Works byte by byte: "Top 10!" with "_" becomes "top_10_", and a two-byte UTF-8 letter yields the
// replacement twice. An empty replacement drops the characters.
std::string AbstractAnalyticsManager::SanitiseName(const std::string& name, const std::string& replacement) {
    std::string out;
    for (const char c : name) {
        // isalnum and tolower are undefined for negative values, which a plain char can hold.
        const unsigned char u = static_cast<unsigned char>(c);
        if (std::isalnum(u) && u < 0x80)
            out += static_cast<char>(std::tolower(u));
        else
            for (const char r : replacement) out += static_cast<char>(std::tolower(static_cast<unsigned char>(r)));
    }
    return out;
}

// Accepts digits only, so a sign, a space or an empty text gives the default.
std::int64_t AbstractAnalyticsManager::RestoreLong(const std::string& key, std::int64_t defaultValue) {
    const std::string text = engine::PlayerPrefs::GetString(key);
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return defaultValue;
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number too large for 64 bits sets ec and also falls back to the default.
    return ec == std::errc() && end == text.data() + text.size() ? value : defaultValue;
}

// Stored as text. A negative value would be written but refused by RestoreLong; EndSession never
// adds less than 0.
void AbstractAnalyticsManager::BackupLong(const std::string& key, std::int64_t value) {
    engine::PlayerPrefs::SetString(key, std::to_string(value));
}

}  // namespace Kelvane::Analytics
