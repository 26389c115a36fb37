#include "platform/device/DeviceFile.h"

#include <map>

#include "platform/engine/Files.h"
#include "platform/engine/Log.h"

namespace device {
namespace {

std::map<std::string, DeviceFile::Reader>& Readers() {
    // Built on first use, because registrations come from static initialisers in other files,
    // whose order is not fixed.
    static std::map<std::string, DeviceFile::Reader> readers;
    return readers;
}

}  // namespace

bool DeviceFile::RegisterKey(const std::string& key, Reader reader) {
    // Thrown from a static initialiser this ends the program, so an empty or repeated key shows up
    // at start.
    if (key.empty() || Readers().count(key)) throw std::invalid_argument("the device key \"" + key + "\" is taken");
    Readers().emplace(key, std::move(reader));
    return true;
}

std::vector<std::string> DeviceFile::Keys() {
    std::vector<std::string> keys;
    for (const auto& [key, reader] : Readers()) keys.push_back(key);
    return keys;
}

void DeviceFile::Load(const std::filesystem::path& path) {
    std::error_code ec;
    // A missing path is not a directory either, so it falls through to ReadText, which supplies
    // the reason.
    if (std::filesystem::is_directory(path, ec))
        throw DeviceFileError("--device " + path.string() + ": is a folder, not a device file");
    std::string reason;
    const auto text = engine::Files::ReadText(path, &reason);
    if (!text)
        throw DeviceFileError("--device " + path.string() + ": cannot be read" + (reason.empty() ? "" : ": " + reason));
    Apply(*text, path.string());
}

void DeviceFile::Apply(const std::string& text, const std::string& fileName) {
    // The false argument makes a syntax error return a discarded value instead of throwing.
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded())
        throw DeviceFileError("--device " + fileName + ": is not JSON");
    if (!document.is_object())
        throw DeviceFileError("--device " + fileName + ": is not one JSON object with a key per stand-in");
    for (const auto& [key, value] : document.items()) {
        const auto reader = Readers().find(key);
        if (reader == Readers().end()) {
            // A JSON object holds each key once, so this is logged once per key.
            engine::Log::Warning("--device " + fileName + ": unknown key \"" + key + "\" ignored");
            continue;
        }
        try {
            // Caught per key, so one bad value does not keep the following keys from their
            // readers.
            reader->second(value);
        } catch (const std::exception& e) {
            engine::Log::Error("--device " + fileName + ": \"" + key + "\": " + e.what() + "; its defaults are kept");
        }
    }
}

}  // namespace device
