/*
 * Remembers which object and method to answer, then replies to each request or launch with a
 * letter from the settings. A caller has to connect first: without a receiver a call is still
 * recorded, but no message goes out. The letters are global and come from the device file, while
 * the receiver belongs to the ReviewClass instance.
 */
#include "platform/android/DesktopReview.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/android/AndroidJava.h"
#include "platform/device/CallRecord.h"
#include "platform/device/DeviceFile.h"
#include "platform/engine/Messages.h"
#include "platform/engine/StaticReset.h"

namespace android {
namespace {

constexpr const char* kRecord = "review";

struct Settings {
    std::string info = "i";
    std::string flow = "c";
};

Settings g_settings;

[[maybe_unused]] const bool g_reset = engine::StaticReset::Register([] { g_settings = {}; });

// The key must be present, since at() throws otherwise; the caller passes one it is just iterating
// over. {"flow": "x"} ends in the error that "flow" must be "c" or "f".
std::string Choice(const nlohmann::json& value, const char* key, const char* a, const char* b) {
    const auto& item = value.at(key);
    if (!item.is_string() || (item != a && item != b))
        throw std::invalid_argument(std::string("\"") + key + "\" must be \"" + a + "\" or \"" + b + "\"");
    return item.get<std::string>();
}

[[maybe_unused]] const bool g_deviceKey = device::DeviceFile::RegisterKey("review", [](const nlohmann::json& value) {
    if (!value.is_object()) throw std::invalid_argument("must be an object with \"info\" or \"flow\"");
    // Starts from the defaults, not from the current settings: {"info": "n"} makes "request"
    // answer "n" and sets "launch" back to "c". g_settings is replaced only once every member has
    // passed.
    Settings parsed;
    for (const auto& [key, item] : value.items()) {
        if (key == "info")
            parsed.info = Choice(value, "info", "i", "n");
        else if (key == "flow")
            parsed.flow = Choice(value, "flow", "c", "f");
        else
            throw std::invalid_argument("unknown setting \"" + key + "\" (info, flow)");
    }
    g_settings = parsed;
});

// A missing argument or one of another type reads as empty; a "connect" without an object name
// therefore leaves nothing to answer.
std::string StringArg(const JavaArgs& args, std::size_t i) {
    if (i < args.size())
        if (const auto* s = std::get_if<std::string>(&args[i])) return *s;
    return {};
}

class ReviewClass final : public JavaClassImpl {
public:
    JavaValue CallStatic(const std::string& method, const JavaArgs& args) override {
        if (method == "connect") {
            m_object = StringArg(args, 0);
            m_method = StringArg(args, 1);
            device::CallRecord::Append(kRecord, method, {m_object, m_method});
            return {};
        }
        if (method == "disconnect") {
            device::CallRecord::Append(kRecord, method, nlohmann::ordered_json::array());
            m_object.clear();
            m_method.clear();
            return {};
        }
        if (method == "request" || method == "launch") {
            device::CallRecord::Append(kRecord, method, nlohmann::ordered_json::array());
            Reply(method == "request" ? g_settings.info : g_settings.flow);
            return {};
        }
        return JavaClassImpl::CallStatic(method, args);
    }

private:
    // Nothing answers once disconnected, as the phone forgets the object.
    void Reply(const std::string& text) const {
        if (!m_object.empty()) engine::SendMessage(m_object, m_method, text);
    }

    std::string m_object;
    std::string m_method;
};

}  // namespace

void DesktopReview::Register() { AndroidJavaClass::Register(kReviewClassName, std::make_shared<ReviewClass>()); }

}  // namespace android
