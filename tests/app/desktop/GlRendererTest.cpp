#ifdef RB_HAS_WINDOW
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "app/desktop/DesktopWindow.h"
#include "app/desktop/Gl.h"
#include "app/desktop/GlRenderer.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Files.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"
#include "platform/engine/Light.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/RectMask.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/TextMesh.h"
#include "platform/engine/TextMetrics.h"
#include "platform/engine/World.h"

using namespace engine;

namespace {

struct Rgb {
    int r, g, b;
};

// A small scene drawn offscreen by the real renderer: a field, a player capsule, a box, a
// see-through pane and a number on the grass, under one sun.
class GlRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        try {
            window = std::make_unique<app::desktop::DesktopWindow>("renderer test");
        } catch (const app::desktop::WindowError& e) {
            FAIL() << "no offscreen OpenGL 3.3 window (" << e.what() << "): install libegl-mesa0 and libgl1-mesa-dri";
        }
        world = std::make_unique<World>();
        Files::SetPackagePath(std::string(RB_SOURCE_DIR) + "/content");
        auto renderer = std::make_unique<app::desktop::GlRenderer>();
        gl = renderer.get();
        world->SetRenderer(std::move(renderer));

        GameObject& cameraObject = GameObject::Create("Main Camera");
        cameraObject.SetTag("MainCamera");
        cameraObject.transform().localPosition = {0, 4, -8};
        cameraObject.transform().localRotation = Quaternion::Euler(20, 0, 0);
        camera = &cameraObject.AddComponent<Camera>();
        camera->backgroundColor = {0.4f, 0.6f, 0.9f};

        GameObject& sun = GameObject::Create("Sun");
        sun.transform().localRotation = Quaternion::Euler(50, -30, 0);
        sun.AddComponent<Light>();

        field = &Mesh("Field", PrimitiveType::Plane, {0, 0, 10}, {0.15f, 0.55f, 0.2f});
        field->transform().localScale = {2, 1, 4};
        player = &Mesh("Player", PrimitiveType::Capsule, {-1.5f, 1, 2}, {0.8f, 0.1f, 0.1f});
        player->sharedMaterial()->SetColor("_skin", {0.9f, 0.7f, 0.5f});
        box = &Mesh("Box", PrimitiveType::Cube, {1.5f, 0.5f, 2}, {0.1f, 0.2f, 0.85f});
        pane = &Mesh("Pane", PrimitiveType::Quad, {1.5f, 0.5f, 1.2f}, {1, 1, 1, 0.5f});
        pane->sharedMaterial()->SetTransparent(true);

        GameObject& number = GameObject::Create("Yard number");
        number.transform().localPosition = {0, 0.01f, 8};
        number.transform().localRotation = Quaternion::Euler(90, 0, 0);
        auto& text = number.AddComponent<TextMesh>();
        text.text = "10";
        text.characterSize = 2;
        text.bold = true;
    }

    void TearDown() override {
        world.reset();
        window.reset();
    }

    MeshRenderer& Mesh(const std::string& name, PrimitiveType type, Vector3 position, Color color) {
        GameObject& object = GameObject::Create(name);
        object.transform().localPosition = position;
        return object.AddComponent<MeshRenderer>(type, Material::Create(name, color));
    }

    void Draw() {
        world->Step(1.f / 60);
        gl->Draw(window->drawableWidth(), window->drawableHeight());
    }

    Rgb PixelAt(Vector3 world) const {
        const Vector3 s = camera->WorldToScreenPoint(world);
        return Pixel(static_cast<int>(s.x), static_cast<int>(s.y));
    }
    static Rgb Pixel(int x, int y) {
        unsigned char p[4] = {};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return {p[0], p[1], p[2]};
    }

    std::unique_ptr<app::desktop::DesktopWindow> window;
    std::unique_ptr<World> world;
    app::desktop::GlRenderer* gl = nullptr;
    Camera* camera = nullptr;
    MeshRenderer *field = nullptr, *player = nullptr, *box = nullptr, *pane = nullptr;
};

}  // namespace

TEST_F(GlRendererTest, DrawsEachObjectInItsColourWhereTheCameraSeesIt) {
    Draw();
    const Rgb grass = PixelAt({-2, 0, 14});
    EXPECT_GT(grass.g, grass.r + 30);
    EXPECT_GT(grass.g, grass.b + 30);
    const Rgb shirt = PixelAt({-1.5f, 0.5f, 2});
    EXPECT_GT(shirt.r, shirt.g + 60);
    EXPECT_GT(shirt.r, shirt.b + 60);
    const Rgb head = PixelAt({-1.5f, 1.85f, 2});
    EXPECT_GT(head.r, 120);
    EXPECT_GT(head.g, 80);  // skin, not the shirt's red
    const Rgb boxSide = PixelAt({1.5f, 0.9f, 2});
    EXPECT_GT(boxSide.b, boxSide.r + 50);
    // Above the horizon: the camera's background.
    const Rgb sky = Pixel(window->drawableWidth() / 2, window->drawableHeight() - 3);
    EXPECT_NEAR(sky.r, 102, 3);
    EXPECT_NEAR(sky.g, 153, 3);
    EXPECT_NEAR(sky.b, 230, 3);
}

TEST_F(GlRendererTest, TheLightShadesFacesByTheirAngleToTheSun) {
    Draw();
    // The box's top faces the sun more than its front does.
    const Rgb top = PixelAt({1.5f, 1.f, 2.2f});
    const Rgb front = PixelAt({1.5f, 0.2f, 1.5f});
    EXPECT_NE(top.b, front.b);
}

TEST_F(GlRendererTest, TransparentPaneBlendsOverWhatIsBehindIt) {
    const Vector3 spot{1.5f, 0.45f, 1.2f};
    Draw();
    const Rgb through = PixelAt(spot);
    pane->SetEnabled(false);
    Draw();
    const Rgb bare = PixelAt(spot);
    // Half white over blue: lighter, and the blue still shows.
    EXPECT_GT(through.r, bare.r + 40);
    EXPECT_GT(through.b, through.r);
}

TEST_F(GlRendererTest, NamedPropertiesChangeTheLook) {
    Draw();
    const Rgb plain = PixelAt({-1.5f, 0.5f, 2});
    player->material().SetFloat("_OnFire", 1);
    Draw();
    const Rgb burning = PixelAt({-1.5f, 0.5f, 2});
    EXPECT_GT(burning.g, plain.g + 40);  // red turns orange
    player->material().SetFloat("_OnFire", 0);
    player->material().SetFloat("_locked", 1);
    Draw();
    const Rgb locked = PixelAt({-1.5f, 0.5f, 2});
    EXPECT_LT(locked.r, plain.r / 2);
    EXPECT_NEAR(locked.r, locked.g, 3);
}

TEST_F(GlRendererTest, TextIsDrawnFromThePackageFont) {
    world->Step(1.f / 60);
    camera->gameObject().transform().localPosition = {0, 12, 8};
    camera->gameObject().transform().localRotation = Quaternion::Euler(90, 0, 0);
    Draw();
    // Straight down onto the number: some of its pixels are white, the grass around is not.
    const Vector3 centre = camera->WorldToScreenPoint({0, 0, 8});
    int white = 0;
    for (int dx = -40; dx <= 40; dx += 2)
        for (int dy = -20; dy <= 20; dy += 2) {
            const Rgb p = Pixel(static_cast<int>(centre.x) + dx, static_cast<int>(centre.y) + dy);
            if (p.r > 200 && p.g > 200 && p.b > 200) ++white;
        }
    EXPECT_GT(white, 10);
    const Rgb away = PixelAt({-3, 0, 4});
    EXPECT_LT(away.r, 150);
}
// A camera stacked on the main one draws over its picture, keeping its colours where the overlay
// draws nothing (only depth is cleared, whatever the overlay's own clear flags), and its objects
// in front of the base camera's even where they are farther away.
TEST_F(GlRendererTest, AnOverlayCameraDrawsOverItsBaseClearingDepthOnly) {
    GameObject& overlayObject = GameObject::Create("UICamera");
    overlayObject.transform().localPosition = camera->transform().localPosition;
    overlayObject.transform().localRotation = camera->transform().localRotation;
    Camera& overlay = overlayObject.AddComponent<Camera>();
    overlay.backgroundColor = {1, 0, 1};
    overlay.cullingMask = 1 << 5;
    camera->cullingMask = ~(1 << 5);
    camera->cameraStack.push_back(&overlay);
    // On the line from the camera through the player's chest, farther away, under the grass.
    const Vector3 eye = camera->transform().localPosition, chest{-1.5f, 1, 2};
    MeshRenderer& badge = Mesh("Badge", PrimitiveType::Cube, eye + (chest - eye) * 1.4f, {1, 1, 0});
    badge.gameObject().SetLayer(5);
    Draw();
    // The sky is still the base camera's, not the overlay's magenta.
    const Rgb sky = Pixel(window->drawableWidth() / 2, window->drawableHeight() - 3);
    EXPECT_NEAR(sky.b, 230, 3);
    EXPECT_NEAR(sky.g, 153, 3);
    // The badge stands behind the player, yet the overlay draws it over him.
    const Rgb front = PixelAt(chest);
    EXPECT_GT(front.g, 150);
    EXPECT_GT(front.r, 150);
    EXPECT_LT(front.b, 100);
}
namespace {

RectTransform& UiRect(const std::string& name, Transform& parent, Vector2 centre, Vector2 size) {
    GameObject& o = GameObject::Create(name, &parent);
    auto& r = o.AddComponent<RectTransform>();
    r.sizeDelta = size;
    r.SetAnchoredPosition(centre);
    return r;
}

}  // namespace

// Over the world: a blue panel with a white and yellow label in it, and a red bar half outside the
// mask that holds it. Canvas units are screen pixels (no scaler), from the screen's centre; the
// offscreen window is small, so everything fits in 200 pixels across.
TEST_F(GlRendererTest, TheCanvasDrawsPanelsLabelsAndMasksOverTheWorld) {
    GameObject& ui = GameObject::Create("UI");
    ui.AddComponent<Canvas>();
    auto& panel = UiRect("Panel", ui.transform(), {0, 60}, {200, 100}).gameObject().AddComponent<Image>();
    panel.color = {0.1f, 0.2f, 0.7f, 1};
    auto& label = UiRect("Caption", panel.transform(), {0, 0}, {190, 40}).gameObject().AddComponent<Label>();
    label.SetText("Running <color=#FFFF00>Back</color>");
    label.SetFontSize(24);
    label.alignment = TextAnchor::MiddleCenter;
    RectTransform& maskRect = UiRect("Window", ui.transform(), {0, -80}, {60, 60});
    maskRect.gameObject().AddComponent<RectMask>();
    UiRect("Bar", maskRect.transform(), {0, 0}, {180, 20}).gameObject().AddComponent<Image>().color = {0.9f, 0.1f, 0.1f,
                                                                                                       1};
    Draw();

    const int cx = window->drawableWidth() / 2, cy = window->drawableHeight() / 2;
    struct Spot {
        const char* what;
        int x, y;
        bool (*expect)(Rgb);
    };
    const Spot spots[] = {
        {"the panel's corner", cx - 95, cy + 15, [](Rgb p) { return p.b > 150 && p.r < 50 && p.g < 80; }},
        {"the bar inside the mask", cx, cy - 80, [](Rgb p) { return p.r > 200 && p.g < 50; }},
        {"the bar outside the mask", cx + 60, cy - 80, [](Rgb p) { return p.r < 200 || p.g > 50; }},
    };
    for (const Spot& spot : spots) {
        const Rgb p = Pixel(spot.x, spot.y);
        EXPECT_TRUE(spot.expect(p)) << spot.what << ": " << p.r << "," << p.g << "," << p.b;
    }

    // The label's box holds glyph pixels in both of its colours and the panel between them.
    int white = 0, yellow = 0, blue = 0;
    for (int y = cy + 40; y < cy + 80; ++y)
        for (int x = cx - 95; x < cx + 95; ++x) {
            const Rgb p = Pixel(x, y);
            if (p.r > 200 && p.g > 200 && p.b > 200) ++white;
            else if (p.r > 200 && p.g > 200 && p.b < 80) ++yellow;
            else if (p.b > 150 && p.r < 50) ++blue;
        }
    EXPECT_GT(white, 40);
    EXPECT_GT(yellow, 30);
    EXPECT_GT(blue, 190 * 40 / 2);
    // Laid out with the font's own widths: the renderer installed them.
    EXPECT_NE(TextMetrics::Current().Width("Running", 48), TextMetrics().Width("Running", 48));
}
#endif
