// Feeds arbitrary bytes to the preferences loader as the "prefs.sqlite3" of the data folder, then
// reads, changes and commits. Whatever the file holds, loading may only skip rows or set the file
// aside; the commit must succeed and what it committed must read back after a reopen.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "tests/fuzz/ScratchFolder.h"

using engine::PlayerPrefs;

namespace {

const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        engine::Log::SetPrintLevel(engine::Log::Level::Silent);
        return fuzzing::MakeScratchFolder("rb-fuzz-prefs");
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path& folder = Folder();
    PlayerPrefs::Close();
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        std::filesystem::remove_all(entry.path(), ec);
    engine::Files::SetPersistentDataPath(folder);
    std::ofstream(folder / "prefs.sqlite3", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    const int before = PlayerPrefs::GetInt("savedata_ver", 0);
    const std::string text = PlayerPrefs::GetString("main_cdns", "");
    PlayerPrefs::SetInt("savedata_ver", before + 1);
    PlayerPrefs::SetString("fuzz", text + "x");
    PlayerPrefs::DeleteKey("crc_config_v_key");
    if (!PlayerPrefs::Save()) std::abort();
    PlayerPrefs::Close();
    if (PlayerPrefs::GetInt("savedata_ver", before) != before + 1) std::abort();
    if (PlayerPrefs::GetString("fuzz", "") != text + "x") std::abort();
    if (PlayerPrefs::HasKey("crc_config_v_key")) std::abort();
    PlayerPrefs::Close();
    return 0;
}
