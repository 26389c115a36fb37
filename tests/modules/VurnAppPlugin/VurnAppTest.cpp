// The application object's native alerts through the desktop alert dialogs: texts and buttons, the
// UI-thread protocol, and what each answer does.
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <span>
#include <vector>

#include "framework/RemoteData/cRemoteDataManager.h"
#include "modules/VurnAppPlugin/VurnApp.h"
#include "platform/android/AndroidJava.h"
#include "platform/android/DesktopAlertDialog.h"
#include "platform/android/DesktopIntent.h"
#include "platform/android/DesktopUiThread.h"
#include "platform/android/UrlOpener.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Messages.h"
#include "tests/framework/Runtime/FrameworkRootFixture.h"
#include "tests/modules/VurnAppPlugin/AndroidAlertFakes.h"
#include "tests/support/LogCapture.h"

namespace {

using android::DesktopAlertDialog;
using testing_support::FakeActivity;
using testing_support::FakePlayer;
using Type = Varnel::VurnApp::eNativeMessageType;

struct VurnAppAlertsTest : testing_support::FrameworkRootFixture {
    std::shared_ptr<FakeActivity> activity = std::make_shared<FakeActivity>();
    std::vector<std::string> opened;
    Varnel::VurnApp* app = nullptr;

    void SetUp() override {
        CreateRoot();
        android::AndroidJavaClass::Register(android::kPlayerClassName, std::make_shared<FakePlayer>(activity));
        DesktopAlertDialog::Install();
        android::DesktopIntent::Install();
        android::UrlOpener::SetOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        auto& object = engine::GameObject::Create("VurnApp");
        object.SetActive(false);
        app = &object.AddComponent<Varnel::VurnApp>();
        app->m_UseI2Transalation = false;
        object.SetActive(true);
    }
    void TearDown() override { android::UrlOpener::SetOpener(nullptr); }

    std::vector<DesktopAlertDialog::Shown> Dialogs() {
        android::DesktopUiThread::WaitIdle();
        world.Step(1 / 60.f);
        return DesktopAlertDialog::ShownDialogs();
    }
    // Presses a button and lets the answer reach the application object.
    void Press(int id, int which) {
        ASSERT_TRUE(DesktopAlertDialog::Press(id, which));
        android::DesktopUiThread::WaitIdle();
        world.Step(1 / 60.f);
    }
    std::vector<std::string> Started() {
        std::lock_guard lock(activity->mutex);
        return activity->started;
    }
};

TEST_F(VurnAppAlertsTest, TheSuggestedUpdateIsATwoButtonDialogThatCannotBeCancelled) {
    app->ShowVersionUpdate();
    EXPECT_TRUE(app->IsShowingNativeMessage());
    const auto dialogs = Dialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].title, "New Version");
    EXPECT_EQ(dialogs[0].message, "A new version is available. Update now?");
    EXPECT_EQ(dialogs[0].buttons, (std::map<int, std::string>{{DesktopAlertDialog::BUTTON_POSITIVE, "OK"},
                                                              {DesktopAlertDialog::BUTTON_NEGATIVE, "Not Now"}}));
    EXPECT_FALSE(dialogs[0].cancelable);
    EXPECT_FALSE(DesktopAlertDialog::Cancel(dialogs[0].id));
}

TEST_F(VurnAppAlertsTest, AOneButtonAlertPutsItsTextOnThePositiveButtonWithCodeZero) {
    testing_support::LogCapture log;
    app->ShowNativeAlert(Type::NATIVE_MESSAGE_STANDARD, "Title", "Message", "Close");
    const auto dialogs = Dialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].buttons, (std::map<int, std::string>{{DesktopAlertDialog::BUTTON_POSITIVE, "Close"}}));
    Press(dialogs[0].id, DesktopAlertDialog::BUTTON_POSITIVE);
    EXPECT_TRUE(log.Contains("Button pressed = 0"));
    EXPECT_FALSE(app->IsShowingNativeMessage());
    EXPECT_TRUE(opened.empty());
}

struct Answer {
    const char* name;
    std::function<void(Varnel::VurnApp&)> show;
    int which;
    bool opensStore;
    bool opensSettings;
};
void PrintTo(const Answer& c, std::ostream* os) { *os << c.name; }

struct VurnAppAnswerTest : VurnAppAlertsTest, ::testing::WithParamInterface<Answer> {};

TEST_P(VurnAppAnswerTest, ActsOnTheButtonByTheKindOfAlert) {
    GetParam().show(*app);
    const auto dialogs = Dialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    Press(dialogs[0].id, GetParam().which);
    EXPECT_EQ(opened, GetParam().opensStore ? std::vector<std::string>{"market://details?id=com.example.runningback"}
                                            : std::vector<std::string>{});
    EXPECT_EQ(Started(), GetParam().opensSettings ? std::vector<std::string>{"android.settings.SETTINGS"}
                                                  : std::vector<std::string>{});
    EXPECT_FALSE(app->IsShowingNativeMessage());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, VurnAppAnswerTest,
    ::testing::Values(Answer{"SuggestedOk", [](Varnel::VurnApp& a) { a.ShowVersionUpdate(); },
                             DesktopAlertDialog::BUTTON_POSITIVE, true, false},
                      Answer{"SuggestedNotNow", [](Varnel::VurnApp& a) { a.ShowVersionUpdate(); },
                             DesktopAlertDialog::BUTTON_NEGATIVE, false, false},
                      Answer{"ForcedOnlyButton", [](Varnel::VurnApp& a) { a.ShowVersionForceUpdate(); },
                             DesktopAlertDialog::BUTTON_POSITIVE, true, false},
                      Answer{"SettingsPromptSettings",
                             [](Varnel::VurnApp& a) { a.RespondToNotificationsNotAuthorized(); },
                             DesktopAlertDialog::BUTTON_POSITIVE, false, true},
                      Answer{"SettingsPromptNotNow",
                             [](Varnel::VurnApp& a) { a.RespondToNotificationsNotAuthorized(); },
                             DesktopAlertDialog::BUTTON_NEGATIVE, false, false},
                      Answer{"NoConnection",
                             [](Varnel::VurnApp& a) {
                                 a.ShowNativeAlert(Type::NATIVE_MESSAGE_NO_CONNECTION_FOR_PURCHASE, "t", "m", "c", "o");
                             },
                             DesktopAlertDialog::BUTTON_POSITIVE, false, false},
                      Answer{"ImageSaveFailed", [](Varnel::VurnApp& a) { a.onImageSaveFailed(""); },
                             DesktopAlertDialog::BUTTON_POSITIVE, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VurnAppAlertsTest, AnAnswerIsJudgedByTheAlertThatWasAnswered) {
    app->ShowVersionUpdate();
    app->RespondToNotificationsNotAuthorized();  // newer, and of another kind
    EXPECT_EQ(app->GetLastShownNativeMessage(), Type::NATIVE_MESSAGE_GO_TO_SETTINGS);
    const auto dialogs = Dialogs();
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[0].title, "New Version");  // in request order
    EXPECT_EQ(dialogs[1].title, "Notifications");
    Press(dialogs[0].id, DesktopAlertDialog::BUTTON_POSITIVE);
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_TRUE(Started().empty());
    EXPECT_TRUE(app->IsShowingNativeMessage());  // the settings prompt is still up
    Press(dialogs[1].id, DesktopAlertDialog::BUTTON_POSITIVE);
    EXPECT_EQ(Started(), std::vector<std::string>{"android.settings.SETTINGS"});
    EXPECT_FALSE(app->IsShowingNativeMessage());
}

TEST_F(VurnAppAlertsTest, AVersionPromptAlreadyOnScreenIsNotShownTwice) {
    app->ShowVersionUpdate();
    app->ShowVersionUpdate();
    app->ShowVersionForceUpdate();
    app->ShowVersionForceUpdate();
    EXPECT_EQ(Dialogs().size(), 2u);
    app->ShowNativeAlert(Type::NATIVE_MESSAGE_STANDARD, "t", "m", "c");
    app->ShowVersionUpdate();  // a suggested prompt is still up
    EXPECT_EQ(Dialogs().size(), 3u);
}

TEST_F(VurnAppAlertsTest, ASuggestedPromptBehindAStandardAlertIsShown) {
    app->ShowNativeAlert(Type::NATIVE_MESSAGE_STANDARD, "t", "m", "c");
    app->ShowVersionUpdate();
    EXPECT_EQ(Dialogs().size(), 2u);
}

TEST_F(VurnAppAlertsTest, TheVersionGatesRaiseThePrompts) {
    Kelvane::RemoteData::cRemoteDataManager::VersionUpdateIndicated.Raise(true);
    Kelvane::RemoteData::cRemoteDataManager::VersionUpdateIndicated.Raise(false);
    const auto dialogs = Dialogs();
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[0].buttons.size(), 1u);  // forced: OK only
    EXPECT_EQ(dialogs[1].buttons.size(), 2u);
}

TEST_F(VurnAppAlertsTest, AnAnswerThatIsNotANumberIsLoggedAndClearsTheAlert) {
    testing_support::LogCapture log;
    app->ShowVersionUpdate();
    Dialogs();
    engine::SendMessage("VurnApp", "onNativeAlertCallback", "x|1");
    world.Step(1 / 60.f);
    EXPECT_TRUE(log.Contains("Can't determine the button press"));
    EXPECT_FALSE(app->IsShowingNativeMessage());
    EXPECT_TRUE(opened.empty());
}

TEST_F(VurnAppAlertsTest, MessagesNameTheGameAndTranslationFallsBackToEnglish) {
    app->m_UseI2Transalation = true;
    app->RespondToNotificationsNotAuthorized();
    const auto dialogs = Dialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_NE(dialogs[0].message.find("Block all for Running Back to the OFF position."), std::string::npos);
    EXPECT_EQ(dialogs[0].buttons.at(DesktopAlertDialog::BUTTON_POSITIVE), "Settings");
}

TEST_F(VurnAppAlertsTest, AnAlertAndroidCannotTakeIsLoggedAndDoesNotCountAsShowing) {
    android::AndroidJavaClass::Unregister(android::kPlayerClassName);
    testing_support::LogCapture log;
    app->ShowVersionForceUpdate();
    EXPECT_FALSE(app->IsShowingNativeMessage());
    EXPECT_TRUE(log.Contains("ClassNotFoundException"));
}

TEST_F(VurnAppAlertsTest, DialogsAreBuiltOnlyOnTheUiThread) {
    auto activityObject = android::AndroidJavaClass(android::kPlayerClassName)
                              .GetStatic<std::shared_ptr<android::AndroidJavaObject>>("currentActivity");
    EXPECT_THROW(android::AndroidJavaClass("android.app.AlertDialog$Builder")
                     .CallStatic<std::shared_ptr<android::AndroidJavaObject>>("<init>", activityObject),
                 android::AndroidJavaException);
}

// A capture keeps one texture while the screen keeps its size and reads the screen into it each
// time; headless, with no backend to read from, the picture is one flat colour.
TEST_F(VurnAppAlertsTest, TakeScreenshotReusesItsTextureUntilTheScreenChangesSize) {
    EXPECT_EQ(app->GetLastScreenShot(), nullptr);
    engine::Screen::SetSize(4, 2);
    const auto first = app->TakeScreenshot();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->width(), 4);
    EXPECT_EQ(first->height(), 2);
    const auto flat = std::vector<std::uint8_t>(first->pixels().begin(), first->pixels().begin() + 3);
    for (std::size_t i = 0; i < first->pixels().size(); i += 3)
        EXPECT_TRUE(std::equal(flat.begin(), flat.end(), first->pixels().begin() + static_cast<std::ptrdiff_t>(i)));

    int reads = 0;
    engine::Texture2D::SetScreenReader([&](int width, int height, std::span<std::uint8_t> rgb) {
        ++reads;
        EXPECT_EQ(rgb.size(), static_cast<std::size_t>(width * height * 3));
        std::fill(rgb.begin(), rgb.end(), std::uint8_t{200});
        return true;
    });
    EXPECT_EQ(app->TakeScreenshot(), first) << "the same size reuses the texture";
    EXPECT_EQ(first->pixels()[0], 200);
    engine::Screen::SetSize(3, 5);
    const auto resized = app->TakeScreenshot();
    EXPECT_NE(resized, first);
    EXPECT_EQ(resized->width() * resized->height(), 15);
    EXPECT_EQ(app->GetLastScreenShot(), resized);
    EXPECT_EQ(reads, 2);

    const std::vector<std::uint8_t> png = resized->EncodeToPNG();
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png[1], 'P');
    EXPECT_EQ(png[19], 3) << "width in the header";
    EXPECT_EQ(png[23], 5) << "height in the header";
    engine::Texture2D::SetScreenReader(nullptr);
}

}  // namespace
