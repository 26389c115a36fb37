// Raw images in the frame record: a textured item over the image's rectangle that shares the texture
// and notes its change count, nothing at all without a texture; and the texture's own checks on the
// pixels it is given.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/RawImage.h"
#include "platform/engine/RenderFrame.h"
#include "platform/engine/Texture.h"
#include "tests/platform/engine/UiFixture.h"

using namespace engine;

namespace {

// The recorder and frame live as long as the fixture, so successive records in one test go through
// the same pair, as they do in a running program.
struct RawImageRecordTest : UiFixture {
    FrameRecorder recorder;
    RenderFrame frame;

    // The view returned lies inside the fixture's frame and the next call records into that same
    // frame, so finish with its items before recording again.
    const CanvasView& Record() {
        recorder.Record(world, frame);
        const CanvasView* view = frame.FindCanvas("UI");
        EXPECT_NE(view, nullptr);
        return *view;
    }
    RawImage& Video(Vector2 centre, Vector2 size) {
        return Rect("Video", centre, size).gameObject().AddComponent<RawImage>();
    }
};

// Four bytes a pixel, each set to the value; 2 x 1 gives 8. The width is widened first so that the
// product is worked out in size_t.
std::vector<std::uint8_t> Pixels(int width, int height, std::uint8_t value) {
    return std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4, value);
}

}  // namespace

TEST_F(RawImageRecordTest, ATexturedImageIsRecordedOverItsRectangleSharingItsTexture) {
    RawImage& video = Video({0, 0}, {480, 270});
    video.color = {1, 1, 1, 0.5f};
    // Created after the image, so it is the later sibling and must get the higher draw order key
    // below.
    Panel("Over", {0, 0}, {10, 10});
    auto texture = std::make_shared<Texture>();
    ASSERT_TRUE(texture->SetPixels(2, 1, Pixels(2, 1, 200)));
    video.texture = texture;

    const CanvasView& view = Record();
    const CanvasItem* item = view.Find("Video", CanvasItemKind::Texture);
    ASSERT_NE(item, nullptr);
    // Compares the pointers, so an equal copy of the texture would fail.
    EXPECT_EQ(item->texture, texture);
    EXPECT_EQ(item->textureChanges, 1u);
    // The centre of the 1080 wide canvas is 540 and half the image is 240, so the left edge is at
    // 300.
    EXPECT_FLOAT_EQ(item->screenRect.x, 540 - 240);
    EXPECT_FLOAT_EQ(item->screenRect.width, 480);
    ASSERT_EQ(item->indexCount, 6u);
    // The corners run over the whole texture, in the image's colour.
    float minU = 1, maxU = 0, minV = 1, maxV = 0;
    // The item owns a range of the view's index list, and those indices point into the vertices of
    // the whole view.
    for (std::uint32_t i = item->firstIndex; i < item->firstIndex + item->indexCount; ++i) {
        const UIVertex& v = view.vertices[view.indices[i]];
        minU = std::min(minU, v.uv0.x), maxU = std::max(maxU, v.uv0.x);
        minV = std::min(minV, v.uv0.y), maxV = std::max(maxV, v.uv0.y);
        EXPECT_FLOAT_EQ(v.color.a, 0.5f);
    }
    EXPECT_EQ((std::vector<float>{minU, maxU, minV, maxV}), (std::vector<float>{0, 1, 0, 1}));
    const CanvasItem* over = view.Find("Over", CanvasItemKind::Fill);
    ASSERT_NE(over, nullptr);
    EXPECT_LT(item->drawOrderKey, over->drawOrderKey) << "drawn in its place among the graphics";

    // A new picture is a new count in the next record; the record shares, not copies.
    ASSERT_TRUE(texture->SetPixels(1, 1, Pixels(1, 1, 9)));
    EXPECT_EQ(Record().Find("Video", CanvasItemKind::Texture)->textureChanges, 2u);
    EXPECT_EQ(Record().Find("Video", CanvasItemKind::Texture)->texture->width(), 1);
}

TEST_F(RawImageRecordTest, WithoutATextureOrSwitchedOffNothingIsDrawn) {
    RawImage& video = Video({0, 0}, {480, 270});
    EXPECT_EQ(Record().Find("Video", CanvasItemKind::Texture), nullptr);
    EXPECT_EQ(Record().Find("Video", CanvasItemKind::Fill), nullptr) << "not a white box either";

    // A texture given a size but no pixels is enough to be drawn, as the last check shows, so the
    // missing item here is due to the switch alone.
    video.texture = std::make_shared<Texture>(2, 2);
    video.SetEnabled(false);
    EXPECT_EQ(Record().Find("Video", CanvasItemKind::Texture), nullptr);
    video.SetEnabled(true);
    EXPECT_NE(Record().Find("Video", CanvasItemKind::Texture), nullptr);
}

TEST(Texture, TakesOnlyPixelsThatMatchTheirSize) {
    Texture texture(2, 2);
    EXPECT_EQ(texture.pixels().size(), 16u);
    EXPECT_EQ(texture.changeCount(), 0u);
    struct Case {
        int width, height;
        std::size_t bytes;
        bool taken;
    };
    // The cases share one texture, so a refused one must leave the picture of the case before it.
    // The bytes of -1 x -4 do match, as the product is 16, so the signs have to be checked on
    // their own; 0 x 0 with no bytes is a valid picture.
    for (const Case c : {Case{3, 1, 12, true}, Case{3, 1, 11, false}, Case{3, 1, 13, false}, Case{-1, -4, 16, false},
                         Case{0, 0, 0, true}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " from " << c.bytes);
        const std::uint64_t before = texture.changeCount();
        const int width = texture.width();
        const std::vector<std::uint8_t> bytes(c.bytes, 7);
        EXPECT_EQ(texture.SetPixels(c.width, c.height, bytes), c.taken);
        EXPECT_EQ(texture.changeCount(), before + (c.taken ? 1 : 0));
        EXPECT_EQ(texture.width(), c.taken ? c.width : width);
        // Holds after a refusal too: size and pixels change together or not at all.
        EXPECT_EQ(texture.pixels().size(), static_cast<std::size_t>(texture.width()) * texture.height() * 4);
    }
}
