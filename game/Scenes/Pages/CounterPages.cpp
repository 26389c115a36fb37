// The two counters over the title, the run and the reward screens: the gem counter at the top left
// (spinning gem, number, "+" into the gem store) and the star meter at the top right (bar with its
// ends, the fill point and the full marker), each with the particle template its bursts copy.
#include <string>

#include "game/Scenes/PageContent.h"
#include "game/Scenes/PageKit.h"
#include "game/UI/cCollectableUiObjectAnimation.h"
#include "game/UI/cCollectableUiObjectParticle.h"
#include "game/UI/cGemDisplay.h"
#include "game/UI/cGemSpin.h"
#include "game/UI/cLockerKeyMeter.h"
#include "modules/UI/cSafeRegionHelper.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"

namespace {

using engine::GameObject;

constexpr const char* kGemParticle = "UI/Particles/Gem";
constexpr const char* kStarParticle = "UI/Particles/Star";
constexpr engine::Color kGround{0.05f, 0.08f, 0.16f, 0.85f};
constexpr engine::Color kGemColour{0.2f, 0.55f, 1, 1};
constexpr engine::Color kStarColour{1, 0.85f, 0.2f, 1};

// A small dot that flies to its counter; the counter is the one on the page the pool sits in.
template <typename Counter>
void BuildParticle(GameObject& root, engine::Color colour, engine::Ref<Counter> cCollectableUiObjectParticle::*link) {
    root.AddComponent<engine::RectTransform>().sizeDelta = {48, 48};
    auto& image = root.AddComponent<engine::Image>();
    image.color = colour;
    image.shape = engine::ImageShape::Ellipse;
    image.raycastTarget = false;
    auto& particle = root.AddComponent<cCollectableUiObjectParticle>();
    particle.m_fExplosionMinMaxDistance = {60, 60};
    particle.*link = root.GetComponentInParent<Counter>();
}

void RegisterParticles() {
    engine::Templates::Register(kGemParticle, [](GameObject& root) {
        BuildParticle(root, kGemColour, &cCollectableUiObjectParticle::m_GemDisplay);
    });
    engine::Templates::Register(kStarParticle, [](GameObject& root) {
        BuildParticle(root, kStarColour, &cCollectableUiObjectParticle::m_LockerMeter);
    });
}

// The counter's bar at the top edge, kept clear of the device's cut-outs.
GameObject& Bar(GameObject& content, float x) {
    GameObject& bar = PageKit::Panel(content, "Bar", kGround);
    PageKit::Place(bar, {x, 1}, {0, -60}, {400, 80});
    bar.AddComponent<cSafeRegionHelper>().m_HelperType = cSafeRegionHelper::eHelperType::TOP;
    return bar;
}

// A point bursts start from when the caller names none: the middle of the screen.
GameObject& BurstStart(GameObject& content) {
    GameObject& start = GameObject::Create("BurstStart", &content.transform());
    PageKit::Place(start, {0.5f, 0.5f}, {0, 0}, {0, 0});
    return start;
}

// The burst component with its pool under a holder spread over the page, drawn over the bar.
cCollectableUiObjectAnimation& Bursts(GameObject& content, GameObject& end, const char* particle) {
    GameObject& holder = GameObject::Create("Particles", &content.transform());
    holder.AddComponent<engine::RectTransform>().Stretch();
    auto& bursts = content.AddComponent<cCollectableUiObjectAnimation>();
    bursts.m_ParticleHolder = &holder;
    bursts.m_OriginalStartTransform = &BurstStart(content);
    bursts.m_OriginalEndTransform = &end;
    bursts.m_OriginalEndForwardTransform = &end;
    bursts.m_ParticleExample = particle;
    return bursts;
}

void BuildGemPage(GameObject& root) {
    RegisterParticles();
    GameObject& content = PageKit::MakePage(root, cPage::ePage::GEM_SCREEN);
    auto& counter = content.AddComponent<cGemDisplay>();
    GameObject& bar = Bar(content, 0.25f);

    GameObject& gem = PageKit::Panel(bar, "Gem", kGemColour);
    PageKit::Place(gem, {0, 0.5f}, {45, 0}, {60, 60});
    gem.GetComponent<engine::Image>()->shape = engine::ImageShape::Ellipse;
    counter.m_GemSpin = &gem.AddComponent<cGemSpin>();
    counter.m_3DTargetObject = &gem;

    auto& value = PageKit::Text(bar, "Value", "0", 44);
    PageKit::Place(value.gameObject(), {0.5f, 0.5f}, {0, 0}, {220, 80});
    counter.m_ValueText = &value;

    cButton& store = PageKit::IconButton(bar, "Store", cButton::eButton::GEM_STORE_ENTER, {0.2f, 0.7f, 0.3f, 1},
                                         {1, 1, 1, 1});
    PageKit::Place(store.gameObject(), {1, 0.5f}, {-45, 0}, {70, 70});
    counter.m_GemStoreButton = &store;
    counter.m_PlusIcon = &store.transform().GetChild(0).gameObject();

    counter.m_GemCollectAnim = &Bursts(content, gem, kGemParticle);
}

void BuildStarPage(GameObject& root) {
    RegisterParticles();
    GameObject& content = PageKit::MakePage(root, cPage::ePage::STARBAR_SCREEN);
    auto& meter = content.AddComponent<cLockerKeyMeter>();
    GameObject& bar = Bar(content, 0.75f);

    GameObject& fill = PageKit::Panel(bar, "Fill", kStarColour);
    PageKit::Place(fill, {0.5f, 0.5f}, {0, 0}, {360, 40});
    auto& image = *fill.GetComponent<engine::Image>();
    image.type = engine::ImageType::Filled;
    image.fillMethod = engine::FillMethod::Horizontal;
    image.fillOrigin = engine::FillOrigin::Left;
    image.SetFillAmount(0);
    meter.m_MeterImage = &image;

    // The ends and the fill point share the bar's middle-left anchor, so their places compare.
    const auto point = [&bar](const std::string& name, float x) -> GameObject& {
        GameObject& p = GameObject::Create(name, &bar.transform());
        PageKit::Place(p, {0, 0.5f}, {x, 0}, {0, 0});
        return p;
    };
    meter.m_FillBegin = &point("FillBegin", 20);
    meter.m_FillEnd = &point("FillEnd", 380);
    GameObject& lerper = point("FillLerper", 20);
    GameObject& star = PageKit::Panel(lerper, "Star", kStarColour);
    PageKit::Place(star, {0.5f, 0.5f}, {0, 0}, {56, 56});
    star.GetComponent<engine::Image>()->shape = engine::ImageShape::Ellipse;
    meter.m_FillLerper = &lerper;
    meter.m_3dObjectTarget = &lerper;

    GameObject& full = PageKit::Panel(bar, "Full", {1, 1, 1, 0.35f});
    full.SetActive(false);
    meter.m_BarFullObject = &full;

    meter.m_CollectableAnimation = &Bursts(content, lerper, kStarParticle);
}

const bool gemRegistered = PageContent::Register(cPage::ePage::GEM_SCREEN, BuildGemPage);
const bool starRegistered = PageContent::Register(cPage::ePage::STARBAR_SCREEN, BuildStarPage);

}  // namespace
