/*
 * Puts one process-wide activity behind the player class, so bridged code reads it from a static
 * field and then calls it by method name. Slot holds the single instance, Install creates and
 * registers it on first use, and Call records each request before choosing an answer. The inset
 * getters return whatever was last set on that shared object.
 */
#include "platform/android/DesktopActivity.h"

#include <cstdio>
#include <regex>

#include "platform/engine/Files.h"
#include "platform/engine/Log.h"

namespace android {

namespace {

class PlayerClass final : public JavaClassImpl {
public:
    explicit PlayerClass(std::shared_ptr<DesktopActivity> activity) : m_activity(std::move(activity)) {}
    JavaValue GetStatic(const std::string& field) override {
        // Each read makes a new wrapper around the same activity, so state changed through one
        // wrapper is seen through the others.
        if (field == "currentActivity") return std::make_shared<AndroidJavaObject>(m_activity);
        return JavaClassImpl::GetStatic(field);
    }
    std::shared_ptr<DesktopActivity> m_activity;
};

std::shared_ptr<DesktopActivity>& Slot() {
    static std::shared_ptr<DesktopActivity> activity;
    return activity;
}

// A missing argument or one of another type reads as empty text instead of failing; the static
// string keeps the returned reference valid.
const std::string& StringArg(const JavaArgs& args, std::size_t i) {
    static const std::string empty;
    if (i < args.size())
        if (const auto* s = std::get_if<std::string>(&args[i])) return *s;
    return empty;
}

// Base64 decoding of the shared picture; returns false on a malformed text.
bool DecodeBase64(const std::string& in, std::vector<std::uint8_t>& out) {
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    // For "TWFu", T is 19 and W is 22, so buffer becomes 19 * 64 + 22 = 1238 with 12 bits pending;
    // shifting out 4 gives 77, the byte for M, and 4 bits wait for the next character.
    int buffer = 0, bits = 0;
    for (char c : in) {
        if (c == '=') break;
        if (c == '\n' || c == '\r') continue;
        const int v = value(c);
        if (v < 0) return false;
        buffer = (buffer << 6) | v;
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>((buffer >> bits) & 0xFF));
        }
    }
    return true;
}

}  // namespace

DesktopActivity& DesktopActivity::Install() {
    if (!Slot()) {
        Slot() = std::make_shared<DesktopActivity>();
        AndroidJavaClass::Register(kPlayerClassName, std::make_shared<PlayerClass>(Slot()));
    }
    return *Slot();
}

DesktopActivity& DesktopActivity::Current() { return Install(); }

JavaValue DesktopActivity::Call(const std::string& method, const JavaArgs& args) {
    // Recorded before dispatch, so a method that ends in NoSuchMethodError is listed too.
    m_calls.push_back(method);
    if (method == "awake") return {};
    if (method == "removeVarnelSplash") {
        m_splashRemoved = true;
        return {};
    }
    if (method == "getSafeInsetTop") return m_insets.top;
    if (method == "getSafeInsetBottom") return m_insets.bottom;
    if (method == "getSafeInsetLeft") return m_insets.left;
    if (method == "getSafeInsetRight") return m_insets.right;
    if (method == "showShareSheet") {
        const std::string& title = StringArg(args, 0);
        const std::string& link = StringArg(args, 3);
        std::string kept;
        if (args.size() > 2 && std::holds_alternative<std::string>(args[2])) {
            std::vector<std::uint8_t> png;
            // Malformed text or a failed write leaves kept empty; the call is still logged and
            // returns normally.
            if (DecodeBase64(std::get<std::string>(args[2]), png)) {
                const auto path = engine::Files::PersistentDataPath() / "shared_picture.png";
                if (engine::Files::WriteFileAtomic(path, png)) kept = path.string();
            }
        }
        engine::Log::Info("Share sheet: \"" + title + "\" " + link + (kept.empty() ? "" : " picture " + kept));
        return {};
    }
    throw AndroidJavaException("java.lang.NoSuchMethodError: no method " + method + " on the activity");
}

bool DesktopActivity::ParseSafeInsets(const std::string& text, SafeInsets& out) {
    static const std::regex pattern(R"((\d{1,5}),(\d{1,5}),(\d{1,5}),(\d{1,5}))");
    std::smatch m;
    // The whole text must match, and five digits at most keep std::stoi in range. On a mismatch
    // out stays unchanged.
    if (!std::regex_match(text, m, pattern)) return false;
    out = {std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4])};
    return true;
}

}  // namespace android
