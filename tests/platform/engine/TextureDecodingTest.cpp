/*
 * Encodes small pictures in memory with stb_image_write and feeds the bytes to DecodeTexture. Good
 * PNG and JPEG files must come back as RGBA textures of the same size. Bad input must give a null
 * texture and a reason that tells which check refused it.
 */
#include "platform/engine/TextureDecoding.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <vector>

namespace {

// Write callback for stb, which may deliver one file in several pieces, so each piece is added to
// the end of the vector passed as context.
void Append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

// A w x h picture of one colour, as PNG (or JPEG) file bytes.
std::vector<std::uint8_t> Picture(int w, int h, bool jpeg = false) {
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(w) * h * 3);
    for (std::size_t i = 0; i < rgb.size(); i += 3) {
        rgb[i] = 200;
        rgb[i + 1] = 40;
        rgb[i + 2] = 10;
    }
    std::vector<std::uint8_t> file;
    if (jpeg)
        stbi_write_jpg_to_func(Append, &file, w, h, 3, rgb.data(), 95);
    else
        stbi_write_png_to_func(Append, &file, w, h, 3, rgb.data(), w * 3);
    return file;
}

TEST(TextureDecodingTest, PngAndJpegBecomeRgbaTextures) {
    for (bool jpeg : {false, true}) {
        const auto texture = engine::DecodeTexture(Picture(8, 4, jpeg));
        ASSERT_NE(texture, nullptr) << (jpeg ? "jpeg" : "png");
        EXPECT_EQ(texture->width(), 8);
        EXPECT_EQ(texture->height(), 4);
        // Four bytes a pixel, 8 x 4 x 4 = 128, although the source has three channels. The missing
        // alpha is filled in as 255.
        ASSERT_EQ(texture->pixels().size(), 8u * 4u * 4u);
        // JPEG is lossy, so colours may be off by a few steps.
        EXPECT_NEAR(texture->pixels()[0], 200, 4);
        EXPECT_NEAR(texture->pixels()[2], 10, 4);
        EXPECT_EQ(texture->pixels()[3], 255);
    }
}

TEST(TextureDecodingTest, RefusesWhatIsNotAModestPicture) {
    // One byte over the limit and all zeros, so it is no picture either. The expected reason shows
    // that the size is checked before the format.
    std::vector<std::uint8_t> oversizedFile(engine::kMaxEncodedPictureBytes + 1, 0);
    const std::vector<std::uint8_t> text = {'h', 'e', 'l', 'l', 'o'};
    auto truncated = Picture(16, 16);
    // The first half still holds the PNG signature, so the file is recognised and fails only when
    // it is decoded.
    truncated.resize(truncated.size() / 2);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"empty", {}, "no picture bytes"},
        {"too many bytes", oversizedFile, "picture file too large"},
        {"not a picture", text, "not a PNG or JPEG picture"},
        {"too wide", Picture(engine::kMaxPictureSide + 1, 1), "picture larger than 2048 pixels a side"},
        {"truncated", truncated, "picture does not decode"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(engine::DecodeTexture(c.bytes, &error), nullptr) << c.name;
        EXPECT_EQ(error, c.reason) << c.name;
    }
    // The limit itself is allowed; only one pixel more is refused, as in the case above.
    EXPECT_NE(engine::DecodeTexture(Picture(engine::kMaxPictureSide, 1)), nullptr);
}

}  // namespace
