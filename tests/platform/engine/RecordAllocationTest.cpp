// The frame record of a steady dense frame allocates nothing: the program's allocation functions
// are replaced by ones that count while a test asks them to.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/engine/Application.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/CanvasScaler.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"
#include "platform/engine/Light.h"
#include "platform/engine/MeshGraphic.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/RectMask.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/RenderFrame.h"
#include "platform/engine/TextMesh.h"
#include "platform/engine/World.h"

namespace {

// On only while a test is inside Record. Its initial value is a constant, so allocations made by
// other static initialisers already find it false.
std::atomic<bool> g_counting{false};
// Counts requests, not live blocks: memory taken and given back within one record still shows up.
std::atomic<long> g_allocations{0};

// Common to all the forms of new below. An alignment of 0 stands for the plain forms and goes to
// malloc, which already suits ordinary types. Both branches return memory that free accepts, and
// the delete forms rely on that.
void* Allocate(std::size_t size, std::size_t alignment) {
    // Relaxed order is enough, since the counter guards no other data. Nothing here may allocate
    // through new, or it would call itself.
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure, while new has to give a real
    // pointer even for no bytes.
    if (size == 0) size = 1;
    if (alignment <= alignof(std::max_align_t)) return std::malloc(size);
    // aligned_alloc wants a size that is a multiple of the alignment, so it is rounded up: 100
    // bytes at alignment 64 become 163 / 64 * 64 = 128.
    return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
}

// For the forms that report failure by an exception; the nothrow forms call Allocate directly and
// hand the null on.
void* AllocateOrThrow(std::size_t size, std::size_t alignment) {
    void* p = Allocate(size, alignment);
    if (!p) throw std::bad_alloc();
    return p;
}

}  // namespace

// These replace the global operators for the whole program, so library containers and strings are
// counted as well. The family is replaced together: memory from one of these must not reach a
// delete that expects another allocator.
void* operator new(std::size_t size) { return AllocateOrThrow(size, 0); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size, 0); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size, 0); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size, 0); }
void* operator new(std::size_t size, std::align_val_t a) { return AllocateOrThrow(size, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t size, std::align_val_t a) {
    return AllocateOrThrow(size, static_cast<std::size_t>(a));
}
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return Allocate(size, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return Allocate(size, static_cast<std::size_t>(a));
}
// One free serves each form, so the size and alignment arguments can be ignored; free also takes
// null, as delete must.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }

using namespace engine;

// Hundreds of moving players of a few parts each, texts that change, a light, and a camera with an
// overlay; after a first frame has sized the buffers, recording the next ones allocates nothing
// even as objects move, change layer, go in and out of view and are switched off and on.
TEST(RecordAllocationTest, ASteadyDenseFrameIsRecordedWithoutAllocating) {
    Screen::SetSize(540, 960);
    World world;
    GameObject& cameraObject = GameObject::Create("Main Camera");
    cameraObject.transform().localPosition = {0, 5, -10};
    Camera& camera = cameraObject.AddComponent<Camera>();
    // A name beyond the string's inline buffer needs heap memory, so copying it into a fresh
    // string each frame would be counted.
    GameObject& uiObject = GameObject::Create("a camera with a name too long for a short string");
    Camera& ui = uiObject.AddComponent<Camera>();
    ui.depth = 1;
    // Stacking makes this camera's view an overlay right after the main one, which the end of the
    // test checks.
    camera.cameraStack.push_back(&ui);
    GameObject::Create("Sun").AddComponent<Light>();
    auto kit = Material::Create("kit", {0.2f, 0.3f, 0.9f});
    // The transparent material puts both kinds of item, opaque and transparent, through the sort.
    auto glass = Material::Create("glass", {1, 1, 1, 0.5f}, true);

    std::vector<GameObject*> players;
    for (int i = 0; i < 300; ++i) {
        GameObject& player = GameObject::Create("a defender with a long enough name " + std::to_string(i));
        // Seven columns from x -3 to 3, with rows running away from the camera: player 10 stands
        // at x 0, z 5, and the last at z 149.5.
        player.transform().localPosition = {static_cast<float>(i % 7) - 3, 0, static_cast<float>(i) * 0.5f};
        player.AddComponent<MeshRenderer>(PrimitiveType::Capsule, kit);
        GameObject& helmet = GameObject::Create("helmet", &player.transform());
        helmet.transform().localPosition = {0, 1, 0};
        // Every third helmet is glass, 100 of the 300.
        helmet.AddComponent<MeshRenderer>(PrimitiveType::Sphere, i % 3 ? kit : glass);
        if (i % 10 == 0) GameObject::Create("number", &player.transform()).AddComponent<TextMesh>().text = "1";
        players.push_back(&player);
    }

    // Both must outlive the loops: the buffers sized by the first frames are what the counted
    // frames reuse.
    FrameRecorder recorder;
    RenderFrame frame;
    // Called with counting off, so whatever the changes themselves allocate is not held against
    // the recorder.
    const auto step = [&](int n) {
        for (std::size_t i = 0; i < players.size(); ++i) {
            Transform& t = players[i]->transform();
            // Odd steps move a player forward by 0.05 to 0.25 and even steps move it back by the
            // same amount, so the crowd shifts each frame without drifting away.
            t.localPosition.z += 0.05f * static_cast<float>(i % 5 + 1) * (n % 2 ? 1.f : -1.f);
            t.localRotation = Quaternion::Euler(0, static_cast<float>(n * 3 + static_cast<int>(i)), 0);
        }
        // A different player each step: player 5 goes to layer 3 in step 5, player 6 is set to 0
        // in step 6.
        players[static_cast<std::size_t>(n) % players.size()]->SetLayer(n % 2 ? 3 : 0);
        players[7]->SetActive(n % 2 == 0);
    };
    // Four frames cover both directions of movement and both states of player 7 before counting
    // starts.
    for (int n = 0; n < 4; ++n) {
        step(n);
        recorder.Record(world, frame);
    }
    const std::size_t drawn = frame.cameras.at(0).items.size();
    // Without this an almost empty frame could pass the test by having nothing to record.
    ASSERT_GT(drawn, 200u);

    g_allocations = 0;
    for (int n = 4; n < 14; ++n) {
        step(n);
        g_counting = true;
        recorder.Record(world, frame);
        g_counting = false;
    }
    EXPECT_EQ(g_allocations.load(), 0);
    ASSERT_EQ(frame.cameras.size(), 2u);
    EXPECT_TRUE(frame.cameras[1].overlay);
    EXPECT_GT(frame.cameras.at(0).items.size(), 200u);
}

// A camera canvas of pages with panels, masks, radial fills, own meshes and labels: once a first
// frame has laid the labels out, recording frames in which pages slide, fade and fill, and a page
// is switched off and on, allocates nothing.
TEST(RecordAllocationTest, ASteadyFrameWithACanvasIsRecordedWithoutAllocating) {
    Screen::SetSize(1080, 1920);
    World world;
    GameObject& cameraObject = GameObject::Create("UICamera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.orthographic = true;
    GameObject& canvasObject = GameObject::Create("UI");
    canvasObject.AddComponent<RectTransform>();
    auto& canvas = canvasObject.AddComponent<Canvas>();
    canvas.renderMode = RenderMode::ScreenSpaceCamera;
    canvas.worldCamera = &camera;
    auto& scaler = canvasObject.AddComponent<CanvasScaler>();
    scaler.uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {1080, 1920};

    // Makes a child with its rectangle, so that the graphics added to it afterwards have a size to
    // fill.
    const auto rect = [](const std::string& name, Transform& parent, Vector2 at, Vector2 size) -> GameObject& {
        GameObject& o = GameObject::Create(name, &parent);
        auto& r = o.AddComponent<RectTransform>();
        r.sizeDelta = size;
        r.SetAnchoredPosition(at);
        return o;
    };
    std::vector<GameObject*> pages;
    std::vector<Image*> fills;
    // Twelve pages of six panels, each panel with its own image, a ring, a label and an icon: 288
    // graphics, or 264 while page 3 is off.
    for (int p = 0; p < 12; ++p) {
        GameObject& page = rect("a page with a name longer than a short string " + std::to_string(p),
                                canvasObject.transform(), {0, 0}, {1080, 1920});
        page.AddComponent<CanvasGroup>();
        for (int i = 0; i < 6; ++i) {
            GameObject& panel = rect("panel", page.transform(), {0, static_cast<float>(i * 200 - 600)}, {800, 160});
            panel.AddComponent<Image>().color = {0.2f, 0.3f, 0.4f, 1};
            // Half the panels clip what lies beneath them, so masked and unmasked items are both
            // recorded.
            if (i % 2) panel.AddComponent<RectMask>();
            auto& ring = rect("ring", panel.transform(), {-300, 0}, {120, 120}).AddComponent<Image>();
            ring.type = ImageType::Filled;
            // The number of vertices of a radial fill depends on the amount, so these rings make
            // the buffers grow and shrink.
            ring.fillMethod = FillMethod::Radial360;
            fills.push_back(&ring);
            auto& label = rect("label", panel.transform(), {100, 0}, {500, 120}).AddComponent<Label>();
            // Size and colour tags together with wrapping make for a costly layout. The text is
            // not changed later, so the layout of the first frame can be kept.
            label.SetText(
                "<size=48>Score</size> <color=#FFCC00>12345</color> and a caption long enough to wrap onto more lines");
            UIMesh quad;
            quad.AddQuad({0, 0, 40, 40}, {1, 1, 1, 1});
            rect("icon", panel.transform(), {350, 0}, {40, 40}).AddComponent<MeshGraphic>().SetMesh(quad);
        }
        pages.push_back(&page);
    }

    FrameRecorder recorder;
    RenderFrame frame;
    const auto step = [&](int n) {
        for (std::size_t p = 0; p < pages.size(); ++p) {
            // The pages slide by 37 units a step, wrapping at 500, and each is one unit further on
            // than the page before: at step 110 page 0 is at 70 and page 1 at 71.
            pages[p]->GetComponent<RectTransform>()->SetAnchoredPosition(
                {static_cast<float>((n * 37 + static_cast<int>(p)) % 500), 0});
            // Runs from 0 to 0.9, so one step in ten fades the pages out entirely and the next
            // brings them back.
            pages[p]->GetComponent<CanvasGroup>()->alpha = static_cast<float>(n % 10) / 10.f;
        }
        // Neighbouring rings are a tenth apart, so a single frame holds amounts from empty to
        // full.
        for (std::size_t i = 0; i < fills.size(); ++i)
            fills[i]->SetFillAmount(static_cast<float>((n + static_cast<int>(i)) % 11) / 10.f);
        pages[3]->SetActive(n % 2 == 0);
    };
    // The fills' vertex counts repeat every 110 frames; one round sizes the buffers for the largest.
    for (int n = 0; n < 110; ++n) {
        // Eleven fill amounts, ten alphas and the two states of page 3 come round together after
        // 110 steps, so the counted steps 110 to 129 repeat the combinations of 0 to 19.
        step(n);
        recorder.Record(world, frame);
    }
    ASSERT_EQ(frame.canvases.size(), 1u);
    ASSERT_GT(frame.canvases[0].items.size(), 200u);

    g_allocations = 0;
    for (int n = 110; n < 130; ++n) {
        step(n);
        g_counting = true;
        recorder.Record(world, frame);
        g_counting = false;
    }
    EXPECT_EQ(g_allocations.load(), 0);
    // The last step is odd, so this count is taken with page 3 off.
    EXPECT_GT(frame.canvases[0].items.size(), 200u);
    EXPECT_GT(frame.canvases[0].vertices.size(), 1000u);
}
