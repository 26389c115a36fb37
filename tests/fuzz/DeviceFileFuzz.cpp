// Feeds arbitrary bytes to the device file's reader and its stand-ins' readers. A file may only be
// refused with DeviceFileError; whatever a stand-in accepts stays within its bounds.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/device/DeviceFile.h"
#include "platform/engine/Log.h"
#include "platform/purchasing/SimulatedStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (engine::Log::SetPrintLevel(engine::Log::Level::Silent), true);
    (void)quiet;
    purchasing::SimulatedStore::settings() = {};
    try {
        device::DeviceFile::Apply(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json");
    } catch (const device::DeviceFileError&) {
        return 0;
    }
    const int frames = purchasing::SimulatedStore::settings().answerFrames;
    if (frames < 1 || frames > 100000) std::abort();
    return 0;
}
