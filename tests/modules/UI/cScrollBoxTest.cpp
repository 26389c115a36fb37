// The scroll list's snap: where a released list goes by the element it started the drag on, its
// velocity and its position, and a list of fewer than two elements staying at 0.
#include <gtest/gtest.h>

#include "modules/UI/cScrollBox.h"
#include "platform/engine/ScrollRect.h"
#include "tests/platform/engine/UiFixture.h"

namespace {

struct ScrollBoxTest : UiFixture {
    cScrollBox* box = nullptr;
    engine::ScrollRect* scroll = nullptr;

    // A horizontal list of `count` elements 300 apart in a 300-wide view.
    void Build(int count) {
        world.BeginCreationGroup();
        auto& view = Rect("View", {0, 0}, {300, 100});
        scroll = &view.gameObject().AddComponent<engine::ScrollRect>();
        scroll->vertical = false;
        auto& content = Rect("Content", {0, 0}, {300, 100}, &view.transform());
        content.pivot = {0, 0.5f};
        content.SetAnchoredPosition({-150, 0});
        scroll->content = &content;
        box = &view.gameObject().AddComponent<cScrollBox>();
        box->m_ScrollRect = scroll;
        box->m_ContentHolder = &content.gameObject();
        for (int i = 0; i < count; ++i)
            box->m_ContentHolders.emplace_back(
                &Rect("Element", {300.f * i, 0}, {300, 100}, &content.transform()).gameObject());
        world.EndCreationGroup();
        box->Setup(count);
    }

    // A release at `p` with velocity `v`, from a drag that began on element `dragStart`.
    void Release(float p, float v, int dragStart) {
        scroll->SetHorizontalNormalizedPosition(p);
        scroll->SetVelocity({v, 0});
        box->m_DragStartNearest = dragStart;
        box->m_DragInit = true;
        box->m_StartedSnap = false;
        box->m_Lerping = false;
        box->m_ForceIndex = -1;
        box->Update();
    }
};

TEST_F(ScrollBoxTest, SetUpSizesTheContentForEveryStep) {
    Build(3);
    EXPECT_FLOAT_EQ(box->m_TotalLength, 600);
    EXPECT_FLOAT_EQ(box->m_ContentHolder->GetComponent<engine::RectTransform>()->rect().width, 900);
    EXPECT_FALSE(box->Setup(3)) << "only the first call sets up";
    for (auto [p, nearest] : {std::pair{0.f, 0}, {0.24f, 0}, {0.25f, 0}, {0.26f, 1}, {0.8f, 2}, {1.f, 2}}) {
        scroll->SetHorizontalNormalizedPosition(p);
        EXPECT_EQ(box->FindNearest(), nearest) << "at " << p;
    }
}

TEST_F(ScrollBoxTest, AReleasedListSnapsByWhereTheDragBeganAndItsVelocity) {
    struct Case {
        float p, v;
        int dragStart;
        int target;
        bool glides;
    };
    const Case cases[] = {
        {0.5f, -5, 1, 2, true},    // stayed on its element, small backward velocity: one forward
        {0.5f, 0.5f, 1, 1, true},  // between 0 and 1: stays
        {0.5f, 5, 1, 0, true},     // forward velocity: one back
        {0.55f, 0, 1, 1, true},   {0.6f, -5, 0, 1, true},  // reached element 1, not far enough past it
        {0.7f, -5, 0, 2, true},                            // well past element 1 while moving on
        {0.45f, 5, 2, 1, true},                            // reached element 1 from the end, not far past it
        {0.3f, 5, 2, 0, true},                             // well past element 1 towards the start
        {0.3f, 800, 1, 1, false},                          // still too fast to snap
        {0.f, -5, 0, 0, false},                            // at an end the view's elasticity settles it
        {1.f, 5, 2, 2, false},
    };
    Build(3);
    for (const Case& c : cases) {
        box->m_Target = c.dragStart;
        Release(c.p, c.v, c.dragStart);
        EXPECT_EQ(box->m_Target, c.target) << "p " << c.p << " v " << c.v << " from " << c.dragStart;
        EXPECT_EQ(box->m_Lerping, c.glides) << "p " << c.p << " v " << c.v;
        if (c.glides) {
            EXPECT_FLOAT_EQ(box->m_TargetPosition, c.target / 2.f);
        }
    }
}

TEST_F(ScrollBoxTest, AGlideReachesItsElementAndStops) {
    Build(3);
    box->ScrollToIndex(2);
    for (int frame = 0; frame < 600 && box->m_Lerping; ++frame) world.Step(1.f / 60);
    EXPECT_FALSE(box->m_Lerping);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1, 1e-3);
    EXPECT_EQ(box->m_SelectedIndex, 2);
}

TEST_F(ScrollBoxTest, UnderTwoElementsTheListStaysAtZero) {
    for (int count : {0, 1}) {
        Build(count);
        box->ScrollToIndex(1);
        box->Scroll(false);
        Release(0.5f, -5, 0);
        EXPECT_FALSE(box->m_Lerping) << count << " elements";
        EXPECT_EQ(box->FindNearest(), 0);
        EXPECT_FLOAT_EQ(box->GetContentPositionPercentage(0), 0);
        world.Step(1.f / 60);
        EXPECT_EQ(box->m_SelectedIndex, 0);
    }
}

}  // namespace
