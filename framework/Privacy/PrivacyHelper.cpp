/*
 * Puts a hub component on the framework root before the first scene loads and keeps what it learns
 * in statics, so callers need no instance. Awake reads the build settings and registers the
 * message handlers; Start then either signals at once, when no consent platform is integrated, or
 * requests the consent information. The answer comes back later as a message, and a successful
 * load or a closed options form leads to SignalCMPLoaded, which refreshes the consent values
 * before it calls the listeners.
 */
#include "framework/Privacy/PrivacyHelper.h"

#include <algorithm>
#include <cctype>

#include "framework/ExecutionOrder.h"
#include "framework/Runtime/KelvaneManager.h"
#include "framework/Runtime/PlatformUtils.h"
#include "framework/Services/FirebaseInit.h"
#include "platform/android/AndroidJava.h"
#include "platform/android/DesktopPrivacyCMP.h"
#include "platform/engine/Log.h"
#include "platform/engine/RuntimeInitialize.h"
#include "platform/engine/StaticReset.h"

namespace Kelvane::Privacy {
namespace {

const bool g_reset = engine::StaticReset::Register([] { PrivacyHelper::ResetStatics(); });
const bool g_queued = engine::RuntimeInitialize::Register(engine::RuntimeInitializeLoadType::BeforeSceneLoad,
                                                          [] { PrivacyHelper::AddToKelvaneManager(); });

// An empty string counts as blank too, since all_of is true for an empty range.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

void PrivacyHelper::AddToKelvaneManager() {
    Base::Runtime::KelvaneManager::AddComponentOnStart<PrivacyHelper>(android::DesktopPrivacyCMP::kReceiver);
}

int PrivacyHelper::ExecutionOrder() const { return ::ExecutionOrder::PrivacyHelper; }

void PrivacyHelper::Awake() {
    // Comes first because Start branches on the integration flag and each call to the platform
    // needs the class opened here.
    ReadBuildSettings(Base::Runtime::KelvaneManager::Settings());
    RegisterMessage("OnCMPDidLoad", &PrivacyHelper::OnCMPDidLoad);
    RegisterMessage("OnCMPLoadError", &PrivacyHelper::OnCMPLoadError);
    RegisterMessage("OnPrivacyOptionsComplete", &PrivacyHelper::OnPrivacyOptionsComplete);
}

void PrivacyHelper::ReadBuildSettings(const std::map<std::string, std::string>& settings) {
    const auto integrated = settings.find(CMPIntegratedKey);
    // Only the exact text "True" counts; a missing key or "true" means not integrated.
    s_CMPIntegrated = integrated != settings.end() && integrated->second == "True";
    const auto policy = settings.find(PolicyURLKey);
    s_PolicyURL = policy == settings.end() ? "" : policy->second;
    try {
        _cmpHelper = std::make_shared<android::AndroidJavaClass>(android::DesktopPrivacyCMP::kClassName);
    } catch (const android::AndroidJavaException& e) {
        // With no class object CallCMP returns an empty string at once, so the hub keeps running
        // without answers.
        _cmpHelper.reset();
        engine::Log::Warning(std::string("PrivacyHelper: the consent class cannot be opened: ") + e.what());
    }
}

void PrivacyHelper::Start() {
    if (!s_CMPIntegrated) {
        SignalCMPLoaded();
        return;
    }
    // The consent platform is asked only once crash reporting can report what it does.
    Services::FirebaseInit::WhenInitialised([] { RequestConsentInfoUpdate(); });
}

void PrivacyHelper::OnApplicationPause(bool paused) {
    // Coming back to the foreground retries a failed load. The flag is cleared before the request
    // so that a new failure can set it again for the next return.
    if (paused || !s_CMPLoadError) return;
    s_CMPLoadError = false;
    RequestConsentInfoUpdate();
}

void PrivacyHelper::RegisterListener(IConsentListener* listener) {
    if (listener && std::find(s_Listeners.begin(), s_Listeners.end(), listener) == s_Listeners.end())
        s_Listeners.push_back(listener);
}

void PrivacyHelper::UnregisterListener(IConsentListener* listener) { std::erase(s_Listeners, listener); }

bool PrivacyHelper::ConsentGrantedForTCFPurposes(std::span<const std::int32_t> purposes) {
    // Purpose n is the character at index n - 1. For "1000000111" the purposes 1, 8, 9 and 10 read
    // indexes 0, 7, 8 and 9 and are all granted; for "1" purpose 8 lies past the end and counts as
    // refused. Testing p >= 1 first keeps zero and negative numbers from becoming an index.
    return std::all_of(purposes.begin(), purposes.end(), [](std::int32_t p) {
        return p >= 1 && static_cast<std::size_t>(p) <= s_TCFPurposeConsents.size() &&
               s_TCFPurposeConsents[static_cast<std::size_t>(p) - 1] == '1';
    });
}

void PrivacyHelper::OnCMPDidLoad(const std::string& data) {
    // Both values are set before the signal because listeners read them from inside their
    // callback. Any text but "True" gives false, which differs from the empty optional that means
    // no answer yet.
    s_CMPLoaded = true;
    s_GDPRApplies = data == "True";
    SignalCMPLoaded();
}

// Listeners are not told of a failure; the flag only arms the retry in OnApplicationPause.
void PrivacyHelper::OnCMPLoadError(const std::string&) { s_CMPLoadError = true; }

void PrivacyHelper::OnPrivacyOptionsComplete(const std::string&) { SignalCMPLoaded(); }

void PrivacyHelper::SignalCMPLoaded() {
    // Listeners registered during the signal are not told this time; one that leaves is skipped.
    const std::vector<IConsentListener*> listeners = s_Listeners;
    // Read once so that the whole round delivers the same kind of signal.
    const bool integrated = s_CMPIntegrated;
    if (integrated) {
        // A blank string where the GDPR does not apply, or is not known to, leaves the analytics
        // consent undecided instead of refused.
        s_TCFPurposeConsents = CallCMP("readIABString", "IABTCF_PurposeConsents");
        // Where the GDPR applies, a player who left the purposes blank has granted nothing.
        if (!IsBlank(s_TCFPurposeConsents)) s_AnalyticsConsent = ConsentGrantedForTCFPurposes(AnalyticsPurposes);
        else if (s_GDPRApplies.value_or(false)) s_AnalyticsConsent = false;
        else s_AnalyticsConsent.reset();
    } else {
        s_NotIntegratedSignalled = true;
    }
    for (IConsentListener* listener : listeners) {
        // The copied list holds plain pointers the hub does not own. A listener removed by an
        // earlier callback may already be destroyed, so membership is checked again before each
        // call.
        if (std::find(s_Listeners.begin(), s_Listeners.end(), listener) == s_Listeners.end()) continue;
        if (integrated) listener->OnCMPLoaded();
        else listener->OnCMPNotIntegrated();
    }
}

void PrivacyHelper::PerformPrivacyButtonAction() {
    // Until the platform has answered, the button falls through to the policy page.
    if (s_GDPRApplies.value_or(false)) {
        CallCMP("presentPrivacyOptionsForm");
        return;
    }
    if (s_PolicyURL.empty()) {
        engine::Log::Warning("PrivacyHelper: the build names no privacy-policy page");
        return;
    }
    Base::Runtime::PlatformUtils::OpenURL(s_PolicyURL);
}

void PrivacyHelper::RequestConsentInfoUpdate() { CallCMP("requestConsentInfoUpdate"); }

// With a key the Java method's string is returned, without one the method is called for its
// effect. An empty result can therefore mean an empty value, a failed call or no class.
std::string PrivacyHelper::CallCMP(const char* method, const std::optional<std::string>& key) {
    if (!_cmpHelper) return {};
    try {
        if (key) return _cmpHelper->CallStatic<std::string>(method, *key);
        _cmpHelper->CallStatic(method);
    } catch (const android::AndroidJavaException& e) {
        engine::Log::Error(std::string("PrivacyHelper: ") + method + " failed: " + e.what());
    }
    return {};
}

void PrivacyHelper::ResetStatics() {
    s_Listeners.clear();
    s_AnalyticsConsent.reset();
    s_GDPRApplies.reset();
    s_CMPIntegrated = false;
    s_CMPLoadError = false;
    s_CMPLoaded = false;
    s_NotIntegratedSignalled = false;
    s_TCFPurposeConsents.clear();
    s_PolicyURL.clear();
    _cmpHelper.reset();
}

}  // namespace Kelvane::Privacy
