/*
 * Answers the game-services class from two sources: static fields come from a JSON file in the
 * package, and sign-in results follow g_settings, which the device file fills. A known static call
 * is first appended to the call record and then, where it has a reply, answered by an engine
 * message to the agent object; the call itself returns nothing. Fields are loaded once per
 * registered class object, whereas the settings are read anew at each call.
 */
#include "platform/android/DesktopGameServices.h"

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/android/AndroidJava.h"
#include "platform/device/CallRecord.h"
#include "platform/device/DeviceFile.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/Messages.h"
#include "platform/engine/StaticReset.h"

namespace android {
namespace {

constexpr const char* kRecord = "gameservices";
constexpr const char* kAgentObject = "GameServicesManager";
constexpr const char* kFieldsFile = "game-services.json";

struct Player {
    std::string id, name;
};

// With no player a sign-in fails just as it does with failSignIn; when both are set, failSignIn
// wins.
struct Settings {
    std::optional<Player> player;
    bool failSignIn = false;
};

Settings g_settings;

[[maybe_unused]] const bool g_reset = engine::StaticReset::Register([] { g_settings = {}; });

[[maybe_unused]] const bool g_deviceKey = device::DeviceFile::RegisterKey("gameservices", [](const nlohmann::json& value) {
    if (!value.is_object()) throw std::invalid_argument("must be an object with \"player\" or \"signIn\"");
    // Values are gathered here and stored only after the whole object has been accepted, so a
    // rejected one leaves the previous settings in place, and an accepted one replaces them
    // completely.
    Settings parsed;
    for (const auto& [key, item] : value.items()) {
        if (key == "player") {
            // The order matters: contains must come before the lookup, because reading a missing
            // key of a const JSON object is undefined. An empty id is refused, but an empty name
            // is accepted.
            if (!item.is_object() || !item.contains("id") || !item["id"].is_string() || item["id"] == "" ||
                !item.contains("name") || !item["name"].is_string())
                throw std::invalid_argument("\"player\" must be {\"id\": text, \"name\": text}");
            parsed.player = Player{item["id"].get<std::string>(), item["name"].get<std::string>()};
        } else if (key == "signIn") {
            if (item != "fail") throw std::invalid_argument("\"signIn\" must be \"fail\"");
            parsed.failSignIn = true;
        } else {
            throw std::invalid_argument("unknown setting \"" + key + "\" (player, signIn)");
        }
    }
    g_settings = parsed;
});

// Keeps one entry per argument so positions stay meaningful. Types not listed here, text and truth
// values among them, are written as null: (5, "a") becomes [5,null].
nlohmann::ordered_json ToJson(const JavaArgs& args) {
    auto out = nlohmann::ordered_json::array();
    for (const auto& a : args) {
        if (const auto* i = std::get_if<int>(&a)) out.push_back(*i);
        else if (const auto* d = std::get_if<double>(&a)) out.push_back(*d);
        else if (const auto* iv = std::get_if<std::vector<int>>(&a)) out.push_back(*iv);
        else if (const auto* dv = std::get_if<std::vector<double>>(&a)) out.push_back(*dv);
        else out.push_back(nullptr);
    }
    return out;
}

class GameServicesClass final : public JavaClassImpl {
public:
    JavaValue GetStatic(const std::string& field) override {
        const nlohmann::json& fields = Fields();
        const auto it = fields.find(field);
        if (it == fields.end()) return JavaClassImpl::GetStatic(field);
        if (it->is_string()) return it->get<std::string>();
        if (it->is_boolean()) return it->get<bool>();
        if (it->is_array()) {
            // An empty array passes either element check, so the field's name decides the type.
            // This matters because FromJava accepts only the exact type asked for.
            const bool names = field.ends_with("Names");
            if (names && std::all_of(it->begin(), it->end(), [](const auto& v) { return v.is_string(); }))
                return it->get<std::vector<std::string>>();
            if (!names && std::all_of(it->begin(), it->end(), [](const auto& v) { return v.is_number_integer(); }))
                return it->get<std::vector<int>>();
        }
        throw AndroidJavaException("game-services field \"" + field + "\" has the wrong type in " + kFieldsFile);
    }

    JavaValue CallStatic(const std::string& method, const JavaArgs& args) override {
        static const std::vector<std::string> known{"initialise",     "startSignIn",       "startSignOut",
                                                    "showLeaderboard", "showAchievements",  "submitScore",
                                                    "submitAchievement", "submitAchievements"};
        // Unknown methods go to the base class before anything is recorded, so the record holds
        // only the names listed above.
        if (std::find(known.begin(), known.end(), method) == known.end()) return JavaClassImpl::CallStatic(method, args);
        device::CallRecord::Append(kRecord, method, ToJson(args));
        if (method == "initialise") {
            // A silent attempt: without a usable player nothing is sent, whereas "startSignIn"
            // reports the failure.
            if (g_settings.player && !g_settings.failSignIn) SignIn();
        } else if (method == "startSignIn") {
            if (g_settings.player && !g_settings.failSignIn)
                SignIn();
            else
                engine::SendMessage(kAgentObject, "onAuthenticationFailed", "");
        } else if (method == "startSignOut") {
            engine::SendMessage(kAgentObject, "refreshSignInState", "0");
        } else if (method == "submitScore") {
            engine::SendMessage(kAgentObject, "onSubmitScoreSuccess", "");
        }
        return {};
    }

private:
    // Needs g_settings.player to be set, which both callers check. Player "p1" named "Ann" is sent
    // as "p1,Ann,", with the closing comma.
    static void SignIn() {
        engine::SendMessage(kAgentObject, "onAuthenticationSuccess",
                            g_settings.player->id + "," + g_settings.player->name + ",");
    }

    // Read on first use, once the package folder is known.
    const nlohmann::json& Fields() {
        if (m_fields) return *m_fields;
        const auto path = engine::Files::PackagePath() / kFieldsFile;
        std::string reason;
        const auto text = engine::Files::ReadText(path, &reason);
        // Parsing without exceptions turns malformed text into a discarded value, which fails the
        // object check below just as the null for an unreadable file does.
        auto parsed = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
        if (!parsed.is_object()) {
            engine::Log::Error("Game services stand-in: cannot use " + path.string() +
                               (reason.empty() ? std::string(" (not a JSON object)") : ": " + reason));
            // The empty object is cached as well, so the error is logged once and later field
            // reads go to the base class.
            parsed = nlohmann::json::object();
        }
        return m_fields.emplace(std::move(parsed));
    }

    std::optional<nlohmann::json> m_fields;
};

}  // namespace

void DesktopGameServices::Register() {
    AndroidJavaClass::Register(kGameServicesClassName, std::make_shared<GameServicesClass>());
}

}  // namespace android
