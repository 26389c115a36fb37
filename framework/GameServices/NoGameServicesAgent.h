// The agent in place until a platform agent registers: it answers no and does nothing, so callers
// need not check whether an agent is set.
#pragma once

#include "framework/GameServices/GameServicesAgent.h"

namespace Kelvane::GameServices {

// Gives each agent method a fixed answer or an empty body; GameServices::Agent hands out one
// shared instance, which has no fields and so carries nothing from one caller to the next.
class NoGameServicesAgent : public GameServicesAgent {
public:
    std::string SocialName() const override { return "(null)"; }
    bool OfferExplicitSignIn() const override { return false; }
    // False makes GameServicesUIHelper show its signed-in objects while no agent is registered.
    bool ExplicitSignInHint() const override { return false; }
    bool IsLoggedIn() const override { return false; }
    bool IsBusy() const override { return false; }
    void DoLogInButtonAction() override {}
    void DoLogOutButtonAction() override {}
    void ShowGame() override {}
    void ShowLeaderboard(const std::optional<std::string>&) override {}
    void ShowAchievements() override {}
    void ClearAllLoadedLeaderboards() override {}
    void ClearGlobalLoadedLeaderboards() override {}
    void ClearLoadedLeaderboard(const std::string&, bool) override {}
    // Null is the interface's answer for an unknown board, so callers must test the result.
    Leaderboard* GetLeaderboardWithName(const std::string&, std::optional<LeaderboardPlayerScope>) override {
        return nullptr;
    }
    void GetLeaderboardScores(Leaderboard*) override {}
    // The score is dropped, not kept for a later agent; a call that must reach the platform has to
    // wait in GameServices::DoAfterAgentIsSet.
    void SubmitScore(const std::string&, std::int32_t, std::int32_t) override {}
    void CreateLeaderboardChallenge(Leaderboard*, const std::string&) override {}
    void SubmitAchievement(const std::string&, double, bool) override {}
    void SubmitAchievements(const AchievementProgress&, bool) override {}
    void ResetAchievements() override {}
};

}  // namespace Kelvane::GameServices
