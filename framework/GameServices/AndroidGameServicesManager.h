// The Android game-services agent: an engine component that reads the bridge class's board and
// achievement lists when it wakes, registers itself as the game-services agent, drives the bridge's
// sign-in, board and achievement calls, and follows the bridge's answers (engine messages to its
// object "GameServicesManager").
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/GameServices/AbstractGameServicesManager.h"

namespace android {
class AndroidJavaClass;
}

namespace Kelvane::GameServices {

class AndroidGameServicesManager : public AbstractGameServicesManager {
public:
    AndroidGameServicesManager();
    ~AndroidGameServicesManager() override;

    static inline bool m_IsSignedIn = false;
    // Every game-services user id this agent has signed in with.
    std::vector<std::string> m_Players;

    void Awake() override;

    std::string SocialName() const override { return m_SocialName; }
    bool OfferExplicitSignIn() const override { return m_OfferExplicitSignIn; }
    bool ExplicitSignInHint() const override { return m_OfferExplicitSignIn && !m_IsSignedIn; }
    bool IsLoggedIn() const override { return m_IsSignedIn; }
    bool IsBusy() const override { return false; }
    void DoLogInButtonAction() override;
    void DoLogOutButtonAction() override;
    void ShowGame() override {}
    void ShowLeaderboard(const std::optional<std::string>& leaderboard) override;
    void ShowAchievements() override;
    void ClearAllLoadedLeaderboards() override {}
    void ClearGlobalLoadedLeaderboards() override {}
    void ClearLoadedLeaderboard(const std::string&, bool) override {}
    Leaderboard* GetLeaderboardWithName(const std::string& boardName,
                                        std::optional<LeaderboardPlayerScope> scopeFilter) override;
    void GetLeaderboardScores(Leaderboard*) override {}
    void SubmitScore(const std::string& boardName, std::int32_t score, std::int32_t additionalData) override;
    void CreateLeaderboardChallenge(Leaderboard*, const std::string&) override {}
    void SubmitAchievement(const std::string& achievementId, double percentageComplete,
                           bool showNotification) override;
    void SubmitAchievements(const AchievementProgress& achievementProgress, bool showNotification) override;
    void ResetAchievements() override {}

    // The bridge's answers.
    void onAuthenticationSuccess(const std::string& text);
    void onAuthenticationFailed(const std::string& text);
    void refreshSignInState(const std::string& text);

    // A fall to signed out runs ResetToDefault, so another account gets an identity of its own.
    void UpdateIsSignedIn(bool value);
    // Removes the game-services identity of every user id this agent added to the registry.
    void ResetToDefault();
    // Queues the agent for the registry's start, on its child object "GameServicesManager".
    static void AddToSocialPlayManager();

    // A sign-in text: the id before the first comma, the Base64 picture after the last (with two
    // or more commas), the name between, so a name may hold commas. None without a comma or an id.
    struct SignIn {
        std::string id, name, picture;
    };
    static std::optional<SignIn> ParseSignInText(const std::string& text);

private:
    void ReadDefinitions();

    std::unique_ptr<android::AndroidJavaClass> m_Bridge;
    std::string m_SocialName;
    bool m_OfferExplicitSignIn = false;
    std::string m_FirstTimeLoginKey;
};

}  // namespace Kelvane::GameServices
