// What the frame record carries of a canvas: its draw list in key order (fills, masks as scissors
// around what they clip, own meshes, labels, meshes and particles on the interface's layer), the
// screen-pixel geometry of fills, the runs of labels, and canvases by sorting order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/Label.h"
#include "platform/engine/MeshGraphic.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/RectMask.h"
#include "platform/engine/RenderFrame.h"
#include "tests/platform/engine/UiFixture.h"

using namespace engine;

namespace {

// A 1080 x 1920 screen under a canvas of the same reference size: canvas units are pixels and the
// canvas's centre is (540, 960).
struct CanvasRecordTest : UiFixture {
    // Kept for the whole test, so a later Record refills the same frame instead of adding to it.
    FrameRecorder recorder;
    RenderFrame frame;

    // The view returned lives inside frame. Take what is needed from it before calling Record
    // again.
    const CanvasView& Record() {
        recorder.Record(world, frame);
        const CanvasView* view = frame.FindCanvas("UI");
        EXPECT_NE(view, nullptr);
        return *view;
    }

    Image* back = nullptr;
    Image* inside = nullptr;
    Image* outside = nullptr;
    Image* ring = nullptr;
    MeshGraphic* icon = nullptr;
    Label* title = nullptr;

    // Back, a mask holding Inside (and a hidden and a switched-off graphic), an own mesh, a label, a
    // radial fill, a cube and a particle effect.
    void Build() {
        // Positions are offsets from the canvas's centre to the panel's centre. On the screen,
        // left is 540 - 100 - 150 = 290 and bottom is 960 + 200 - 50 = 1110.
        back = &Panel("Back", {-100, 200}, {300, 100});
        back->color = {1, 0, 0, 1};
        RectTransform& mask = Rect("Masked", {0, 0}, {200, 100});
        mask.gameObject().AddComponent<RectMask>();
        // Wider than its mask: 400 units against 200, so 100 stick out on either side. This shows
        // whether clipping is left to the scissor or done on the geometry.
        inside = &Panel("Inside", {0, 0}, {400, 50}, &mask.transform());
        // Switched off in two ways, this one by its object and the next by its component. Neither
        // may appear in the draw list.
        Panel("Hidden", {0, 0}, {10, 10}, &mask.transform()).gameObject().SetActive(false);
        Panel("Off", {0, 0}, {10, 10}, &mask.transform()).SetEnabled(false);
        outside = &Panel("Outside", {0, -300}, {50, 50});

        // The rectangle is centred on (740, 960), the point from which the triangle's local units
        // are measured.
        icon = &Rect("Icon", {200, 0}, {100, 100}).gameObject().AddComponent<MeshGraphic>();
        UIMesh triangle;
        triangle.vertices = {
            {{0, 0, 0}, {0, 0, 1, 1}, {}, {}}, {{10, 0, 0}, {0, 0, 1, 1}, {}, {}}, {{0, 10, 0}, {0, 0, 1, 1}, {}, {}}};
        // Only the first triangle is drawn: the recorded item has 3 indices, not 6.
        triangle.indices = {0, 1, 2, 0, 1, 7};  // the second triangle points past the vertices
        icon->SetMesh(triangle);
        icon->color = {1, 1, 1, 0.5f};

        title = &Rect("Title", {0, 500}, {600, 100}).gameObject().AddComponent<Label>();
        // The markup splits the text into two runs, a green one and one in the label's own colour.
        title->SetText("<color=#00FF00>Go</color> on");

        ring = &Panel("Ring", {-300, -500}, {100, 100});
        ring->type = ImageType::Filled;
        ring->fillMethod = FillMethod::Radial360;
        ring->SetFillAmount(0.5f);

        // Neither this nor the particle effect is a canvas graphic. They are drawn with the canvas
        // because they sit in its hierarchy.
        Rect("Cube", {0, -700}, {10, 10}).gameObject().AddComponent<MeshRenderer>(PrimitiveType::Cube);
        Rect("Sparks", {100, -700}, {10, 10}).gameObject().AddComponent<ParticleSystem>();
    }
};

}  // namespace

TEST_F(CanvasRecordTest, TheDrawListRunsInKeyOrderWithMasksAsScissorsAroundWhatTheyClip) {
    Build();
    const CanvasView& view = Record();
    struct Expected {
        CanvasItemKind kind;
        const char* name;
        bool clipped;
    };
    // The order is that of creation under the canvas. The mask appears twice, first opening its
    // scissor with clipped true, then closing it with false, and what it clips stands between the
    // two.
    const std::vector<Expected> expected = {
        {CanvasItemKind::Fill, "Back", false},      {CanvasItemKind::Scissor, "Masked", true},
        {CanvasItemKind::Fill, "Inside", true},     {CanvasItemKind::Scissor, "Masked", false},
        {CanvasItemKind::Fill, "Outside", false},   {CanvasItemKind::Mesh, "Icon", false},
        {CanvasItemKind::Label, "Title", false},    {CanvasItemKind::Fill, "Ring", false},
        {CanvasItemKind::LayerMesh, "Cube", false}, {CanvasItemKind::Particles, "Sparks", false},
    };
    ASSERT_EQ(view.items.size(), expected.size());
    // The canvas has sorting order 0, so its keys start from this base.
    const std::uint64_t base = Canvas::DrawOrderBase(0);
    std::uint64_t graphics = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        const CanvasItem& item = view.items[i];
        EXPECT_EQ(item.kind, expected[i].kind);
        EXPECT_EQ(item.objectName, expected[i].name);
        EXPECT_EQ(item.clipped, expected[i].clipped);
        if (i > 0) {
            // Strictly greater, so two items may not share a key. This is also the lower bound for
            // items that take no key of their own.
            EXPECT_GT(item.drawOrderKey, view.items[i - 1].drawOrderKey);
        }
        const bool graphic = item.kind == CanvasItemKind::Fill || item.kind == CanvasItemKind::Mesh ||
                             item.kind == CanvasItemKind::Label;
        // Graphics take the keys the canvas gives them; the rest sit in the gaps between.
        if (graphic) {
            // The n-th graphic drawn has the key base + n strides: Back 1, Inside 2, Outside 3,
            // Icon 4, Title 5, Ring 6. The hidden and switched-off panels leave no gap in the
            // count.
            EXPECT_EQ(item.drawOrderKey, base + ++graphics * Canvas::kDrawOrderStride);
        } else {
            // Must stay below the next graphic's key. The opening scissor lies between strides 1
            // and 2, the closing one between 2 and 3, and the cube and particles between 6 and 7.
            EXPECT_LT(item.drawOrderKey, base + (graphics + 1) * Canvas::kDrawOrderStride);
        }
    }
    // The scissor is the mask's rectangle on the screen; the cube is drawn by the canvas only.
    EXPECT_EQ(view.items[1].screenRect, (engine::Rect{440, 910, 200, 100}));
    // Item 8 is the cube; its mesh field is an index into the view's own list of meshes.
    EXPECT_EQ(view.meshes.at(view.items[8].mesh).mesh, PrimitiveType::Cube);
    EXPECT_EQ(frame.cameras.size(), 0u);
    // Particles have no rectangle of their own, only the point they sit at: 540 + 100 and 960 -
    // 700, with no size, whatever the 10 by 10 rectangle says.
    EXPECT_EQ(view.items[9].screenRect, (engine::Rect{640, 260, 0, 0}));
}

TEST_F(CanvasRecordTest, FillsAreTrianglesInScreenPixelsInTheirDrawnColour) {
    Build();
    auto& group = back->gameObject().AddComponent<CanvasGroup>();
    group.alpha = 0.5f;
    // Colour, tint and group alpha multiply: red 1 x 0.5 = 0.5, and alpha 1 x 1 x 0.5 = 0.5.
    back->SetTint({0.5f, 1, 1, 1});
    const CanvasView& view = Record();

    struct Case {
        const char* name;
        engine::Rect screen;
        std::uint32_t indexCount;
        Color color;
    };
    // A plain rectangle is two triangles, so 6 indices. Half a turn is 180 degrees, in steps of
    // ten 18 triangles, so 54. The icon's blue vertices keep their colour and take the alpha of
    // 0.5.
    const std::vector<Case> cases = {
        {"Back", {290, 1110, 300, 100}, 6, {0.5f, 0, 0, 0.5f}},  // tint and the group's alpha
        {"Inside", {340, 935, 400, 50}, 6, {1, 1, 1, 1}},        // clipped by the scissor, not cut
        {"Ring", {190, 410, 100, 100}, 18 * 3, {1, 1, 1, 1}},    // half a turn in ten-degree steps
        {"Icon", {690, 910, 100, 100}, 3, {0, 0, 1, 0.5f}},      // own colours times the graphic's
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Find needs the kind as well as the name, and the icon is the one case recorded as a mesh
        // instead of a fill.
        const CanvasItem* item =
            view.Find(c.name, std::string(c.name) == "Icon" ? CanvasItemKind::Mesh : CanvasItemKind::Fill);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->screenRect, c.screen);
        ASSERT_EQ(item->indexCount, c.indexCount);
        // Each item owns a range of the view's shared index list. Going through the indices checks
        // only the vertices this item really draws, and at() throws if an index points outside the
        // vertex list.
        for (std::uint32_t k = item->firstIndex; k < item->firstIndex + item->indexCount; ++k) {
            const UIVertex& v = view.vertices.at(view.indices[k]);
            EXPECT_GE(v.position.x, c.screen.x - 0.01f);
            EXPECT_LE(v.position.x, c.screen.xMax() + 0.01f);
            EXPECT_GE(v.position.y, c.screen.y - 0.01f);
            EXPECT_LE(v.position.y, c.screen.yMax() + 0.01f);
            EXPECT_NEAR(v.color.r, c.color.r, 1e-4f);
            EXPECT_NEAR(v.color.b, c.color.b, 1e-4f);
            EXPECT_NEAR(v.color.a, c.color.a, 1e-4f);
        }
    }
    // The own mesh's triangle lands at its local units from the rectangle's pivot.
    const CanvasItem& icon = *view.Find("Icon", CanvasItemKind::Mesh);
    // The triangle's second vertex is (10, 0) in local units; from the pivot at (740, 960) that
    // gives (750, 960).
    EXPECT_EQ(view.vertices[view.indices[icon.firstIndex + 1]].position, (Vector3{750, 960, 0}));
}

TEST_F(CanvasRecordTest, LabelsCarryTheirRunsAndKeepTheirLayoutUntilSomethingChanges) {
    Build();
    // The tint arrives in the item's modulate, while the runs below keep the colours they were
    // laid out with.
    title->SetTint({1, 1, 1, 0.5f});
    const CanvasView& first = Record();
    const CanvasItem* item = first.Find("Title", CanvasItemKind::Label);
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->lines);
    ASSERT_EQ(item->lines->size(), 1u);
    const std::vector<TextRun> runs = {{"Go", 36, {0, 1, 0, 1}}, {" on", 36, Color::white()}};
    EXPECT_EQ(item->lines->at(0).runs, runs);
    // Measured from the pivot in the middle of the 600 by 100 rectangle, so the position on the
    // screen does not enter into it.
    EXPECT_EQ(item->localRect, (engine::Rect{-300, -50, 600, 100}));
    EXPECT_FLOAT_EQ(item->pixelsPerUnit, 1);
    EXPECT_FLOAT_EQ(item->modulate.a, 0.5f);
    // Kept only to compare addresses: the same address after another Record means that the layout
    // was reused.
    const auto* laidOut = item->lines.get();

    struct Change {
        const char* what;
        // A plain function pointer is enough, as the lambdas below capture nothing and convert to
        // it.
        void (*apply)(Label&);
        bool relaidOut;
    };
    // The changes are applied one after another to the same label and add up. Each is compared
    // with the layout of the step before it, so a false entry proves reuse and a true one a new
    // layout. Moving the label changes where it is drawn but not how its lines break.
    const std::vector<Change> changes = {
        {"nothing", [](Label&) {}, false},
        {"moved",
         [](Label& l) {
             l.rectTransform().SetAnchoredPosition({10, 400});
         },
         false},
        {"text", [](Label& l) { l.SetText("Stop"); }, true},
        {"size", [](Label& l) { l.SetFontSize(48); }, true},
        {"colour",
         [](Label& l) {
             l.color = {1, 0, 0, 1};
         },
         true},
        {"width",
         [](Label& l) {
             l.rectTransform().sizeDelta = {30, 100};
         },
         true},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.apply(*title);
        // Find points into the frame, so the item is looked up afresh after every Record.
        const CanvasItem& now = *Record().Find("Title", CanvasItemKind::Label);
        EXPECT_EQ(now.lines.get() != laidOut, change.relaidOut);
        laidOut = now.lines.get();
    }
    // Narrowed to 30 units, two words wrap onto a line each.
    title->SetText("Go on");
    // The label still has the width of 30 and the size of 48 left by the table above.
    const CanvasItem& wrapped = *Record().Find("Title", CanvasItemKind::Label);
    ASSERT_EQ(wrapped.lines->size(), 2u);
    // The space at which the line breaks does not open the second line.
    EXPECT_EQ(wrapped.lines->at(1).runs.at(0).text, "on");
}

TEST_F(CanvasRecordTest, CanvasesDrawBySortingOrderAndASwitchedOffOneDrawsNothing) {
    Build();
    GameObject& popupObject = GameObject::Create("Popup");
    auto& popup = popupObject.AddComponent<Canvas>();
    popup.sortingOrder = 5;
    auto& panel = GameObject::Create("Panel", &popupObject.transform()).AddComponent<Image>();
    GameObject& lowObject = GameObject::Create("Low");
    // Created last but with the lowest order, so sorting by creation would put it in the wrong
    // place.
    lowObject.AddComponent<Canvas>().sortingOrder = -1;
    GameObject::Create("Hint", &lowObject.transform()).AddComponent<Label>().SetText("hint");

    recorder.Record(world, frame);
    std::vector<std::string> order;
    for (const CanvasView& view : frame.canvases) order.push_back(view.canvasName.str());
    EXPECT_EQ(order, (std::vector<std::string>{"Low", "UI", "Popup"}));
    // Keys compare across canvases too: the first item of a higher canvas lies above the last item
    // of a lower one, so one sequence of keys orders the whole interface.
    EXPECT_GT(frame.FindCanvas("Popup")->items.at(0).drawOrderKey, frame.FindCanvas("UI")->items.back().drawOrderKey);
    EXPECT_EQ(frame.FindCanvas("Popup")->items.at(0).objectName, "Panel");

    // One canvas is switched off by its component and the other by its object; both must vanish
    // from the next record.
    popup.SetEnabled(false);
    lowObject.SetActive(false);
    // The panel itself stays enabled and is even changed, yet it is not drawn while its canvas is
    // off.
    panel.color = {0, 1, 0, 1};
    recorder.Record(world, frame);
    ASSERT_EQ(frame.canvases.size(), 1u);
    EXPECT_EQ(frame.canvases[0].canvasName, "UI");
}

TEST_F(CanvasRecordTest, ACameraCanvasMapsItsRectanglesThroughItsCamera) {
    GameObject& cameraObject = GameObject::Create("UICamera");
    // Far from the origin, so the expected rectangle comes out only if the canvas is placed
    // relative to its camera.
    cameraObject.transform().localPosition = {0, -1000, 0};
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.orthographic = true;
    camera.cullingMask = 1 << 5;
    canvas.renderMode = RenderMode::ScreenSpaceCamera;
    canvas.worldCamera = &camera;
    canvas.planeDistance = 10;
    Panel("Back", {-100, 200}, {300, 100});
    const CanvasView& view = Record();
    const CanvasItem* back = view.Find("Back", CanvasItemKind::Fill);
    ASSERT_NE(back, nullptr);
    // The same panel has the same pixel rectangle as on the canvas without a camera. The tolerance
    // is wider than an exact comparison because the corners pass through the camera's projection.
    EXPECT_NEAR(back->screenRect.x, 290, 0.05f);
    EXPECT_NEAR(back->screenRect.y, 1110, 0.05f);
    EXPECT_NEAR(back->screenRect.width, 300, 0.05f);
    EXPECT_NEAR(back->screenRect.height, 100, 0.05f);
    // The camera still records its own view; the canvas is not among its items.
    ASSERT_EQ(frame.cameras.size(), 1u);
    // Otherwise the panel would be recorded twice, once in the canvas's view and once in the
    // camera's.
    EXPECT_TRUE(frame.cameras[0].items.empty());
}
