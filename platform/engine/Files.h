// The application's folders: the persistent data folder (writable) and the read-only package
// folder. WriteFileAtomic is the one safe way to write a file: temporary file in the same folder,
// write, sync, rename over the old one, sync the folder; on failure the old file is untouched.
// AtomicWriteBatch does the same for several files that are replaced together, with one folder sync.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using Bytes = std::vector<std::uint8_t>;

// The outcome of a write: true when it succeeded, else the reason (the old file is then intact).
class WriteResult {
public:
    WriteResult() = default;
    static WriteResult Failure(std::string reason) {
        WriteResult result;
        result.m_error = std::move(reason);
        return result;
    }
    explicit operator bool() const { return !m_error; }
    // Empty on success.
    const std::string& error() const {
        static const std::string none;
        return m_error ? *m_error : none;
    }

private:
    std::optional<std::string> m_error;
};

// Files replaced together with one folder sync: Replace writes each file under its temporary
// name; Commit (or the batch's end) starts every file's write-back, syncs them all, then renames
// each over its target, then syncs each folder once. Writing every file before syncing any lets
// one journal commit carry all their data, and no target is replaced before every file's data is on the disk, so a
// crash at any point leaves every file whole, old or new. A Replace that fails leaves its target as it was and the
// files staged before it still commit.
class AtomicWriteBatch {
public:
    AtomicWriteBatch() = default;
    AtomicWriteBatch(const AtomicWriteBatch&) = delete;
    AtomicWriteBatch& operator=(const AtomicWriteBatch&) = delete;
    // Commits what is staged; a failure can only be logged here.
    ~AtomicWriteBatch();

    WriteResult Replace(const std::filesystem::path& path, const void* data, std::size_t size);
    WriteResult Replace(const std::filesystem::path& path, const Bytes& bytes) {
        return Replace(path, bytes.data(), bytes.size());
    }
    // A failing sync replaces none of the files; a failing rename stops the renames there, and
    // the files after it keep their old contents. Either way no temporary file stays behind.
    WriteResult Commit();

private:
    struct Staged {
        std::filesystem::path target;
        std::filesystem::path temp;
        int fd;  // open until it is synced
    };
    void Discard(std::size_t from);

    std::vector<Staged> m_staged;
};

class Files {
public:
    static void SetPersistentDataPath(const std::filesystem::path& folder);
    static void SetPackagePath(const std::filesystem::path& folder);
    static const std::filesystem::path& PersistentDataPath();
    static const std::filesystem::path& PackagePath();

    // Reads a whole regular file; nullopt when it is missing, a folder or unreadable, with the
    // reason in `reason` when one is given.
    static std::optional<Bytes> ReadFile(const std::filesystem::path& path, std::string* reason = nullptr);
    static std::optional<std::string> ReadText(const std::filesystem::path& path, std::string* reason = nullptr);
    // A file inside the package folder, by its relative name.
    static std::optional<Bytes> ReadPackageFile(std::string_view relativePath);

    static WriteResult WriteFileAtomic(const std::filesystem::path& path, const void* data, std::size_t size);
    static WriteResult WriteFileAtomic(const std::filesystem::path& path, const Bytes& bytes) {
        return WriteFileAtomic(path, bytes.data(), bytes.size());
    }
    static WriteResult WriteFileAtomic(const std::filesystem::path& path, std::string_view text) {
        return WriteFileAtomic(path, text.data(), text.size());
    }
};

}  // namespace engine
