// Feeds arbitrary bytes through the safe writer and back through the file readers, in one file and
// split across a batch of two. What is written must read back exactly; no temporary file is left.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/engine/Files.h"
#include "tests/fuzz/ScratchFolder.h"

namespace {

const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = fuzzing::MakeScratchFolder("rb-fuzz-files");
    return folder;
}

void ExpectFile(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size) {
    std::string reason;
    const auto bytes = engine::Files::ReadFile(path, &reason);
    if (!bytes || bytes->size() != size || !std::equal(bytes->begin(), bytes->end(), data)) std::abort();
    const auto text = engine::Files::ReadText(path);
    if (!text || text->size() != size) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path& folder = Folder();
    if (!engine::Files::WriteFileAtomic(folder / "whole.dat", data, size)) std::abort();
    ExpectFile(folder / "whole.dat", data, size);
    {
        engine::AtomicWriteBatch batch;
        const std::size_t half = size / 2;
        if (!batch.Replace(folder / "first.dat", data, half)) std::abort();
        if (!batch.Replace(folder / "second.dat", data + half, size - half)) std::abort();
    }
    ExpectFile(folder / "first.dat", data, size / 2);
    ExpectFile(folder / "second.dat", data + size / 2, size - size / 2);
    std::string reason;
    if (engine::Files::ReadFile(folder, &reason) || reason.empty()) std::abort();  // a folder is no file
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".tmp") std::abort();
    return 0;
}
