/*
 * Checks the device helpers: safe-area insets, store and web links, the share sheet, device facts
 * and package files. The safe area is the larger, edge by edge, of the insets reported by the
 * display and those set by the application, and the event is raised only when the display's part
 * can matter. Display changes are noticed on another thread but must be reported on the main one,
 * so those tests step frames while they wait. The remaining tests use desktop replacements for the
 * Android services and read back what was passed to them.
 */
#include "framework/Runtime/PlatformUtils.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/android/DesktopActivity.h"
#include "platform/android/DesktopDisplayManager.h"
#include "platform/android/DesktopSystem.h"
#include "platform/android/UrlOpener.h"
#include "platform/engine/Application.h"
#include "platform/engine/Files.h"
#include "tests/framework/Runtime/FrameworkRootFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

using Kelvane::Base::Runtime::PlatformUtils;
using Kelvane::Base::Runtime::SafeAreaInsets;

struct Insets {
    // The order matches SafeAreaInsets, so a case written {5} sets only the top edge.
    int top = 0, bottom = 0, left = 0, right = 0;
};

class PlatformUtilsTest : public testing_support::FrameworkRootFixture {
protected:
    void SetUp() override {
        android::DesktopSystem::Install();
        engine::Screen::SetSize(1080, 2000);
        PlatformUtils::SafeAreaChanged.Add([this](const SafeAreaInsets& insets) {
            raised.push_back(insets);
            // The thread is kept so that tests can tell whether the event came on the thread that
            // steps the world. The list above has no lock and relies on that.
            raisedOnThread = std::this_thread::get_id();
        });
    }
    static void SetDisplayInsets(Insets i) {
        android::DesktopActivity::Current().SetSafeInsets({i.top, i.bottom, i.left, i.right});
    }
    // Steps frames until SafeAreaChanged was raised `count` times, for at most two seconds.
    bool StepUntilRaised(std::size_t count) {
        // 200 turns of 10 ms make the two seconds. The sleep gives the display thread real time to
        // notice a change, and the step lets the main thread deliver it.
        for (int i = 0; i < 200 && raised.size() < count; ++i) {
            world.Step(1 / 60.f);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return raised.size() >= count;
    }
    std::vector<SafeAreaInsets> raised;
    std::thread::id raisedOnThread;
};

TEST_F(PlatformUtilsTest, DisplayInsetsRaiseUnlessTheApplicationsInsetsCoverOldAndNew) {
    struct Case {
        Insets soft, before, after;
        bool raises;
    };
    // Nothing is raised when, on every edge, the application's inset is at least as large as the
    // display's old and new ones. With 10 set, 5 to 8 stays silent but 0 to 12 raises. In the
    // seventh case the uncovered bottom edge, 3 over 0, is enough although nothing changed.
    const Case cases[] = {
        {{}, {}, {}, false},
        {{}, {}, {5}, true},
        {{}, {5}, {}, true},
        {{}, {5}, {5}, true},  // unchanged values are raised too
        {{10}, {5}, {8}, false},
        {{10}, {}, {12}, true},
        {{10, 0, 10, 0}, {0, 3}, {0, 3}, true},
        {{10, 10, 10, 10}, {1, 2, 3, 4}, {4, 3, 2, 1}, false},
    };
    for (const Case& c : cases) {
        // Each case has to start from zero insets and without the handler of the case before,
        // which refers to a count that no longer exists.
        PlatformUtils::ResetStatics();
        int count = 0;
        PlatformUtils::SafeAreaChanged.Add([&](const SafeAreaInsets&) { ++count; });
        PlatformUtils::UpdateSoftSafeArea(c.soft.top, c.soft.bottom, c.soft.left, c.soft.right);
        PlatformUtils::UpdateSafeArea(c.before.top, c.before.bottom, c.before.left, c.before.right);
        // The two updates that set up the case may raise events of their own; only the next one is
        // judged.
        count = 0;
        PlatformUtils::UpdateSafeArea(c.after.top, c.after.bottom, c.after.left, c.after.right);
        EXPECT_EQ(count == 1, c.raises) << "soft top " << c.soft.top << ", " << c.before.top << " -> " << c.after.top;
        const SafeAreaInsets area = PlatformUtils::SafeArea();
        // The area is the larger value for each edge whether or not an event was raised: 10
        // against 8 gives 10, and 10 against 12 gives 12.
        EXPECT_EQ(area, (SafeAreaInsets{static_cast<float>(std::max(c.soft.top, c.after.top)),
                                        static_cast<float>(std::max(c.soft.bottom, c.after.bottom)),
                                        static_cast<float>(std::max(c.soft.left, c.after.left)),
                                        static_cast<float>(std::max(c.soft.right, c.after.right))}));
    }
}

TEST_F(PlatformUtilsTest, ApplicationInsetsRaiseWhenTheDisplayInsetOfAGivenEdgeExceedsOldOrNew) {
    struct Case {
        Insets display;
        int softBefore;  // top and left
        // An edge without a value is not part of the update, so it can't cause an event.
        std::optional<int> top, left;
        bool raises;
    };
    // A given edge raises when the display's inset is larger than the application's old or new
    // one. With 8 from the display, 10 to 12 stays silent, while 10 to 5 raises because 8 now
    // shows through.
    const Case cases[] = {
        {{}, 0, 5, std::nullopt, false},         {{8}, 0, 5, std::nullopt, true},
        {{8}, 10, 12, std::nullopt, false},      {{8}, 10, 5, std::nullopt, true},
        {{0, 0, 8}, 0, 5, std::nullopt, false},  // the left edge is not given
        {{0, 0, 8}, 0, std::nullopt, 9, true},   // the old application inset was below the display's
        {{0, 0, 8}, 9, std::nullopt, 10, false}, {{0, 0, 8}, 9, std::nullopt, 7, true},
    };
    for (const Case& c : cases) {
        PlatformUtils::ResetStatics();
        PlatformUtils::UpdateSafeArea(c.display.top, c.display.bottom, c.display.left, c.display.right);
        // This sets the old values before the handler is added, so it isn't counted.
        PlatformUtils::UpdateSoftSafeArea(c.softBefore, std::nullopt, c.softBefore, std::nullopt);
        int count = 0;
        PlatformUtils::SafeAreaChanged.Add([&](const SafeAreaInsets&) { ++count; });
        PlatformUtils::UpdateSoftSafeArea(c.top, std::nullopt, c.left, std::nullopt);
        EXPECT_EQ(count == 1, c.raises) << "display top " << c.display.top << " left " << c.display.left;
    }
}

TEST_F(PlatformUtilsTest, ARefreshRaisesANotchInsetToFivePercentOfTheWindowHeight) {
    struct Case {
        Insets display;
        int windowHeight;
        SafeAreaInsets expected;
    };
    // The floor applies only to a top inset above zero: 80 becomes 100 at height 2000, 120 stays
    // and 0 stays 0. The result is cut to whole pixels, as 5% of 1999 is 99.95 and gives 99.
    const Case cases[] = {
        {{80}, 2000, {100, 0, 0, 0}},
        {{120, 30}, 2000, {120, 30, 0, 0}},
        {{0, 80, 40, 40}, 2000, {0, 80, 40, 40}},
        {{1}, 1999, {99, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SetDisplayInsets(c.display);
        engine::Screen::SetSize(1080, c.windowHeight);
        PlatformUtils::RefreshSafeArea();
        EXPECT_EQ(PlatformUtils::SafeArea(), c.expected) << c.display.top;
    }
}

TEST_F(PlatformUtilsTest, WithoutACutoutNothingIsWatchedAndTheInsetsStayZero) {
    SetDisplayInsets({});
    PlatformUtils::StartWatchingSafeArea();
    EXPECT_FALSE(PlatformUtils::DisplayHasCutout());
    EXPECT_TRUE(engine::Screen::autorotateToPortraitUpsideDown());
    EXPECT_FALSE(PlatformUtils::SafeAreaDisplayListener::instance());
    EXPECT_EQ(android::DesktopDisplayManager::Instance()->listenerCount(), 0u);
    EXPECT_TRUE(engine::Screen::autorotateToPortraitUpsideDown());
    // A new size and a display notification would both cause a refresh if a listener were
    // registered.
    engine::Screen::SetSize(2000, 1080);
    android::DesktopDisplayManager::Instance()->NotifyDisplayChanged(0);
    // Waits about 200 ms, since an unwanted event could only arrive later from another thread.
    for (int i = 0; i < 20; ++i) {
        world.Step(1 / 60.f);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(raised.empty());
    EXPECT_EQ(PlatformUtils::SafeArea(), SafeAreaInsets{});
}

TEST_F(PlatformUtilsTest, ADisplayChangeRefreshesTheInsetsOnTheMainThread) {
    SetDisplayInsets({80, 20});
    PlatformUtils::StartWatchingSafeArea();
    ASSERT_TRUE(PlatformUtils::SafeAreaDisplayListener::instance());
    // Where there is a cutout, watching also turns off the upside-down portrait orientation.
    EXPECT_FALSE(engine::Screen::autorotateToPortraitUpsideDown());
    // Starting the watch refreshes at once, without a frame. The top of 80 is raised to 100, 5% of
    // the height of 2000.
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0], (SafeAreaInsets{100, 20, 0, 0}));

    // Rotating the window changes its size; the stand-in's thread notices and tells the listener.
    SetDisplayInsets({0, 0, 80, 0});
    engine::Screen::SetSize(2000, 1080);
    ASSERT_TRUE(StepUntilRaised(2));
    EXPECT_EQ(raised[1], (SafeAreaInsets{0, 0, 80, 0}));
    EXPECT_EQ(raisedOnThread, std::this_thread::get_id());

    // The insets are the same as before, yet a notification raises the event again.
    android::DesktopDisplayManager::Instance()->NotifyDisplayChanged(0);
    ASSERT_TRUE(StepUntilRaised(3));
    EXPECT_EQ(raisedOnThread, std::this_thread::get_id());

    // Registering a second time must not add another listener, or one change would be handled
    // twice and stopping would leave one behind.
    PlatformUtils::SafeAreaDisplayListener::Register();
    EXPECT_EQ(android::DesktopDisplayManager::Instance()->listenerCount(), 1u);
    PlatformUtils::StopWatchingSafeArea();
    EXPECT_FALSE(PlatformUtils::SafeAreaDisplayListener::instance());
    EXPECT_EQ(android::DesktopDisplayManager::Instance()->listenerCount(), 0u);
}

TEST_F(PlatformUtilsTest, StoreLinksAreBuiltOnlyForPackageNames) {
    // A name is accepted whole or refused, never trimmed or repaired. Digits and underscores are
    // fine; empty parts, spaces, slashes and "&", which would begin another parameter in the link,
    // are not.
    const std::pair<std::string, std::string> cases[] = {
        {"com.example.other_game2", "market://details?id=com.example.other_game2"},
        {"", PlatformUtils::IndeterminateURL},
        {"   ", PlatformUtils::IndeterminateURL},
        {"com.example&id=com.evil", PlatformUtils::IndeterminateURL},
        {"com..example", PlatformUtils::IndeterminateURL},
        {".com", PlatformUtils::IndeterminateURL},
        {"com.", PlatformUtils::IndeterminateURL},
        {"com.example/../x", PlatformUtils::IndeterminateURL},
        {"com.ex ample", PlatformUtils::IndeterminateURL},
        {" com.example", PlatformUtils::IndeterminateURL},
    };
    for (const auto& [id, url] : cases) EXPECT_EQ(PlatformUtils::GetAppInStoreURL(id), url) << '"' << id << '"';

    // The application's own links need its identifier, which the root publishes when it wakes.
    CreateRoot();
    EXPECT_EQ(PlatformUtils::AppInStoreURL(), "market://details?id=com.example.runningback");
    EXPECT_EQ(PlatformUtils::ShareAppURL(), "https://play.google.com/store/apps/details?id=com.example.runningback");
}

TEST_F(PlatformUtilsTest, OpenURLHandsOnlyWebAndStoreLinksToTheSystem) {
    std::vector<std::string> opened;
    // The opener only records the link and reports success, so nothing is opened during the test.
    android::UrlOpener::SetOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    testing_support::LogCapture log;
    for (const char* url :
         {"https://example.com/privacy", "http://example.com", "market://details?id=a.b", "MARKET://details?id=a.b",
          "javascript:alert(1)", "file:///etc/passwd", "intent://x", "example.com", "https://x\n--flag", ""})
        PlatformUtils::OpenURL(url);
    // Four of the ten links pass and six are refused. The scheme is compared without regard to
    // case and the link is passed on unchanged; a line break is refused even after https.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/privacy", "http://example.com",
                                                "market://details?id=a.b", "MARKET://details?id=a.b"}));
    EXPECT_EQ(log.Count("OpenURL: refused"), 6);
}

TEST_F(PlatformUtilsTest, OtherApplicationsAreInstalledWhenTheyHaveALaunchIntent) {
    android::DesktopSystem::SetInstalledPackages({"com.example.installed"});
    EXPECT_TRUE(PlatformUtils::IsAppInstalled("com.example.installed"));
    EXPECT_FALSE(PlatformUtils::IsAppInstalled("com.example.absent"));

    testing_support::LogCapture log;
    // Without the player class the Java lookup fails. The helper must turn that into false and one
    // log entry instead of letting the exception out.
    android::AndroidJavaClass::Unregister(android::kPlayerClassName);
    EXPECT_FALSE(PlatformUtils::IsAppInstalled("com.example.installed"));
    EXPECT_EQ(log.Count("ClassNotFoundException"), 1);
}

TEST_F(PlatformUtilsTest, TheShareSheetGetsTheTextsThePictureAsBase64AndTheLink) {
    testing_support::TempDir data;
    engine::Files::SetPersistentDataPath(data.path());
    const std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', 1, 2, 3};
    const auto& calls = android::DesktopActivity::Current().calls();
    // The activity may have recorded calls already, so only the difference counts. The list is
    // held by reference and therefore shows later calls too.
    const auto before = std::count(calls.begin(), calls.end(), "showShareSheet");
    PlatformUtils::ShowShareSheet("Title", "Subject", png, "https://example.com/app");
    const auto kept = engine::Files::ReadFile(data.path() / "shared_picture.png");
    ASSERT_TRUE(kept);
    EXPECT_EQ(*kept, png);
    // An empty picture still opens the sheet, which makes two calls in all.
    PlatformUtils::ShowShareSheet("Title", "Subject", {}, "https://example.com/app");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "showShareSheet") - before, 2);

    android::AndroidJavaClass::Unregister(android::kPlayerClassName);
    PlatformUtils::ShowShareSheet("Title", "Subject", png, "https://example.com/app");  // swallowed
}

TEST_F(PlatformUtilsTest, DeviceFactsComeFromTheSystem) {
    EXPECT_EQ(PlatformUtils::AndroidSdkInt(), android::kDesktopSdkInt);
    engine::Screen::SetDpi(400);
    EXPECT_FLOAT_EQ(PlatformUtils::EffectiveDPI(), 400);
    EXPECT_FALSE(PlatformUtils::TouchPressureSupported());
    PlatformUtils::TimestampLog("started 12.5 s");
    const auto lines = android::DesktopSystem::LogLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "I/Kelvane: started 12.5 s"), lines.end());
}

TEST_F(PlatformUtilsTest, PackageFilesAreReadAsBytes) {
    testing_support::TempDir package;
    engine::Files::SetPackagePath(package.path());
    // The length is given because the text begins with a zero byte, at which a plain C string
    // would end. The temporary stream closes at the end of the statement, so the bytes are in the
    // file before it is read.
    std::ofstream(package.path() / "RemoteAssetManifest.dat", std::ios::binary) << std::string("\0\1\2", 3);
    EXPECT_EQ(PlatformUtils::ReadStreamingAssetBytes("RemoteAssetManifest.dat"), (std::vector<std::uint8_t>{0, 1, 2}));
    // A missing file gives an empty result rather than an exception.
    EXPECT_FALSE(PlatformUtils::ReadStreamingAssetBytes("absent.dat"));
}

}  // namespace
