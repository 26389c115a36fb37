// The cross-promotion panel against a hand-written player: what it asks before showing, when playback
// starts, how the two hides differ, what hides it, and the video and name it takes every frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/CrossPromo/cRemoteCrossPromoData.h"
#include "framework/Runtime/Main.h"
#include "framework/CrossPromo/cCrossPromoVideoPlayer.h"
#include "modules/Store/cSimpleStoreItem.h"
#include "modules/UI/cButton.h"
#include "modules/UI/cCrossPromoVideoDisplay.h"
#include "modules/UI/cCrossPromoVideoStaticOff.h"
#include "platform/engine/Animator.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Label.h"
#include "platform/engine/RawImage.h"
#include "platform/engine/World.h"
#include "tests/modules/UI/FakeCrossPromoPlayer.h"
#include "tests/support/LogCapture.h"

namespace {

using Location = cCrossPromoVideoLocations::cXProLocationInfo;
using testing_support::FakeCrossPromoPlayer;

using Calls = testing_support::FakeCrossPromoPlayer::Calls;

// The calls that claim the location or play: a hidden panel's end state may always stop its videos.
Calls Started(const Calls& calls) {
    // rfind with position 0 can match only at the very start, so a call is dropped only when it
    // begins with "stop "; the rest keep their order.
    Calls started;
    for (const auto& call : calls)
        if (call.rfind("stop ", 0) != 0) started.push_back(call);
    return started;
}

// "Off" (the end state, stopping the videos), "On", and the three triggers; "Hide" plays 0.25 s
// before "Off".
std::shared_ptr<const engine::AnimatorController> Controller() {
    auto c = std::make_shared<engine::AnimatorController>("Panel");
    for (const char* t : {"Show", "Hide", "Reset"}) c->AddParameter(t, engine::AnimatorControllerParameterType::Trigger);
    c->AddState("Off", 1, true).AddBehaviour<cCrossPromoVideoStaticOff>();
    c->AddState("On", 1, true);
    // The transition has no condition. Exit time 1 is the end of the clip, so "Out" passes to
    // "Off" by itself after 0.25 s, or 15 frames at 60 Hz.
    c->AddState("Out", 0.25f).AddTransition({.destination = "Off", .conditions = {}, .hasExitTime = true, .exitTime = 1});
    // Without an exit time the transition fires as soon as its trigger is set, wherever the
    // current clip stands.
    const auto on = [](const char* to, const char* trigger) {
        return engine::AnimatorStateTransition{.destination = to,
                                               .conditions = {{engine::AnimatorConditionMode::If, trigger, 0}},
                                               .hasExitTime = false,
                                               .exitTime = 1};
    };
    // These leave from any state, so a "Show" that arrives while "Out" is still playing brings the
    // panel back to "On" without passing through "Off".
    c->AddAnyStateTransition(on("On", "Show"));
    c->AddAnyStateTransition(on("Out", "Hide"));
    c->AddAnyStateTransition(on("Off", "Reset"));
    return c;
}

// Holds a panel with an animator, picture and name label, next to the player whose recorded calls
// the tests compare. Build adds the display while the panel is inactive, and Open then activates
// it and runs the first frame, so each test calls Build before Open. The world is declared first
// because the members after it are created inside it; it is therefore also destroyed last.
class CrossPromoDisplay : public ::testing::Test {
protected:
    engine::World world;
    FakeCrossPromoPlayer& player = engine::GameObject::Create("CrossPromo").AddComponent<FakeCrossPromoPlayer>();
    engine::GameObject& panel = engine::GameObject::Create("Panel");
    engine::Animator& animator = panel.AddComponent<engine::Animator>();
    engine::RawImage& video = engine::GameObject::Create("Video", &panel.transform()).AddComponent<engine::RawImage>();
    engine::Label& name = engine::GameObject::Create("Name", &panel.transform()).AddComponent<engine::Label>();
    // Null until Build. The display is added there, not here, so that a test can first set up what
    // the display will find.
    cCrossPromoVideoDisplay* display = nullptr;

    // The panel is built hidden, as on a page that has not shown yet.
    CrossPromoDisplay() {
        panel.SetActive(false);
        animator.SetController(Controller());
    }
    void Build(bool withButton = true) {
        // The button sits on an inactive child, so whoever looks for it has to include inactive
        // objects.
        if (withButton) {
            engine::GameObject& tap = engine::GameObject::Create("Tap", &panel.transform());
            tap.SetActive(false);
            tap.AddComponent<cButton>();
        }
        display = &panel.AddComponent<cCrossPromoVideoDisplay>();
        // Both targets are assigned while the panel is still inactive, so they are in place when
        // Open activates it.
        display->m_VideoImage = &video;
        display->m_GameName = &name;
    }
    // Activating the panel is what asks it to show; the one frame lets the animator take the
    // trigger. That frame also uses up 1/60 s of the play delay.
    void Open() {
        panel.SetActive(true);
        world.Run(1);
    }
    std::string State() const {
        for (const char* s : {"Off", "On", "Out"})
            if (animator.GetCurrentAnimatorStateInfo(0).IsName(s)) return s;
        // Matches none of the names the tests expect, so an unforeseen state fails the comparison.
        return "?";
    }
};

TEST_F(CrossPromoDisplay, WithoutAPlayableVideoOrALocationNothingShows) {
    struct Case {
        const char* name;
        bool hasVideo;
        bool located;
        Calls calls;
        std::vector<std::string> logged;
    };
    // The calls tell how far each attempt got. Without a video the player is not even asked for
    // the location and nothing is logged; without settings it is asked once, and the panel stops
    // before "active".
    const Case cases[] = {
        {"no video", false, true, {}, {}},
        {"no location settings", true, false, {"locate TitleScreen"},
         {"Trying to show at location: TitleScreen", "cCrossPromoVideoDisplay : locInfo = null"}},
    };
    Build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player.hasVideo = c.hasVideo;
        player.location = c.located ? std::optional<Location>(Location{}) : std::nullopt;
        player.calls.clear();
        testing_support::LogCapture log;
        Open();
        // Half a second is well past the play delay, so a playback started late would show up in
        // the calls too.
        world.Run(30);
        EXPECT_EQ(Started(player.calls), c.calls);
        std::vector<std::string> logged;
        for (const auto& line : log.lines()) logged.push_back(line.message);
        std::vector<std::string> expected;
        for (const auto& line : c.logged) expected.push_back("$!$CrossPromo$!$" + line);
        EXPECT_EQ(logged, expected);
        EXPECT_EQ(State(), "Off");
        EXPECT_EQ(player.lastActiveLocation, "");
        // Deactivated so that the next row's Open is a real activation and asks again.
        panel.SetActive(false);
    }
}

TEST_F(CrossPromoDisplay, PlaybackStartsAFifthOfASecondAfterShowingWithTheLocationsLoops) {
    struct Case {
        std::int32_t loops;
        std::int32_t played;
    };
    Build();
    // Positive loop counts are passed on as they are, while 0 and -1 both reach the player as -1.
    for (const Case c : {Case{3, 3}, Case{1, 1}, Case{0, -1}, Case{-1, -1}}) {
        SCOPED_TRACE(c.loops);
        player.location = Location{c.loops, 0, "TitleScreen"};
        player.calls.clear();
        Open();
        EXPECT_EQ(player.calls, (Calls{"locate TitleScreen", "active TitleScreen"}));
        EXPECT_EQ(State(), "On");
        // The delay counts down, and the single frame run by Open has already taken its 1/60 s.
        EXPECT_FLOAT_EQ(display->m_fDelay, cCrossPromoVideoDisplay::kPlayDelay - 1.f / 60);
        // With Open's frame this makes 11 frames, and the next two make 13. Frame 12 would fall
        // right on 0.2 s, where float rounding decides, so the checks stay on either side of it.
        world.Run(10);  // 0.183 s since showing
        EXPECT_EQ(player.calls.size(), 2u) << "not yet";
        world.Run(2);  // 0.217 s
        EXPECT_EQ(player.calls.back(), "play " + std::to_string(c.played));
        world.Run(60);
        EXPECT_EQ(player.calls.size(), 3u) << "once per show";
        // Playback comes once per show, so each row needs a fresh activation to get its own.
        panel.SetActive(false);
    }
}

TEST_F(CrossPromoDisplay, AnAnimatedHideStopsTheVideosAtItsEndAndAnInstantOneAtOnce) {
    Build();
    Open();
    // Runs past the play delay, so that "play" is already recorded and cleared away before the
    // hide is examined.
    world.Run(20);
    player.calls.clear();

    display->Hide(false);
    EXPECT_FALSE(display->m_bShowing);
    // 5 frames are 0.083 s, inside the 0.25 s of "Out". The 20 further down bring the total to
    // 0.417 s, enough to reach "Off", whose behaviour leads to the stop.
    world.Run(5);
    EXPECT_EQ(State(), "Out");
    EXPECT_EQ(player.calls, Calls{}) << "the video plays on while the panel shrinks";
    world.Run(20);
    EXPECT_EQ(State(), "Off");
    EXPECT_EQ(player.calls, Calls{"stop TitleScreen"});

    // Shown again before a hide has played out: the end state finds it showing and stops nothing.
    display->Show();
    world.Run(2);
    player.calls.clear();
    // Called by hand to stand for an end state reached late. The stop depends on m_bShowing, which
    // Show has set again, so the new playback is not cut off.
    display->OnTransitionOutComplete();
    EXPECT_EQ(player.calls, Calls{});

    testing_support::LogCapture log;
    display->Hide(true);
    EXPECT_EQ(player.calls, Calls{"stop TitleScreen"}) << "at once";
    EXPECT_TRUE(log.Contains("Stop video in hide()"));
    // The stop needed no frame, but the animator does need one to act on its trigger and leave
    // "On".
    world.Run(1);
    EXPECT_EQ(State(), "Off");

    // The page going away hides instantly.
    panel.SetActive(false);
    Open();
    player.calls.clear();
    panel.SetActive(false);
    EXPECT_EQ(player.calls, Calls{"stop TitleScreen"});
}

TEST_F(CrossPromoDisplay, TheDownloadTheCatalogueARemovedVideoAndTheAdvertRemovalHideIt) {
    cSimpleStoreItem noAds("noads");
    Main::NoAds = &noAds;
    Build();
    Open();
    struct Case {
        const char* name;
        void (*cause)(FakeCrossPromoPlayer&, cSimpleStoreItem&);
        bool hides;
        bool showsAgain;
    };
    // Every row must leave m_bShowing at !hides || showsAgain. For the catalogue that is !true ||
    // true, so the panel is up again by the time the event returns; for the download it is !true
    // || false, so it stays down.
    const Case cases[] = {
        {"a download starts",
         [](FakeCrossPromoPlayer&, cSimpleStoreItem&) { Kelvane::CrossPromo::cRemoteCrossPromoData::OnStartDownloadingAssets.Raise(); },
         true, false},
        {"the catalogue changes", [](FakeCrossPromoPlayer&, cSimpleStoreItem&) { cCrossPromoVideoPlayer::CatalogUpdated.Raise(); },
         true, true},
        {"a video dropped out, others remain",
         [](FakeCrossPromoPlayer&, cSimpleStoreItem&) { cCrossPromoVideoPlayer::AvailableItemRemoved.Raise(); }, false, false},
        {"the last video dropped out",
         [](FakeCrossPromoPlayer& p, cSimpleStoreItem&) {
             // Cleared before the event is raised, because the panel asks at that moment whether a
             // video is left; the row above raises the same event with one remaining and nothing
             // hides.
             p.hasVideo = false;
             cCrossPromoVideoPlayer::AvailableItemRemoved.Raise();
         },
         true, false},
        {"the advert removal is bought",
         [](FakeCrossPromoPlayer&, cSimpleStoreItem& item) { item.observers.Raise(cSimpleStoreItem::EventType::NEWLY_GAINED); },
         true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the row that took the last video away; without a video Show would do nothing.
        player.hasVideo = true;
        display->Show();
        world.Run(30);
        ASSERT_TRUE(display->m_bShowing);
        player.calls.clear();
        c.cause(player, noAds);
        EXPECT_EQ(display->m_bShowing, !c.hides || c.showsAgain);
        if (c.showsAgain) {
            // The list is exact: the location is asked for and claimed anew, with no "stop" in
            // between, unlike an instant hide.
            EXPECT_EQ(player.calls, (Calls{"locate TitleScreen", "active TitleScreen"}));
        }
        // Lets a hide play through its 0.25 s, so its late "stop" is not counted in the next row.
        world.Run(30);
    }

    // A hidden page's panel ignores the download and the catalogue.
    panel.SetActive(false);
    // Cleared after the deactivation, which records a stop of its own.
    player.calls.clear();
    Kelvane::CrossPromo::cRemoteCrossPromoData::OnStartDownloadingAssets.Raise();
    cCrossPromoVideoPlayer::CatalogUpdated.Raise();
    EXPECT_EQ(player.calls, Calls{});

    // Owners of the removal see nothing when the location settings say so.
    noAds.owned = true;
    player.offForNoAdsOwners = true;
    Open();
    EXPECT_EQ(Started(player.calls), Calls{});
    EXPECT_FALSE(display->m_bShowing);
    // The item is a local of this test, so the global must not keep pointing at it.
    Main::NoAds = nullptr;
}

TEST_F(CrossPromoDisplay, ItShowsThePlayersPictureAndGameNameAsPlainText) {
    Build();
    Open();
    EXPECT_EQ(video.texture, nullptr);
    player.texture = std::make_shared<engine::Texture>(4, 2);
    player.gameName = "<b>Other</b> game";
    // The panel reads the player every frame, so one frame is enough for a new picture and name to
    // arrive.
    world.Run(1);
    EXPECT_EQ(video.texture, player.texture);
    EXPECT_EQ(name.text(), "<b>Other</b> game");
    EXPECT_FALSE(name.richText()) << "catalogue text carries no markup of its own";
    // A single run holding the tags as literal characters shows that the name was not split up as
    // markup.
    ASSERT_EQ(name.runs().size(), 1u);
    EXPECT_EQ(name.runs()[0].text, "<b>Other</b> game");

    player.texture.reset();
    world.Run(1);
    EXPECT_EQ(video.texture, nullptr) << "nothing plays";

    player.texture = std::make_shared<engine::Texture>(4, 2);
    world.Run(1);
    engine::Destroy(panel);
    world.Run(1);
    // The picture is shared by reference count; a count of 1 leaves the player as its only owner.
    EXPECT_EQ(player.texture.use_count(), 1) << "a destroyed panel lets go of the picture";
}

TEST_F(CrossPromoDisplay, TheButtonBelowBecomesTheTapAndAPanelWithoutOneStillPlays) {
    Build(true);
    Open();
    const auto* tap = panel.GetComponentInChildren<cButton>(true);
    ASSERT_NE(tap, nullptr);
    EXPECT_EQ(tap->m_Button, cButton::eButton::CROSS_PROMO_VIDEO_TAPPED);

    // This panel gets no animator, picture, label or button. The display has to show and start
    // playback with none of them.
    engine::GameObject& bare = engine::GameObject::Create("Bare");
    bare.SetActive(false);
    auto& other = bare.AddComponent<cCrossPromoVideoDisplay>();
    testing_support::LogCapture log;
    player.calls.clear();
    // The capture is already open here, because the missing button is reported during activation.
    bare.SetActive(true);
    EXPECT_TRUE(log.Contains("$!$CrossPromo$!$Missing button!"));
    world.Run(15);
    EXPECT_EQ(player.calls.back(), "play -1");
    EXPECT_TRUE(other.m_bShowing);
}

}  // namespace
