// A fresh folder for a fuzz target's files, in memory where the system has a memory file system
// (the readers write on every input), removed when the process ends.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace fuzzing {

inline std::filesystem::path MakeScratchFolder(const std::string& prefix) {
    static std::filesystem::path made;  // one a process: each target makes its folder once
    std::error_code ec;
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : std::filesystem::temp_directory_path();
    std::string folder = (base / (prefix + "-XXXXXX")).string();
    if (!mkdtemp(folder.data())) std::abort();
    made = folder;
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(made, ignored);
    });
    return made;
}

}  // namespace fuzzing
