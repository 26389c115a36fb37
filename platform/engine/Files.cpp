#include "platform/engine/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <algorithm>

#include "platform/engine/StaticReset.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// The engine serves any game, so its fallback folder names none; the application sets its own.
fs::path DefaultDataPath() {
    std::error_code ec;
    const fs::path temp = fs::temp_directory_path(ec);
    return (ec ? fs::path("/tmp") : temp) / "persistent-data";
}

fs::path g_dataPath = DefaultDataPath();
fs::path g_packagePath = "content";

const bool g_reset = StaticReset::Register([] {
    g_dataPath = DefaultDataPath();
    g_packagePath = "content";
});

std::string Errno(const std::string& what) { return what + ": " + std::strerror(errno); }

class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (m_fd >= 0) ::close(m_fd);
    }
    int get() const { return m_fd; }
    // Closes now, so that a failing close can be reported.
    bool Close() {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

fs::path FolderOf(const fs::path& path) { return path.has_parent_path() ? path.parent_path() : fs::path("."); }

// One temporary name per target: a write cut short by a crash leaves at most one stale file,
// which the next write of the same target replaces.
fs::path TempFor(const fs::path& path) { return FolderOf(path) / ("." + path.filename().string() + ".tmp"); }

// Writes and syncs the temporary file. Whatever was at its name (a stale file, or a link planted
// there) is removed first and the new file is created exclusively without following links, so
// the write can only land in a fresh file of our own.
std::string WriteTemp(const fs::path& temp, const void* data, std::size_t size) {
    if (::unlink(temp.c_str()) != 0 && errno != ENOENT) return Errno("cannot remove the stale " + temp.string());
    Descriptor fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (fd.get() < 0) return Errno("cannot create " + temp.string());
    std::string error;
    if (!WriteAll(fd.get(), static_cast<const std::uint8_t*>(data), size))
        error = Errno("cannot write " + temp.string());
    else if (::fdatasync(fd.get()) != 0)
        error = Errno("cannot sync " + temp.string());
    else if (!fd.Close())
        error = Errno("cannot close " + temp.string());
    if (!error.empty()) ::unlink(temp.c_str());
    return error;
}

void SyncFolder(const fs::path& folder) {
    Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
}

}  // namespace

WriteResult AtomicWriteBatch::Replace(const fs::path& path, const void* data, std::size_t size) {
    const fs::path temp = TempFor(path);
    if (std::string error = WriteTemp(temp, data, size); !error.empty()) return WriteResult::Failure(std::move(error));
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        std::string error = Errno("cannot rename " + temp.string() + " to " + path.string());
        ::unlink(temp.c_str());
        return WriteResult::Failure(std::move(error));
    }
    const fs::path folder = FolderOf(path);
    if (std::find(m_folders.begin(), m_folders.end(), folder) == m_folders.end()) m_folders.push_back(folder);
    return {};
}

void AtomicWriteBatch::SyncFolders() {
    for (const fs::path& folder : m_folders) SyncFolder(folder);
    m_folders.clear();
}

void Files::SetPersistentDataPath(const fs::path& folder) { g_dataPath = folder; }
void Files::SetPackagePath(const fs::path& folder) { g_packagePath = folder; }
const fs::path& Files::PersistentDataPath() { return g_dataPath; }
const fs::path& Files::PackagePath() { return g_packagePath; }

std::optional<Bytes> Files::ReadFile(const fs::path& path, std::string* reason) {
    const auto fail = [&](const std::string& why) -> std::optional<Bytes> {
        if (reason) *reason = path.string() + " " + why;
        return std::nullopt;
    };
    // Non-blocking, so that a pipe at the name cannot hold the caller; it is refused below.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) return fail(std::string("cannot be opened: ") + std::strerror(errno));
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) return fail(std::string("cannot be examined: ") + std::strerror(errno));
    if (S_ISDIR(info.st_mode)) return fail("is a folder, not a file");
    if (!S_ISREG(info.st_mode)) return fail("is not a regular file");
    Bytes bytes(static_cast<std::size_t>(info.st_size));
    std::size_t used = 0;
    for (;;) {
        if (used == bytes.size()) bytes.resize(bytes.size() + 4096);  // the file may have grown
        const ssize_t n = ::read(fd.get(), bytes.data() + used, bytes.size() - used);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(std::string("cannot be read: ") + std::strerror(errno));
        }
        if (n == 0) break;
        used += static_cast<std::size_t>(n);
    }
    bytes.resize(used);
    return bytes;
}

std::optional<std::string> Files::ReadText(const fs::path& path, std::string* reason) {
    auto bytes = ReadFile(path, reason);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

std::optional<Bytes> Files::ReadPackageFile(std::string_view relativePath) {
    const fs::path rel(relativePath);
    // Package reads stay inside the package folder.
    if (rel.is_absolute()) return std::nullopt;
    for (const auto& part : rel)
        if (part == "..") return std::nullopt;
    return ReadFile(g_packagePath / rel);
}

WriteResult Files::WriteFileAtomic(const fs::path& path, const void* data, std::size_t size) {
    return AtomicWriteBatch().Replace(path, data, size);
}

}  // namespace engine
