// Stand-in: the analytics service's SDK as the game calls it. It sends nothing; each call is
// written to device/analytics.jsonl so a tester sees what would leave the device. Keys are never
// written: the record says only whether both were given.
#pragma once

#include <cstdint>
#include <string>

namespace analytics {

enum class ResourceFlowType { Source = 1, Sink = 2 };
enum class ProgressionStatus { Start = 1, Complete = 2, Fail = 3 };

class GameAnalytics {
public:
    // The SDK's own set-up, before any key is known.
    static void Setup();
    static void Initialize(const std::string& gameKey, const std::string& secretKey);
    static bool IsInitialized() { return s_initialized; }

    static void SetEnabledErrorReporting(bool enabled);
    static void SetEnabledFpsHistogram(bool enabled);
    static void SetEnabledFpsCriticalEvents(bool enabled);
    static void SetCustomDimension01(const std::string& dimension);

    static void NewDesignEvent(const std::string& eventName);
    static void NewDesignEvent(const std::string& eventName, float eventValue);
    static void NewBusinessEvent(const std::string& currency, std::int32_t amount, const std::string& itemType,
                                 const std::string& itemId, const std::string& cartType);
    static void NewResourceEvent(ResourceFlowType flowType, const std::string& currency, float amount,
                                 const std::string& itemType, const std::string& itemId);
    static void NewProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                    const std::string& progression02, const std::string& progression03);
    static void NewProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                    const std::string& progression02, const std::string& progression03,
                                    std::int32_t score);

    // Back to a fresh process (tests).
    static void ResetForTests();

private:
    static inline bool s_initialized = false;
};

}  // namespace analytics
