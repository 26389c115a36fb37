#include "platform/social/SocialSdk.h"

#include <nlohmann/json.hpp>

#include "platform/device/CallRecord.h"
#include "platform/engine/Messages.h"
#include "platform/engine/StaticReset.h"

namespace social {
namespace {

constexpr const char* kRecord = "social";
bool g_initialized = false;

const bool g_reset = engine::StaticReset::Register([] { Sdk::Reset(); });

}  // namespace

void Sdk::Init(std::function<void()> onInitComplete, std::function<void(bool)>) {
    device::CallRecord::Append(kRecord, "init", nlohmann::ordered_json::array());
    engine::PostToMain([done = std::move(onInitComplete)] {
        g_initialized = true;
        if (done) done();
    });
}

bool Sdk::IsInitialized() { return g_initialized; }

void Sdk::ActivateApp() { device::CallRecord::Append(kRecord, "activateApp", nlohmann::ordered_json::array()); }

void Sdk::SetDataProcessingOptions(const std::vector<std::string>& options, int country, int state) {
    device::CallRecord::Append(kRecord, "setDataProcessingOptions", {options, country, state});
}

void Sdk::SetAutoLogAppEventsEnabled(bool enabled) {
    device::CallRecord::Append(kRecord, "setAutoLogAppEventsEnabled", {enabled});
}

void Sdk::Reset() { g_initialized = false; }

}  // namespace social
