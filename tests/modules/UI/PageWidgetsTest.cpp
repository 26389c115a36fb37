// What pages and the page manager do with the widgets below them: text fields reachable by type
// and refreshed on every show, sliders reachable by id and off while a page moves, and the
// once-a-frame FullyAdjusted whether or not a safe-region helper is enabled.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "modules/Save/cSaveDataComponent_Player.h"
#include "modules/UI/cSafeRegionHelper.h"
#include "modules/UI/cSlider.h"
#include "modules/UI/cTextUpdater.h"
#include "platform/engine/Files.h"
#include "platform/engine/Label.h"
#include "platform/engine/Slider.h"
#include "platform/localization/LocalizationManager.h"
#include "tests/modules/UI/PagesFixture.h"
#include "tests/support/TempDir.h"

namespace {

using T = cTextUpdater::eText;
using Player = cSaveDataComponent_Player;

// The tests build pages from templates, or single widgets beside them, then show and hide pages
// through the manager and step the world frame by frame. Widgets are looked up through the manager
// or their page and compared with what the test created. Several tests walk a table whose rows
// share one scene, so a row starts from the state the row before it left, and their order matters.
enum class Op { None, Show, Hide };

struct PageWidgetsTest : PagesFixture {
    testing_support::TempDir data;
    Player* player = nullptr;

    // None leaves the page alone, so a table row can simply let frames pass.
    void Apply(Op op, ePage page) const {
        if (op == Op::Show) manager->ShowPage(page);
        if (op == Op::Hide) manager->HidePage(page);
    }

    void SetUp() override {
        engine::Files::SetPackagePath(std::string(RB_SOURCE_DIR) + "/content");
        engine::Files::SetPersistentDataPath(data.path());
        // The language is fixed because the tests compare the English words "On" and "Off".
        platform::LocalizationManager::SetCurrentLanguageCode("en");
        // The audio setting that the text fields display lives in this save component, so it is
        // created before any page is built.
        player = &engine::GameObject::Create("SaveData").AddComponent<Player>();
        AddHolder();
    }

    // A label with a text field, under `parent` when given.
    static cTextUpdater& Field(const std::string& name, T type, bool fromManager, bool onShow, bool everyFrame,
                               engine::GameObject* parent = nullptr) {
        auto& object = engine::GameObject::Create(name, parent ? &parent->transform() : nullptr);
        object.AddComponent<engine::RectTransform>();
        // A text that no setting produces, so a field that was never filled cannot pass for one
        // that was.
        object.AddComponent<engine::Label>().SetText("unchanged");
        auto& field = object.AddComponent<cTextUpdater>();
        // These options are set after the component has been added, so build fields inside a
        // creation group or a page template, as the tests here do.
        field.m_TextType = type;
        field.m_bAccesFromManager = fromManager;
        field.m_bRefreshOnPageTransition = onShow;
        field.m_bUpdateEnabled = everyFrame;
        return field;
    }
    static cSlider& AddSlider(engine::GameObject& content, const std::string& name, cSlider::eSlider id, bool byId) {
        auto& object = engine::GameObject::Create(name, &content.transform());
        object.AddComponent<engine::RectTransform>();
        object.AddComponent<engine::Slider>();
        auto& slider = object.AddComponent<cSlider>();
        slider.m_Slider = id;
        // Several sliders may share an id; this flag decides whether one can be found by it.
        slider.m_bAccessSliderGlobally = byId;
        return slider;
    }
    std::string Text(const cTextUpdater& field) const {
        return field.gameObject().GetComponent<engine::Label>()->text();
    }
};

TEST_F(PageWidgetsTest, TextFieldsMarkedForItAreReachableThroughTheManagerByType) {
    Build({});
    struct Case {
        const char* name;
        T type;
        bool fromManager;
        // The field the manager answers for the type afterwards: this one, an earlier one, or none.
        enum { This, Earlier, None } expected;
    };
    const Case cases[] = {
        {"marked", T::SETTINGS_MUSIC, true, Case::This},
        {"not marked", T::SETTINGS_SFX, false, Case::None},
        {"type never set", T::NOT_SET, true, Case::None},
        {"second of a type", T::SETTINGS_MUSIC, true, Case::Earlier},
    };
    cTextUpdater* first = nullptr;
    // All fields stay in the scene from row to row. The last row therefore meets the music field
    // of the first, which keeps its place as the answer for that type.
    for (const Case& c : cases) {
        // The group holds the field's creation together until its type and flags are set; the
        // manager is asked only once the group has ended.
        world->BeginCreationGroup();
        cTextUpdater& field = Field(c.name, c.type, c.fromManager, false, false);
        world->EndCreationGroup();
        cTextUpdater* answer = manager->TryGetText(c.type);
        switch (c.expected) {
            case Case::This: EXPECT_EQ(answer, &field) << c.name; break;
            case Case::Earlier: EXPECT_EQ(answer, first) << c.name; break;
            case Case::None: EXPECT_EQ(answer, nullptr) << c.name; break;
        }
        if (c.expected == Case::This) first = &field;
    }
    // Destroys the field that answers for the music type. The later duplicate is still alive but
    // does not move up, so the type has no answer until a new field is built.
    engine::Destroy(first->gameObject());
    world->Run(1);
    EXPECT_EQ(manager->TryGetText(T::SETTINGS_MUSIC), nullptr) << "a destroyed field is not answered";
    world->BeginCreationGroup();
    cTextUpdater& replacement = Field("replacement", T::SETTINGS_MUSIC, true, false, false);
    world->EndCreationGroup();
    EXPECT_EQ(manager->TryGetText(T::SETTINGS_MUSIC), &replacement) << "and its type can be taken again";
}

TEST_F(PageWidgetsTest, AShowRefreshesTheFieldsMarkedForItAtOnce) {
    // The three fields show the same setting and differ only in when they refresh: on a show, on
    // start alone, or each frame.
    Build({{ePage::SETTINGS_SCREEN_ANDROID,
            AddTemplate(ePage::SETTINGS_SCREEN_ANDROID, false, [](engine::GameObject& content) {
                Field("OnShow", T::SETTINGS_MUSIC, false, true, false, &content);
                Field("OnStartOnly", T::SETTINGS_MUSIC, false, false, false, &content);
                Field("EveryFrame", T::SETTINGS_MUSIC, false, false, true, &content);
            })}});
    cPage& page = Page(ePage::SETTINGS_SCREEN_ANDROID);
    ASSERT_EQ(page.m_TextToUpdate.size(), 1u) << "only the marked field is gathered";
    const auto field = [&](const char* name) -> cTextUpdater& {
        for (cTextUpdater* f : page.gameObject().GetComponentsInChildren<cTextUpdater>(true))
            if (f->gameObject().name() == name) return *f;
        // Throws on an unknown name, since there would be no field to return a reference to.
        throw std::runtime_error(name);
    };
    manager->ShowPage(ePage::SETTINGS_SCREEN_ANDROID);
    world->Run(1);
    for (const char* name : {"OnShow", "OnStartOnly", "EveryFrame"})
        EXPECT_EQ(Text(field(name)), "On") << name << ": filled on start";

    manager->HidePage(ePage::SETTINGS_SCREEN_ANDROID);
    // Changed while the page is hidden, so the next show is the first chance for the new value to
    // appear.
    player->GetSaveData().m_PlayerSettings[Player::PLAYER_HAS_DISBLED_AUDIO] = true;
    manager->ShowPage(ePage::SETTINGS_SCREEN_ANDROID);
    // Must come before the next frame; after one, this could no longer tell a refresh by the show
    // from a refresh by the frame.
    EXPECT_EQ(Text(field("OnShow")), "Off") << "refreshed by the show, before any frame";
    EXPECT_EQ(Text(field("OnStartOnly")), "On");
    // One frame is enough for the field that refreshes each frame. The start-only field keeps
    // "On", so showing the page again does not repeat its start.
    world->Run(1);
    EXPECT_EQ(Text(field("EveryFrame")), "Off");
    EXPECT_EQ(Text(field("OnStartOnly")), "On") << "neither marked nor refreshing every frame";
}

TEST_F(PageWidgetsTest, SlidersAreReachableByIdAndFollowTheButtonsThroughTransitions) {
    Build({{ePage::SETTINGS_SCREEN_ANDROID,
            AddTemplate(ePage::SETTINGS_SCREEN_ANDROID, true, [](engine::GameObject& content) {
                AddButton(content, cButton::eButton::SETTINGS_SCREEN_LEAVE, false);
                AddSlider(content, "Hidden", cSlider::eSlider::GRAPHICS_QUALITY, false);
                AddSlider(content, "First", cSlider::eSlider::GRAPHICS_QUALITY, true);
                AddSlider(content, "Second", cSlider::eSlider::GRAPHICS_QUALITY, true);
            })}});
    cPage& page = Page(ePage::SETTINGS_SCREEN_ANDROID);
    // The page gathers all three sliders, even the one that cannot be found by id, because
    // transitions switch them all.
    ASSERT_EQ(page.m_Sliders.size(), 3u);
    ASSERT_NE(page.TryGetSlider(static_cast<int>(cSlider::eSlider::GRAPHICS_QUALITY)), nullptr);
    // "Hidden" comes before "First" and has the same id, so a lookup that ignored the mark would
    // return the wrong one.
    EXPECT_EQ(page.TryGetSlider(static_cast<int>(cSlider::eSlider::GRAPHICS_QUALITY))->gameObject().name(), "First")
        << "the first of an id wins; one not marked is not entered";
    EXPECT_EQ(page.TryGetSlider(static_cast<int>(cSlider::eSlider::NOT_SET)), nullptr);

    // Whether every slider, and the button, is interactable.
    const auto controls = [&] {
        std::vector<bool> on;
        for (const auto& slider : page.m_Sliders) on.push_back(slider->m_SliderComponent->interactable());
        on.push_back(page.m_Buttons.front()->m_ButtonComponent->interactable());
        return on;
    };
    const std::vector<bool> allOff(4, false), allOn(4, true);
    EXPECT_EQ(controls(), allOff) << "built";
    struct Step {
        const char* name;
        Op op;
        int frames;
        std::vector<bool> expected;
    };
    // The rows continue one transition: the page begins to arrive, is given 30 more frames to
    // settle, starts to leave, and is called back after a single frame of leaving. Controls stay
    // off while it moves and return once it is up.
    const Step steps[] = {
        {"arriving", Op::Show, 1, allOff},
        {"up", Op::None, 30, allOn},
        {"leaving", Op::Hide, 1, allOff},
        {"back again", Op::Show, 30, allOn},
    };
    for (const Step& s : steps) {
        Apply(s.op, ePage::SETTINGS_SCREEN_ANDROID);
        world->Run(s.frames);
        EXPECT_EQ(controls(), s.expected) << s.name;
    }
    // The page is up with all controls on, so this shows that the call switches the sliders and
    // leaves the button alone.
    page.SetSlidersInteractable(false);
    EXPECT_EQ(controls(), (std::vector<bool>{false, false, false, true})) << "by hand: the sliders alone";
}

TEST_F(PageWidgetsTest, FullyAdjustedIsHeardOnceAFrameWithOrWithoutSafeRegionHelpers) {
    Build({{ePage::GEM_SCREEN, AddTemplate(ePage::GEM_SCREEN, false, [](engine::GameObject& content) {
                // Two helpers on one page, so a signal raised once per helper would be heard twice
                // a frame and fail the count.
                for (const char* name : {"Left", "Right"}) {
                    auto& bar = engine::GameObject::Create(name, &content.transform());
                    bar.AddComponent<engine::RectTransform>();
                    bar.AddComponent<cSafeRegionHelper>();
                }
            })}});
    int heard = 0;
    const auto listening = cSafeRegionHelper::FullyAdjusted.Connect([&] { ++heard; });
    struct Phase {
        const char* name;
        Op op;
    };
    const Phase phases[] = {
        {"no helper in the scene is enabled", Op::None},
        {"two helpers enabled", Op::Show},
        {"their page hidden again", Op::Hide},
    };
    for (const Phase& p : phases) {
        Apply(p.op, ePage::GEM_SCREEN);
        // This frame lets the show or hide take effect and is left out of the count.
        world->Run(1);
        // Only the phase with the page shown has an enabled helper, yet the count below is the
        // same in all three.
        EXPECT_EQ(cSafeRegionHelper::AnyEnabled(), p.op == Op::Show) << p.name;
        for (int frame = 0; frame < 3; ++frame) {
            // Reset for each frame, so that two signals in one frame and none in the next cannot
            // add up to a pass.
            heard = 0;
            world->Run(1);
            EXPECT_EQ(heard, 1) << p.name << ", frame " << frame;
        }
    }
    // With the page manager disabled the signal stops, which shows where it comes from.
    manager->SetEnabled(false);
    heard = 0;
    world->Run(1);
    EXPECT_EQ(heard, 0) << "the page manager raises it, nothing else";
}

}  // namespace
