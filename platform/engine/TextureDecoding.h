// Pictures that arrive as file bytes (a downloaded avatar, a picture inside a sign-in text): PNG or
// JPEG decoded into an RGBA engine texture, refused before decoding when they are too big to be a
// profile picture, so a hostile file cannot make the game allocate without bound.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/engine/Texture.h"

namespace engine {

inline constexpr std::size_t kMaxEncodedPictureBytes = 4 * 1024 * 1024;
inline constexpr int kMaxPictureSide = 2048;

// The decoded picture, or null with the reason in `error` (when given): empty, larger than
// kMaxEncodedPictureBytes, not PNG or JPEG, or wider or taller than kMaxPictureSide.
std::shared_ptr<Texture> DecodeTexture(std::span<const std::uint8_t> bytes, std::string* error = nullptr);

}  // namespace engine
