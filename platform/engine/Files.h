// The application's folders: the persistent data folder (writable) and the read-only package
// folder. WriteFileAtomic is the one safe way to write a file: temporary file in the same folder,
// write, sync, rename over the old one, sync the folder; on failure the old file is untouched.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using Bytes = std::vector<std::uint8_t>;

class Files {
public:
    static void SetPersistentDataPath(const std::filesystem::path& folder);
    static void SetPackagePath(const std::filesystem::path& folder);
    static const std::filesystem::path& PersistentDataPath();
    static const std::filesystem::path& PackagePath();

    // Reads a whole file; nullopt when it is missing or unreadable.
    static std::optional<Bytes> ReadFile(const std::filesystem::path& path);
    static std::optional<std::string> ReadText(const std::filesystem::path& path);
    // A file inside the package folder, by its relative name.
    static std::optional<Bytes> ReadPackageFile(std::string_view relativePath);

    // Returns an empty string on success, else the reason (the old file is then intact).
    static std::string WriteFileAtomic(const std::filesystem::path& path, const void* data, std::size_t size);
    static std::string WriteFileAtomic(const std::filesystem::path& path, const Bytes& bytes) {
        return WriteFileAtomic(path, bytes.data(), bytes.size());
    }
    static std::string WriteFileAtomic(const std::filesystem::path& path, std::string_view text) {
        return WriteFileAtomic(path, text.data(), text.size());
    }
};

}  // namespace engine
