// The social SDK stand-in's graph side: which host it talks to (build settings, device key, the
// .invalid default), that nothing is sent without a login, and that a log-out outlives the run.
#include "platform/social/SocialSdk.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/device/DeviceFile.h"
#include "platform/engine/Files.h"
#include "platform/engine/World.h"
#include "platform/engine/WebRequest.h"
#include "tests/support/HttpsPeer.h"
#include "tests/support/TempDir.h"

namespace {

using social::Sdk;

// Sdk is used through static functions and keeps its state between calls, while the data folder is
// fresh for each test, so a log-out stored by one test cannot reach the next.
struct SocialSdkTest : ::testing::Test {
    testing_support::TempDir data;
    engine::World world;
    void SetUp() override { engine::Files::SetPersistentDataPath(data.path()); }
    // The extra certificate file is set through a static function and would outlast the test, so
    // it is cleared even after tests that did not set it.
    void TearDown() override { engine::WebRequest::SetExtraCaFile(""); }
    static social::AccessToken Account() { return {"1001", "EAAGsecret", {"public_profile"}}; }
};

TEST_F(SocialSdkTest, TheGraphHostComesFromTheDeviceThenTheSettingsThenTheDefault) {
    EXPECT_EQ(Sdk::GraphHost(), "graph.social.invalid");
    struct Case {
        std::string host;
        bool accepted;
    };
    // A name or address with an optional port passes; a path, a user part, an empty string and a
    // line break do not.
    const Case cases[] = {{"graph.example.invalid", true}, {"127.0.0.1:8443", true}, {"a/b", false},
                          {"user@host", false},           {"", false},              {"h\nX-Injected: 1", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.host);
        // The reset drops the host accepted in the round before, so a refused one is measured
        // against the default.
        Sdk::Reset();
        EXPECT_EQ(Sdk::SetGraphHost(c.host), c.accepted);
        EXPECT_EQ(Sdk::GraphHost(), c.accepted ? c.host : "graph.social.invalid");
    }

    Sdk::Reset();
    Sdk::SetGraphHost("settings.invalid");
    device::DeviceFile::Apply(R"({"social": {"account": {"user_id": "1", "token": "t"}, "graph_host": "dev.invalid:9"}})",
                              "d.json");
    EXPECT_EQ(Sdk::GraphHost(), "dev.invalid:9");
    // The earlier device host stays, rather than settings.invalid coming back.
    device::DeviceFile::Apply(R"({"social": {"graph_host": "evil/path"}})", "d.json");
    EXPECT_EQ(Sdk::GraphHost(), "dev.invalid:9") << "a bad key is logged and changes nothing";
}

TEST_F(SocialSdkTest, WithoutALoginAGraphRequestFailsAndNothingIsSent) {
    testing_support::HttpsPeer peer;
    // The peer's certificate authority is accepted, so a failed handshake cannot be what keeps
    // requests.log from appearing.
    engine::WebRequest::SetExtraCaFile(peer.caFile().string());
    // An account is there but the login is closed, so the missing login alone explains the error.
    Sdk::Configure(Account(), false, Sdk::LoginAnswer::Accept, peer.host());
    std::optional<social::GraphResult> answer;
    Sdk::API("/me", social::HttpMethod::GET, [&](const social::GraphResult& r) { answer = r; });
    EXPECT_FALSE(answer) << "answers come on a later frame";
    // One step is the later frame on which the answer is delivered.
    world.Step(1 / 60.f);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->Error, "Not logged in");
    EXPECT_FALSE(std::filesystem::exists(peer.root() / "requests.log"));
}

TEST_F(SocialSdkTest, ALogOutIsRememberedUntilTheNextLogin) {
    // The same device file serves all three runs with logged_in true, so a false answer after it
    // is applied again comes from the stored log-out.
    constexpr const char* kOpen = R"({"social": {"account": {"user_id": "1001", "token": "t"}, "logged_in": true}})";
    device::DeviceFile::Apply(kOpen, "d.json");
    ASSERT_TRUE(Sdk::IsLoggedIn());
    Sdk::LogOut();
    EXPECT_FALSE(Sdk::IsLoggedIn());

    // The next run: the device opens the login again, the data folder says it was closed.
    Sdk::Reset();
    device::DeviceFile::Apply(kOpen, "d.json");
    EXPECT_FALSE(Sdk::IsLoggedIn());

    bool answered = false;
    Sdk::LogInWithReadPermissions({"public_profile"}, [&](const social::LoginResult&) { answered = true; });
    world.Step(1 / 60.f);
    ASSERT_TRUE(answered);
    EXPECT_TRUE(Sdk::IsLoggedIn());
    Sdk::Reset();
    device::DeviceFile::Apply(kOpen, "d.json");
    EXPECT_TRUE(Sdk::IsLoggedIn()) << "a login forgets the log-out";
}

TEST_F(SocialSdkTest, WithNoAccountALoginFailsClearly) {
    // The login answer is Accept, so the failure comes from the missing account and not from a
    // refusal.
    Sdk::Configure(std::nullopt, false, Sdk::LoginAnswer::Accept);
    std::optional<social::LoginResult> result;
    Sdk::LogInWithReadPermissions({"public_profile"}, [&](const social::LoginResult& r) { result = r; });
    world.Step(1 / 60.f);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->Error, "No account on this device");
    EXPECT_FALSE(Sdk::IsLoggedIn());
}

}  // namespace
