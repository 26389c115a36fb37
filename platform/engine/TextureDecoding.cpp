/*
 * Decodes picture bytes into an RGBA texture, cheapest checks first: the file's length, then the
 * size in its header, then the pixels themselves. A refusal goes through Fail, which returns null
 * and passes on the reason.
 */
#include "platform/engine/TextureDecoding.h"

#include <stb_image.h>

#include <limits>

namespace engine {

namespace {

std::shared_ptr<Texture> Fail(std::string* error, const char* reason) {
    if (error != nullptr) *error = reason;
    return nullptr;
}

}  // namespace

std::shared_ptr<Texture> DecodeTexture(std::span<const std::uint8_t> bytes, std::string* error) {
    if (bytes.empty()) return Fail(error, "no picture bytes");
    if (bytes.size() > kMaxEncodedPictureBytes) return Fail(error, "picture file too large");
    // The decoder takes its length as an int; this stops the build if the limit is ever raised
    // past what the cast below can hold.
    static_assert(kMaxEncodedPictureBytes <= static_cast<std::size_t>(std::numeric_limits<int>::max()));
    const auto length = static_cast<int>(bytes.size());

    // The header alone tells the size, so an oversized picture is refused before any pixel is
    // allocated.
    int width = 0;
    int height = 0;
    int channels = 0;
    if (stbi_info_from_memory(bytes.data(), length, &width, &height, &channels) == 0)
        return Fail(error, "not a PNG or JPEG picture");
    if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide)
        return Fail(error, "picture larger than 2048 pixels a side");

    // The final 4 asks for RGBA whatever the file holds, so the byte count below uses 4 and not
    // channels. At 2048 x 2048 that is 16 MiB.
    stbi_uc* rgba = stbi_load_from_memory(bytes.data(), length, &width, &height, &channels, 4);
    if (rgba == nullptr) return Fail(error, "picture does not decode");
    auto texture = std::make_shared<Texture>();
    const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    const bool stored = texture->SetPixels(width, height, std::span<const std::uint8_t>(rgba, size));
    // SetPixels has copied the bytes, so the decoder's buffer is freed before the check, on
    // success and failure alike.
    stbi_image_free(rgba);
    if (!stored) return Fail(error, "picture does not decode");
    return texture;
}

}  // namespace engine
