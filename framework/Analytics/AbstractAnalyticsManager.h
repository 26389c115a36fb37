// The framework's analytics manager: switches the analytics service on or off from the consent hub's
// signals, forwards events to it only while it is on, and keeps the player's accumulated play time
// ("PLAY_TIME") across pauses and restarts.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "framework/Privacy/IConsentListener.h"
#include "platform/analytics/sdk/Analytics.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Component.h"

namespace Kelvane::Analytics {

class AbstractAnalyticsManager : public engine::Component, public Kelvane::Privacy::IConsentListener {
public:
    static constexpr const char* PlayTimeBackupKey = "PLAY_TIME";

    ~AbstractAnalyticsManager() override;
    // The running analytics manager, or null while there is none.
    static AbstractAnalyticsManager* Instance() { return s_instance; }

    void OnATTrackingAuthorizationChange() override {}
    void OnCMPNotIntegrated() override;
    void OnCMPLoaded() override;
    // Runs once each time the analytics service goes from off to on.
    virtual void OnGameAnalyticsEnabled() {}
    virtual void OnFirebaseAnalyticsEnabled() {}
    virtual void OnFacebookInitialised() {}

    void OnApplicationPause(bool paused) override;

    bool GameAnalyticsEnabled() const { return m_gameAnalyticsEnabled; }
    bool FirebaseAnalyticsEnabled() const { return m_firebaseAnalyticsEnabled; }
    void SetFirebaseAnalyticsEnabled(bool enabled) { m_firebaseAnalyticsEnabled = enabled; }
    bool FacebookAnalyticsEnabled() const { return m_facebookAnalyticsEnabled; }
    void SetFacebookAnalyticsEnabled(bool enabled) { m_facebookAnalyticsEnabled = enabled; }

    // Each reaches the analytics service only while it is on.
    void NewDesignEvent(const std::string& eventName);
    void NewDesignEvent(const std::string& eventName, float eventValue);
    void NewBusinessEvent(const std::string& currency, std::int32_t amount, const std::string& itemType,
                          const std::string& itemId, const std::string& cartType);
    void NewResourceEvent(analytics::ResourceFlowType flowType, const std::string& currency, float amount,
                          const std::string& itemType, const std::string& itemId);
    void NewProgressionEvent(analytics::ProgressionStatus status, const std::string& progression01);
    void NewProgressionEvent(analytics::ProgressionStatus status, const std::string& progression01,
                             const std::string& progression02);
    void NewProgressionEvent(analytics::ProgressionStatus status, const std::string& progression01,
                             const std::string& progression02, const std::string& progression03);
    void NewProgressionEvent(analytics::ProgressionStatus status, const std::string& progression01,
                             std::int32_t score);
    void NewProgressionEvent(analytics::ProgressionStatus status, const std::string& progression01,
                             const std::string& progression02, std::int32_t score);
    void NewProgressionEvent(analytics::ProgressionStatus status, const std::string& progression01,
                             const std::string& progression02, const std::string& progression03,
                             std::int32_t score);

    // The notification pre-prompt's outcome.
    void LogNotificationsAllowed(bool bEnabled, bool bFollowedThrough);
    // The player picked another language for the game.
    virtual void LogSetLanguageChange() {}

    // Whole seconds of the running session (0 between sessions), of all play, and that total's bucket.
    std::int64_t SessionPlayTime() const;
    std::int64_t TotalPlayTime() const;
    std::string TimePlayedCategory() const;
    static std::string TimePlayedCategory(std::int64_t seconds);

    // Every character outside a-z, A-Z and 0-9 becomes `replacement`; the result is lower case.
    static std::string SanitiseName(const std::string& name, const std::string& replacement);

    // A session runs from a resume to the next pause; a resume within a minute of the last stop
    // continues it, so a short break counts as play.
    void StartSession();
    void EndSession();

    // Back to a fresh process: the service not yet started (tests).
    static void ResetStatics();

protected:
    AbstractAnalyticsManager();

    // Turns the analytics service on or off; it is started the first time it is turned on.
    void InitGameAnalytics(bool enabled);

private:
    static constexpr std::chrono::seconds _minimumStopInterval{60};
    static constexpr std::array<std::int64_t, 23> _timeBoundaries = {
        15,   30,   60,   120,  180,   240,   300,   600,   900,   1200,   1800,  2700,
        3600, 7200, 14400, 21600, 28800, 36000, 54000, 72000, 86400, 172800, 259200};
    static constexpr std::array<const char*, 24> _timeRangeNames = {
        "< 15 seconds", "15-30 seconds", "30-60 seconds", "1-2 mins",    "2-3 mins",    "3-4 mins",
        "4-5 mins",     "5-10 mins",     "10-15 mins",    "15-20 mins",  "20-30 mins",  "30-45 mins",
        "45-60 mins",   "1-2 hours",     "2-4 hours",     "4-6 hours",   "6-8 hours",   "8-10 hours",
        "10-15 hours",  "15-20 hours",   "20-24 hours",   "1-2 days",    "2-3 days",    "3+ days"};

    static std::int64_t RestoreLong(const std::string& key, std::int64_t defaultValue);
    static void BackupLong(const std::string& key, std::int64_t value);
    void InitSessionTime();

    static inline AbstractAnalyticsManager* s_instance = nullptr;
    static inline bool _gameAnalyticsInitialised = false;

    bool m_gameAnalyticsEnabled = false;
    bool m_firebaseAnalyticsEnabled = false;
    bool m_facebookAnalyticsEnabled = false;
    bool _sessionInProgress = false;
    engine::TimePoint _startSessionTime{};
    engine::TimePoint _stopSessionTime{};
    // The social-network start-up's queue outlives a manager destroyed before the SDK is up.
    std::shared_ptr<AbstractAnalyticsManager*> m_alive = std::make_shared<AbstractAnalyticsManager*>(this);
};

}  // namespace Kelvane::Analytics
