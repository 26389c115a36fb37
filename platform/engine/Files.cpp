#include "platform/engine/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/engine/Log.h"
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

// Creates and fills the temporary file, leaving it open for its sync. Whatever was at its name (a
// stale file, or a link planted there) is removed first and the new file is created exclusively
// without following links, so the write can only land in a fresh file of our own.
int CreateTemp(const fs::path& temp, const void* data, std::size_t size, std::string& error) {
    if (::unlink(temp.c_str()) != 0 && errno != ENOENT) {
        error = Errno("cannot remove the stale " + temp.string());
        return -1;
    }
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = Errno("cannot create " + temp.string());
        return -1;
    }
    if (!WriteAll(fd, static_cast<const std::uint8_t*>(data), size)) {
        error = Errno("cannot write " + temp.string());
        ::close(fd);
        ::unlink(temp.c_str());
        return -1;
    }
    return fd;
}

void SyncFolder(const fs::path& folder) {
    Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
}

}  // namespace

AtomicWriteBatch::~AtomicWriteBatch() {
    if (const WriteResult committed = Commit(); !committed) Log::Error(committed.error());
}

WriteResult AtomicWriteBatch::Replace(const fs::path& path, const void* data, std::size_t size) {
    const fs::path temp = TempFor(path);
    // A folder at the target would only refuse the rename at the commit; refuse it now, while the
    // caller can still tell which file failed.
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
        errno = EISDIR;
        return WriteResult::Failure(Errno("cannot rename " + temp.string() + " to " + path.string()));
    }
    // The same target staged again: its new temporary file takes the old one's place.
    const auto again =
        std::find_if(m_staged.begin(), m_staged.end(), [&](const Staged& s) { return s.target == path; });
    if (again != m_staged.end()) {
        ::close(again->fd);
        m_staged.erase(again);
    }
    std::string error;
    const int fd = CreateTemp(temp, data, size, error);
    if (fd < 0) return WriteResult::Failure(std::move(error));
    m_staged.push_back({path, temp, fd});
    return {};
}

void AtomicWriteBatch::Discard(std::size_t from) {
    for (std::size_t i = from; i < m_staged.size(); ++i) {
        if (m_staged[i].fd >= 0) ::close(m_staged[i].fd);
        ::unlink(m_staged[i].temp.c_str());
    }
    m_staged.resize(from);
}

WriteResult AtomicWriteBatch::Commit() {
    if (m_staged.empty()) return {};
    // Start every file's write-back before waiting on any, so that the disk and the journal take
    // them together; the syncs below are what make them durable (and report a failure).
    for (const Staged& staged : m_staged) ::sync_file_range(staged.fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    for (Staged& staged : m_staged) {
        const bool synced = ::fdatasync(staged.fd) == 0;
        std::string error = synced ? std::string() : Errno("cannot sync " + staged.temp.string());
        const int fd = staged.fd;
        staged.fd = -1;
        if (::close(fd) != 0 && synced) error = Errno("cannot close " + staged.temp.string());
        if (!error.empty()) {
            Discard(0);
            return WriteResult::Failure(std::move(error));
        }
    }
    WriteResult result;
    std::vector<fs::path> folders;
    std::size_t renamed = 0;
    for (; renamed < m_staged.size(); ++renamed) {
        const Staged& staged = m_staged[renamed];
        if (::rename(staged.temp.c_str(), staged.target.c_str()) != 0) {
            result =
                WriteResult::Failure(Errno("cannot rename " + staged.temp.string() + " to " + staged.target.string()));
            break;
        }
        const fs::path folder = FolderOf(staged.target);
        if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(folder);
    }
    Discard(renamed);
    m_staged.clear();
    for (const fs::path& folder : folders) SyncFolder(folder);
    return result;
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
    AtomicWriteBatch batch;
    if (WriteResult staged = batch.Replace(path, data, size); !staged) return staged;
    return batch.Commit();
}

}  // namespace engine
