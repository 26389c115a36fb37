/*
 * Connects the game-services calls to a static Java class and turns the messages it sends back
 * into the shared events. Awake registers the message handlers, reads the definitions and becomes
 * the agent before it starts the platform side. Requests go out as positions in those definitions,
 * and unknown names are dropped without a call. Sign-in answers update a static signed-in flag and
 * the social-player registry; the ids added there are remembered so that signing out can remove
 * them.
 */
#include "framework/GameServices/AndroidGameServicesManager.h"

#include <algorithm>

#include "framework/GameServices/GameServices.h"
#include "framework/SocialPlay/AbstractSocialPlayManager.h"
#include "framework/SocialPlay/SocialPlay.h"
#include "platform/android/AndroidJava.h"
#include "platform/android/DesktopGameServices.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/RuntimeInitialize.h"
#include "platform/engine/StaticReset.h"

namespace Kelvane::GameServices {
namespace {

using SocialPlay::eSocialType;

// The flag is static, so a new component would otherwise start with the sign-in state of the
// previous run.
const bool g_reset = engine::StaticReset::Register([] { AndroidGameServicesManager::m_IsSignedIn = false; });

// Registered during static initialisation, so the component is queued before the first scene loads
// without any scene naming it.
[[maybe_unused]] const bool g_queued = engine::RuntimeInitialize::Register(
    engine::RuntimeInitializeLoadType::BeforeSceneLoad, [] { AndroidGameServicesManager::AddToSocialPlayManager(); });

}  // namespace

AndroidGameServicesManager::AndroidGameServicesManager() = default;
AndroidGameServicesManager::~AndroidGameServicesManager() = default;

void AndroidGameServicesManager::AddToSocialPlayManager() {
    SocialPlay::AbstractSocialPlayManager::AddComponentOnStart<AndroidGameServicesManager>("GameServicesManager");
}

// The order matters: handlers come first, then the bridge, then the values read through it, and
// the platform start last.
void AndroidGameServicesManager::Awake() {
    RegisterMessage("onAuthenticationSuccess", [this](const std::string& t) { onAuthenticationSuccess(t); });
    RegisterMessage("onAuthenticationFailed", [this](const std::string& t) { onAuthenticationFailed(t); });
    RegisterMessage("refreshSignInState", [this](const std::string& t) { refreshSignInState(t); });
    RegisterMessage("onSubmitScoreSuccess", [](const std::string&) { ActionSubmitScoreSuccess(); });
    RegisterMessage("onSubmitScoreFailed", [](const std::string&) { ActionSubmitScoreFailed(); });
    RegisterMessage("onAchievementProgressChanged", [](const std::string&) { ActionAchievementProgressChanged(); });
    RegisterMessage("onAchievementsReset", [](const std::string&) { ActionAchievementsResetSuccess(); });
    RegisterMessage("onAchievementsResetFailed", [](const std::string&) { ActionAchievementsResetFailed(); });

    SocialPlay::SocialPlay::SetService(eSocialType::SOCIAL_NATIVE, &GameServices::SocialPlayAdapter());
    m_Bridge = std::make_unique<android::AndroidJavaClass>(android::kGameServicesClassName);
    m_SocialName = m_Bridge->GetStatic<std::string>("socialName");
    m_OfferExplicitSignIn = m_Bridge->GetStatic<bool>("offerExplicitSignIn");
    // Names the preference that onAuthenticationSuccess checks, so it has to be read before a
    // sign-in can be answered.
    m_FirstTimeLoginKey = m_Bridge->GetStatic<std::string>("firstTimeLoginKey");
    ReadDefinitions();
    GameServices::SetAgent(*this);
    // Last, because the platform may answer from here on, and by now the handlers, definitions and
    // agent are all in place.
    m_Bridge->CallStatic("initialise");
}

void AndroidGameServicesManager::ReadDefinitions() {
    const auto names = m_Bridge->GetStatic<std::vector<std::string>>("leaderboardNames");
    const auto players = m_Bridge->GetStatic<std::vector<int>>("leaderboardPlayerScopes");
    const auto times = m_Bridge->GetStatic<std::vector<int>>("leaderboardTimeScopes");
    const auto refresh = m_Bridge->GetStatic<std::vector<int>>("leaderboardRefreshSeconds");
    // The four lists describe the same boards by position, so only positions present in all of
    // them are usable: lengths 3, 3, 2 and 3 keep two boards and log a warning.
    const std::size_t count = std::min({names.size(), players.size(), times.size(), refresh.size()});
    if (count != names.size() || count != players.size() || count != times.size() || count != refresh.size())
        engine::Log::Warning("Game services: the board lists differ in length; keeping the first " +
                               std::to_string(count) + " boards");
    // Refilling the list invalidates any pointer that GetLeaderboardWithName returned earlier.
    m_LeaderboardDefinitions.clear();
    for (std::size_t i = 0; i < count; ++i) {
        Leaderboard board;
        board.CommonName = names[i];
        // The platform's scope numbers are cast directly, so they have to follow the values of the
        // enumerators.
        board.PlayerScope = static_cast<LeaderboardPlayerScope>(players[i]);
        board.TimeScope = static_cast<LeaderboardTimeScope>(times[i]);
        board.TimeBetweenRefreshes = refresh[i];
        m_LeaderboardDefinitions.push_back(std::move(board));
    }
    m_AchievementCommonNames = m_Bridge->GetStatic<std::vector<std::string>>("achievementNames");
}

void AndroidGameServicesManager::DoLogInButtonAction() { m_Bridge->CallStatic("startSignIn"); }

void AndroidGameServicesManager::DoLogOutButtonAction() { m_Bridge->CallStatic("startSignOut"); }

void AndroidGameServicesManager::ShowLeaderboard(const std::optional<std::string>& leaderboard) {
    // Here -1 has two meanings: with no name given it is sent on as "no particular board", while
    // with a name it means the board is unknown and nothing is shown.
    const int index = leaderboard ? IndexOfLeaderboardWithName(*leaderboard) : -1;
    if (leaderboard && index < 0) return;
    m_Bridge->CallStatic("showLeaderboard", index);
}

void AndroidGameServicesManager::ShowAchievements() { m_Bridge->CallStatic("showAchievements"); }

// The pointer refers into the definition list, so it is valid only until that list changes; null
// means no board matched.
Leaderboard* AndroidGameServicesManager::GetLeaderboardWithName(const std::string& boardName,
                                                                std::optional<LeaderboardPlayerScope> scopeFilter) {
    const int index = IndexOfLeaderboardWithName(boardName, scopeFilter);
    return index < 0 ? nullptr : &m_LeaderboardDefinitions[static_cast<std::size_t>(index)];
}

void AndroidGameServicesManager::SubmitScore(const std::string& boardName, std::int32_t score,
                                             std::int32_t additionalData) {
    // No scope is given, so when several boards share the name the score goes to the first of
    // them.
    const int index = IndexOfLeaderboardWithName(boardName);
    if (index < 0) return;
    m_Bridge->CallStatic("submitScore", index, static_cast<int>(score), static_cast<int>(additionalData));
}

// The percentage is passed on unchanged, and the notification choice is not forwarded to the
// platform.
void AndroidGameServicesManager::SubmitAchievement(const std::string& achievementId, double percentageComplete,
                                                   bool /*showNotification*/) {
    const int index = IndexOfAchievementWithName(achievementId);
    if (index < 0) return;
    m_Bridge->CallStatic("submitAchievement", index, percentageComplete);
}

void AndroidGameServicesManager::SubmitAchievements(const AchievementProgress& achievementProgress,
                                                    bool /*showNotification*/) {
    std::vector<int> indices;
    std::vector<double> percentages;
    // When none of the ids is listed, the platform is not called at all.
    if (AchievementProgressToArrays(achievementProgress, indices, percentages) == 0) return;
    m_Bridge->CallStatic("submitAchievements", std::move(indices), std::move(percentages));
}

// Splits "id,name,picture" at the first and the last comma, so a name may contain commas:
// "42,Ann,Lee,pic.png" gives id "42", name "Ann,Lee" and picture "pic.png". With a single comma,
// as in "42,Ann", the picture stays empty. Text without a comma, or with an empty id, gives no
// result.
std::optional<AndroidGameServicesManager::SignIn> AndroidGameServicesManager::ParseSignInText(const std::string& text) {
    const auto first = text.find(',');
    if (first == std::string::npos || first == 0) return std::nullopt;
    SignIn s;
    s.id = text.substr(0, first);
    const auto last = text.rfind(',');
    if (last == first) {
        s.name = text.substr(first + 1);
    } else {
        s.name = text.substr(first + 1, last - first - 1);
        s.picture = text.substr(last + 1);
    }
    return s;
}

void AndroidGameServicesManager::onAuthenticationSuccess(const std::string& text) {
    const auto signIn = ParseSignInText(text);
    if (!signIn) {
        engine::Log::Warning("Game services: ignoring a sign-in without a user id");
        return;
    }
    // The same player can sign in repeatedly; keeping each id once means ResetToDefault removes it
    // once.
    if (std::find(m_Players.begin(), m_Players.end(), signIn->id) == m_Players.end()) m_Players.push_back(signIn->id);
    if (auto* registry = SocialPlayManager())
        registry->AddSocialPlayer(eSocialType::SOCIAL_NATIVE,
                                  {{"id", signIn->id}, {"username", signIn->name}, {"underage", "FALSE"},
                                   {"avatar", signIn->picture}},
                                  true);
    // The preference is saved before the event is raised, so later sign-ins, also after a restart,
    // do not count as the first. Handlers of this event run before the signed-in flag is updated
    // below.
    if (engine::PlayerPrefs::GetInt(m_FirstTimeLoginKey, 0) == 0) {
        engine::PlayerPrefs::SetInt(m_FirstTimeLoginKey, 1);
        engine::PlayerPrefs::Save();
        ActionFirstEverAuthenticatedSuccess();
    }
    // Set before the success event so that its handlers already see the signed-in state.
    UpdateIsSignedIn(true);
    ActionAuthenticatedSuccess();
}

// The failed event is raised on every failure, even when the player was already signed out and the
// state does not change.
void AndroidGameServicesManager::onAuthenticationFailed(const std::string& /*text*/) {
    UpdateIsSignedIn(false);
    ActionAuthenticatedFailed();
}

// Only the exact text "1" means signed in. This path changes the flag but adds no player and
// raises no authentication event.
void AndroidGameServicesManager::refreshSignInState(const std::string& text) { UpdateIsSignedIn(text == "1"); }

void AndroidGameServicesManager::UpdateIsSignedIn(bool value) {
    // Repeated reports of the same state stop here, so the hint event marks real changes only.
    if (m_IsSignedIn == value) return;
    m_IsSignedIn = value;
    // Players are removed before the hint event, so its handlers find the registry already
    // updated.
    if (!value) ResetToDefault();
    if (m_OfferExplicitSignIn) ActionExplicitSignInHintChanged();
}

// Removes only the ids this component added. The list is emptied even when there is no registry,
// so a later sign-out does not try them again.
void AndroidGameServicesManager::ResetToDefault() {
    if (auto* registry = SocialPlayManager())
        for (const std::string& id : m_Players) registry->RemoveSocialPlayer(eSocialType::SOCIAL_NATIVE, id);
    m_Players.clear();
}

}  // namespace Kelvane::GameServices
