/*
 * Keeps one mode, set by the device file, and applies it whenever a vibrator object is asked
 * something. Service hands out a new object each time, but the objects hold no state, so one
 * handed out earlier follows a later change of mode. Calls of a known form are recorded before
 * they are answered.
 */
#include "platform/android/DesktopVibrator.h"

#include <stdexcept>
#include <string>

#include "platform/device/CallRecord.h"
#include "platform/device/DeviceFile.h"
#include "platform/engine/StaticReset.h"

namespace android {
namespace {

constexpr const char* kRecord = "vibrator";

enum class Mode { Present, Absent, Error };

Mode g_mode = Mode::Present;

[[maybe_unused]] const bool g_reset = engine::StaticReset::Register([] { g_mode = Mode::Present; });

[[maybe_unused]] const bool g_deviceKey = device::DeviceFile::RegisterKey("vibrator", [](const nlohmann::json& value) {
    if (value.is_boolean())
        g_mode = value.get<bool>() ? Mode::Present : Mode::Absent;
    else if (value == "error")
        g_mode = Mode::Error;
    else
        throw std::invalid_argument("must be true, false or \"error\"");
});

class Vibrator final : public JavaObjectImpl {
public:
    JavaValue Call(const std::string& method, const JavaArgs& args) override {
        if (method == "hasVibrator") {
            device::CallRecord::Append(kRecord, method, nlohmann::ordered_json::array());
            // Mode::Error still counts as having a vibrator; only "vibrate" fails then.
            return g_mode != Mode::Absent;
        }
        if (method != "vibrate") throw AndroidJavaException("java.lang.NoSuchMethodError: no method " + method + " on the vibrator");
        nlohmann::ordered_json recorded = nlohmann::ordered_json::array();
        // The types decide the form and must match exactly: a single long long 50 is recorded as
        // [50], a pattern {0, 100} with the int -1 as [[0,100],-1]. An int duration matches
        // neither and throws without a record.
        if (args.size() == 1 && std::holds_alternative<long long>(args[0])) {
            recorded.push_back(std::get<long long>(args[0]));
        } else if (args.size() == 2 && std::holds_alternative<std::vector<long long>>(args[0]) &&
                   std::holds_alternative<int>(args[1])) {
            recorded.push_back(std::get<std::vector<long long>>(args[0]));
            recorded.push_back(std::get<int>(args[1]));
        } else {
            throw AndroidJavaException("java.lang.NoSuchMethodError: no such form of vibrate");
        }
        // Recorded before the mode is checked, so a refused vibration is in the record too.
        device::CallRecord::Append(kRecord, method, std::move(recorded));
        if (g_mode == Mode::Error) throw AndroidJavaException("java.lang.SecurityException: vibration refused");
        return {};
    }
};

}  // namespace

std::shared_ptr<AndroidJavaObject> DesktopVibrator::Service() {
    device::CallRecord::Append(kRecord, "getSystemService", {"vibrator"});
    return std::make_shared<AndroidJavaObject>(std::make_shared<Vibrator>());
}

}  // namespace android
