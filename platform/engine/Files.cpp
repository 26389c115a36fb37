#include "platform/engine/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "platform/engine/StaticReset.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
fs::path g_dataPath = fs::temp_directory_path() / "running-back";
fs::path g_packagePath = "content";

std::string Errno(const std::string& what) { return what + ": " + std::strerror(errno); }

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
}  // namespace

void Files::SetPersistentDataPath(const fs::path& folder) { g_dataPath = folder; }
void Files::SetPackagePath(const fs::path& folder) { g_packagePath = folder; }
const fs::path& Files::PersistentDataPath() { return g_dataPath; }
const fs::path& Files::PackagePath() { return g_packagePath; }

std::optional<Bytes> Files::ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

std::optional<std::string> Files::ReadText(const fs::path& path) {
    auto bytes = ReadFile(path);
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

std::string Files::WriteFileAtomic(const fs::path& path, const void* data, std::size_t size) {
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    // One temporary name per target: a write cut short by a crash leaves at most one stale file,
    // which the next write of the same target replaces.
    const fs::path temp = folder / ("." + path.filename().string() + ".tmp");
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Errno("cannot create " + temp.string());
    if (!WriteAll(fd, static_cast<const std::uint8_t*>(data), size)) {
        std::string e = Errno("cannot write " + temp.string());
        ::close(fd);
        ::unlink(temp.c_str());
        return e;
    }
    if (::fsync(fd) != 0) {
        std::string e = Errno("cannot sync " + temp.string());
        ::close(fd);
        ::unlink(temp.c_str());
        return e;
    }
    if (::close(fd) != 0) {
        std::string e = Errno("cannot close " + temp.string());
        ::unlink(temp.c_str());
        return e;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        std::string e = Errno("cannot rename " + temp.string() + " to " + path.string());
        ::unlink(temp.c_str());
        return e;
    }
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

}  // namespace engine
