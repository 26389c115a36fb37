/*
 * Checks that one clip, built by SlideIn, puts a UI panel through the same poses whether an
 * Animator state or a legacy Animation plays it. Both tests compare the panel with the kPoses
 * table through ExpectPose, so a change to the clip's curves needs a matching change in the table.
 * The player component sits on the page, and the clip's paths are resolved from there. A third
 * test covers playback held back while no renderer is enabled. The last one stands apart from
 * clips and covers shader variant warm-up.
 */
#include "UiFixture.h"

#include <memory>

#include "platform/engine/Animation.h"
#include "platform/engine/Animator.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/ShaderVariantCollection.h"

using namespace engine;

namespace {

// A 0.25 s slide-in: the panel child moves from x 1080 to 0, scales from 0.5 to 1, turns from 90
// to 0 degrees, its colour's red and the page's alpha rise from 0 to 1, and the panel turns on.
AnimationClip SlideIn() {
    AnimationClip clip;
    clip.name = "In";
    clip.length = 0.25f;
    // An empty path means the object that holds the player, here the page. The last two curves
    // name a child and a property that do not exist; the poses come out right only if such curves
    // are skipped without disturbing the others.
    clip.curves = {
        {"Panel", "position.x", AnimationCurve::Linear(0, 1080, 0.25f, 0)},
        {"Panel", "scale.x", AnimationCurve::Linear(0, 0.5f, 0.25f, 1)},
        {"Panel", "rotation.z", AnimationCurve::Linear(0, 90, 0.25f, 0)},
        {"Panel", "color.r", AnimationCurve::Linear(0, 0, 0.25f, 1)},
        {"", "alpha", AnimationCurve::Linear(0, 0, 0.25f, 1)},
        {"Panel", "active", AnimationCurve({{0, 1, 0, 0}})},
        {"Missing/Child", "position.x", AnimationCurve::Constant(0, 1, 5)},
        {"Panel", "unknown", AnimationCurve::Constant(0, 1, 5)},
    };
    return clip;
}

struct PoseCase {
    float at;  // seconds into the clip
    float x, scale, degrees, red, alpha;
};

// Members are initialised in the order they are declared, so page must stay ahead of group and
// panel, which are built on it.
struct PageFixture : UiFixture {
    GameObject& page = Rect("Page", {}, {1080, 1920}).gameObject();
    CanvasGroup& group = page.AddComponent<CanvasGroup>();
    Image& panel = Panel("Panel", {}, {200, 200}, &page.transform());

    // The panel must be active in every pose. Both callers switch it off first, so only the clip's
    // "active" curve can have turned it on. Position and angle get a looser tolerance because
    // their values run up to 1080 and 90.
    void ExpectPose(const PoseCase& c) {
        RectTransform& r = panel.rectTransform();
        EXPECT_NEAR(r.anchoredPosition().x, c.x, 1e-2f) << c.at;
        EXPECT_NEAR(panel.transform().localScale.x, c.scale, 1e-4f) << c.at;
        EXPECT_NEAR(panel.transform().localRotation.eulerAngles().z, c.degrees, 1e-2f) << c.at;
        EXPECT_NEAR(panel.color.r, c.red, 1e-4f) << c.at;
        EXPECT_NEAR(group.alpha, c.alpha, 1e-4f) << c.at;
        EXPECT_TRUE(panel.gameObject().activeSelf());
    }
};

const PoseCase kPoses[] = {{0, 1080, 0.5f, 90, 0, 0}, {0.125f, 540, 0.75f, 45, 0.5f, 0.5f}, {0.25f, 0, 1, 0, 1, 1}};

TEST_F(PageFixture, TheAnimatorPosesItsStateFromTheFirstStep) {
    auto controller = std::make_shared<AnimatorController>("Page");
    controller->AddParameter("TransitionIn", AnimatorControllerParameterType::Trigger);
    controller->AddState("Off", 1, true);
    auto& in = controller->AddState("In", 0.25f);
    in.clip = SlideIn();
    controller->AddAnyStateTransition({"In", {{AnimatorConditionMode::If, "TransitionIn"}}});
    panel.gameObject().SetActive(false);
    Animator& animator = page.AddComponent<Animator>();
    animator.SetController(controller);
    animator.SetTrigger("TransitionIn");
    animator.Advance(0);  // the first pose applies in the same frame
    ExpectPose(kPoses[0]);
    animator.Advance(0.125f);
    ExpectPose(kPoses[1]);
    animator.Advance(0.5f);  // past the end it holds the last pose
    ExpectPose(kPoses[2]);
}

TEST_F(PageFixture, TheLegacyAnimationPlaysAndSamplesNamedClips) {
    panel.gameObject().SetActive(false);
    Animation& animation = page.AddComponent<Animation>();
    // With automatic play off, the explicit Play call below is what starts the clip.
    animation.playAutomatically = false;
    animation.AddClip(std::make_shared<AnimationClip>(SlideIn()));
    ASSERT_NE(animation.GetClip("In"), nullptr);
    EXPECT_FLOAT_EQ(animation.GetClip("In")->length, 0.25f);
    EXPECT_EQ(animation.GetClip("Out"), nullptr);
    // An unknown name is refused with false, so a caller can tell that nothing was started.
    EXPECT_FALSE(animation.Play("Out"));
    ASSERT_TRUE(animation.Play("In"));
    for (const PoseCase& c : kPoses) {
        // SetTime picks the moment and Sample applies its pose, with no time passing in between.
        animation.SetTime(c.at);
        animation.Sample();
        ExpectPose(c);
    }
    // The loop left the time at the clip's end, so it is rewound before Advance is tested on its
    // own.
    animation.SetTime(0);
    animation.Advance(0.125f);
    ExpectPose(kPoses[1]);
    animation.Advance(1);
    ExpectPose(kPoses[2]);
    EXPECT_FALSE(animation.isPlaying());  // a clip that does not loop ends
}

TEST_F(PageFixture, AnAnimationCulledByRenderersWaitsForOne) {
    Animation& animation = page.AddComponent<Animation>();
    animation.AddClip(std::make_shared<AnimationClip>(SlideIn()));
    animation.cullingType = AnimationCullingType::BasedOnRenderers;
    animation.Play("In");
    // The collider-free page has no other graphic, so disabling this one leaves nothing visible to
    // animate for.
    panel.SetEnabled(false);  // the page's only graphic
    world.Step(0.1f);
    EXPECT_FLOAT_EQ(animation.time(), 0);
    animation.cullingType = AnimationCullingType::AlwaysAnimate;
    world.Step(0.1f);
    // The panel is still disabled, but the mode no longer depends on it. The time is 0.1 and not
    // 0.2 because the culled step is not made up later.
    EXPECT_FLOAT_EQ(animation.time(), 0.1f);
}

TEST(ShaderVariantCollection, WarmUpPreparesEachVariantOnce) {
    std::vector<std::string> prepared;
    ShaderVariantCollection::SetWarmUpHandler([&](const ShaderVariant& v) { prepared.push_back(v.shader); });
    ShaderVariantCollection& set = ShaderVariantCollection::Create("Field");
    set.Add({"Unlit", {}});
    set.Add({"Lit", {"ON_FIRE"}});
    // Creating a set under a name already in use hands back the existing set, variants included,
    // so the addresses match.
    EXPECT_EQ(&ShaderVariantCollection::Create("Field"), &set);
    EXPECT_EQ(ShaderVariantCollection::Find("Field"), &set);
    EXPECT_EQ(ShaderVariantCollection::Find("Other"), nullptr);
    EXPECT_FALSE(set.isWarmedUp());
    set.WarmUp();
    // The second call must not reach the handler again, or the list below would hold four names
    // instead of two.
    set.WarmUp();
    EXPECT_TRUE(set.isWarmedUp());
    EXPECT_EQ(prepared, (std::vector<std::string>{"Unlit", "Lit"}));
}

}  // namespace
