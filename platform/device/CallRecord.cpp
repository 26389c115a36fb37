#include "platform/device/CallRecord.h"

#include <filesystem>
#include <fstream>
#include <set>

#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/StaticReset.h"
#include "platform/engine/Time.h"

namespace device {
namespace {

std::set<std::string> g_failed;

const bool g_reset = engine::StaticReset::Register([] { g_failed.clear(); });

}  // namespace

void CallRecord::Append(const std::string& standIn, const std::string& call, nlohmann::ordered_json args) {
    const std::filesystem::path folder = engine::Files::PersistentDataPath() / "device";
    std::error_code ec;
    // The error code is not examined: without the folder the open fails, and the stream check
    // below catches it.
    std::filesystem::create_directories(folder, ec);
    const nlohmann::ordered_json line{{"frame", engine::Time::frameCount()}, {"call", call}, {"args", std::move(args)}};
    std::ofstream out(folder / (standIn + ".jsonl"), std::ios::app);
    out << line.dump() << '\n';
    out.flush();
    if (!out && g_failed.insert(standIn).second)
        engine::Log::Warning("The record of " + standIn + " cannot be written in " + folder.string());
}

}  // namespace device
