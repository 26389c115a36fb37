/*
 * Plays the consent dialog from settings alone: the device file's key fills g_settings, and a
 * static call turns them into stored preferences and a message to the receiver. PrivacyCMPClass
 * records a request first, then lets CollectConsent write the preferences, then sends the message,
 * so a receiver that reads the strings back finds the new values. The class holds no state of its
 * own; what lasts between calls sits in the two globals and the preferences.
 */
#include "platform/android/DesktopPrivacyCMP.h"

#include <stdexcept>
#include <string>

#include "platform/android/AndroidJava.h"
#include "platform/device/CallRecord.h"
#include "platform/device/DeviceFile.h"
#include "platform/engine/Messages.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/StaticReset.h"

namespace android {
namespace {

constexpr const char* kRecord = "consent";
constexpr const char* kPurposeConsents = "IABTCF_PurposeConsents";
constexpr const char* kGdprApplies = "IABTCF_gdprApplies";
// One character per purpose of the current TCF version.
constexpr std::size_t kPurposeCount = 11;

enum class Answer { Accept, Reject, Dismiss };

// What the player does when the dialog shows. The default: the GDPR does not apply, so no dialog
// shows and nothing is stored.
struct Settings {
    bool gdpr = false;
    Answer answer = Answer::Dismiss;
    bool loadError = false;
};

Settings g_settings;
// The first request answers with a load error when the device file asks for one.
bool g_loadErrorPending = false;

const bool g_reset = engine::StaticReset::Register([] {
    g_settings = {};
    g_loadErrorPending = false;
});

// Fills a local Settings, so a bad member throws before g_settings is touched. Members left out
// keep their defaults: {"gdpr": true} alone means the dialog shows and is dismissed.
Settings Parse(const nlohmann::json& value) {
    if (!value.is_object()) throw std::invalid_argument("must be an object");
    Settings s;
    for (const auto& [key, v] : value.items()) {
        if (key == "gdpr" || key == "load_error") {
            if (!v.is_boolean()) throw std::invalid_argument("\"" + key + "\" must be true or false");
            (key == "gdpr" ? s.gdpr : s.loadError) = v.get<bool>();
        } else if (key == "answer") {
            const std::string a = v.is_string() ? v.get<std::string>() : "";
            if (a == "accept") s.answer = Answer::Accept;
            else if (a == "reject") s.answer = Answer::Reject;
            else if (a == "dismiss") s.answer = Answer::Dismiss;
            else throw std::invalid_argument("\"answer\" must be \"accept\", \"reject\" or \"dismiss\"");
        } else {
            throw std::invalid_argument("unknown member \"" + key + "\"");
        }
    }
    return s;
}

const bool g_key = device::DeviceFile::RegisterKey("consent", [](const nlohmann::json& value) {
    g_settings = Parse(value);
    // Kept apart from the settings because one request uses it up, while g_settings stays as
    // parsed.
    g_loadErrorPending = g_settings.loadError;
});

std::string StringArg(const JavaArgs& args, const std::string& method) {
    if (args.size() != 1 || !std::holds_alternative<std::string>(args[0]))
        throw AndroidJavaException("java.lang.IllegalArgumentException: " + method + " takes one string");
    return std::get<std::string>(args[0]);
}

// Shows the dialog where the GDPR applies and stores what the player chose.
void CollectConsent() {
    if (!g_settings.gdpr) return;
    engine::PlayerPrefs::SetInt(kGdprApplies, 1);
    // By now the GDPR flag is stored, so a dismissed dialog leaves it at 1 and any earlier purpose
    // string as it was.
    if (g_settings.answer == Answer::Dismiss) return;
    // Accept stores "11111111111" and reject "00000000000": one answer for all 11 purposes.
    engine::PlayerPrefs::SetString(kPurposeConsents,
                                   std::string(kPurposeCount, g_settings.answer == Answer::Accept ? '1' : '0'));
}

class PrivacyCMPClass final : public JavaClassImpl {
public:
    JavaValue CallStatic(const std::string& method, const JavaArgs& args) override {
        if (method == "requestConsentInfoUpdate") {
            device::CallRecord::Append(kRecord, method, nlohmann::ordered_json::array());
            if (g_loadErrorPending) {
                // Cleared here, so one request fails, with nothing stored, and the next goes on to
                // CollectConsent. presentPrivacyOptionsForm neither checks nor clears the flag.
                g_loadErrorPending = false;
                engine::SendMessage(DesktopPrivacyCMP::kReceiver, "OnCMPLoadError", "load failed");
                return {};
            }
            CollectConsent();
            // Says whether the GDPR applies, not what was chosen: accept, reject and dismiss all
            // send "True".
            engine::SendMessage(DesktopPrivacyCMP::kReceiver, "OnCMPDidLoad", g_settings.gdpr ? "True" : "False");
            return {};
        }
        if (method == "readIABString") {
            // The argument is checked before the record is written, so a call with a wrong
            // argument throws and leaves no entry.
            const std::string key = StringArg(args, method);
            device::CallRecord::Append(kRecord, method, {key});
            if (!engine::PlayerPrefs::HasKey(key)) return {};
            return engine::PlayerPrefs::GetString(key);
        }
        if (method == "presentPrivacyOptionsForm") {
            device::CallRecord::Append(kRecord, method, nlohmann::ordered_json::array());
            CollectConsent();
            engine::SendMessage(DesktopPrivacyCMP::kReceiver, "OnPrivacyOptionsComplete", "");
            return {};
        }
        return JavaClassImpl::CallStatic(method, args);
    }
};

}  // namespace

void DesktopPrivacyCMP::Install() { AndroidJavaClass::Register(kClassName, std::make_shared<PrivacyCMPClass>()); }

}  // namespace android
