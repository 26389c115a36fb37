// Feeds arbitrary bytes to the checksum that every download is verified with, against zlib's
// CRC-32 of the same bytes: the table and carry-less paths, any length and any alignment, and the
// signed decimal text that the manifest's checksums are compared with.
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "framework/Helpers/Crc32.h"
#include "framework/RemoteData/cRemoteData.h"

using Kelvane::Base::Helpers::Crc32;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const auto expected = static_cast<std::uint32_t>(crc32(0, data, static_cast<uInt>(size)));
    if (Crc32().ComputeChecksum(bytes) != expected) std::abort();

    // Any split of the bytes continues to the same checksum.
    const std::size_t split = size == 0 ? 0 : data[0] % (size + 1);
    if (Crc32::Update(Crc32::Update(0, bytes.first(split)), bytes.subspan(split)) != expected) std::abort();

    const std::string text =
        Kelvane::RemoteData::cRemoteData::CrcText(std::string(reinterpret_cast<const char*>(data), size));
    if (text != std::to_string(static_cast<std::int32_t>(expected))) std::abort();
    return 0;
}
