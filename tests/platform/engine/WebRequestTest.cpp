/*
 * Sends WebRequests to a test HTTPS peer, which serves files written into its folder and logs what
 * it receives. A typical test writes a file, sets the extra CA, sends a request and steps the
 * world until it is done, then checks result, status, text and error. The extra CA and the offline
 * switch are static settings shared by all requests, so the fixture resets them after each test.
 * The last suite covers the limit on body size.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/WebRequest.h"
#include "platform/engine/World.h"
#include "tests/support/HttpsPeer.h"

using namespace engine;

namespace {

// Steps the world until the request is done (bounded, so a hang fails instead of blocking).
void StepUntilDone(World& world, const std::shared_ptr<WebRequest>& request) {
    // The step advances engine time while the sleep gives the network real time: 2000 rounds of 2
    // ms are at least 4 s. Running out of rounds is not reported here, so callers must check the
    // result.
    for (int i = 0; i < 2000 && !request->isDone(); ++i) {
        world.Step(1 / 60.f);
        usleep(2000);
    }
}

struct WebRequestTest : ::testing::Test {
    World world;
    // Both settings are static and would carry over into the next test. TearDown also runs after a
    // failed ASSERT, which leaves the test body early.
    void TearDown() override {
        WebRequest::SetExtraCaFile("");
        WebRequest::SetOffline(false);
    }
};

TEST_F(WebRequestTest, GetsFromAnHttpsServerTrustedThroughTheExtraCa) {
    testing_support::HttpsPeer peer;
    peer.WriteFile("runningback/android/crc.json", "{\"config\":1}");
    WebRequest::SetExtraCaFile(peer.caFile().string());
    auto request = WebRequest::Get(peer.url("runningback/android/crc.json"));
    request->Send();
    StepUntilDone(world, request);
    ASSERT_EQ(request->result(), WebRequest::Result::Success) << request->error();
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_EQ(request->text(), "{\"config\":1}");
    // HTTP header names ignore case, so this lower-case name must match however the server writes
    // it.
    EXPECT_TRUE(request->GetResponseHeader("date").has_value());
    EXPECT_TRUE(request->GetResponseHeader("Content-Length").has_value());
}

TEST_F(WebRequestTest, OfflineEveryRequestFailsAsAConnectionErrorAndNoneReachesTheServer) {
    testing_support::HttpsPeer peer;
    peer.WriteFile("runningback/android/crc.json", "{}");
    WebRequest::SetExtraCaFile(peer.caFile().string());
    WebRequest::SetOffline(true);
    auto get = WebRequest::Get(peer.url("runningback/android/crc.json"));
    auto post = WebRequest::Post(peer.url("scores"), "{}", "application/json");
    get->Send();
    post->Send();
    StepUntilDone(world, get);
    StepUntilDone(world, post);
    for (const auto& request : {get, post}) {
        EXPECT_EQ(request->result(), WebRequest::Result::ConnectionError);
        EXPECT_EQ(request->responseCode(), 0);
        EXPECT_FALSE(request->error().empty());
    }
    // The missing log stands for no request having arrived, which the error results alone would
    // not prove.
    EXPECT_FALSE(std::filesystem::exists(peer.root() / "requests.log")) << "a request reached the server";

    // The same URL then succeeds, which shows that the failures came from the switch and not from
    // the peer's setup.
    WebRequest::SetOffline(false);
    auto online = WebRequest::Get(peer.url("runningback/android/crc.json"));
    online->Send();
    StepUntilDone(world, online);
    EXPECT_EQ(online->result(), WebRequest::Result::Success) << online->error();
}

TEST_F(WebRequestTest, AMissingFileIsAProtocolErrorWithItsStatus) {
    testing_support::HttpsPeer peer;
    WebRequest::SetExtraCaFile(peer.caFile().string());
    auto request = WebRequest::Get(peer.url("nothing.json"));
    request->Send();
    StepUntilDone(world, request);
    // The server did answer, so this is a protocol error carrying its status; a connection error
    // has response code 0, as in the offline test.
    EXPECT_EQ(request->result(), WebRequest::Result::ProtocolError);
    EXPECT_EQ(request->responseCode(), 404);
    EXPECT_NE(request->error().find("404"), std::string::npos);
}

TEST_F(WebRequestTest, AnUntrustedCertificateIsRefused) {
    testing_support::HttpsPeer peer(/*selfSigned=*/true);
    peer.WriteFile("a.txt", "secret");
    auto request = WebRequest::Get(peer.url("a.txt"));  // no extra CA: the server is unknown
    request->Send();
    StepUntilDone(world, request);
    // The certificate is rejected while the connection is being set up, so no part of the file may
    // show up in the text.
    EXPECT_EQ(request->result(), WebRequest::Result::ConnectionError);
    EXPECT_TRUE(request->text().empty());
}

// Holds a routine that suspends on a request and stores the answer in `body`, where the test can
// see that it finished.
class Fetcher : public Component {
public:
    std::string body;
    // `url` is taken by value because the routine outlives the call: the caller's temporary string
    // is gone by the time the routine resumes. The local `request` likewise lives in the routine's
    // frame across the wait.
    Routine Fetch(std::string url) {
        auto request = WebRequest::Post(url, "{\"keys\":[1]}", "application/json");
        co_await request->Send();
        body = request->text();
    }
};

TEST_F(WebRequestTest, ARoutineAwaitsAPost) {
    testing_support::HttpsPeer peer;
    peer.WriteFile("db/_all_docs", "{\"rows\":[]}");
    WebRequest::SetExtraCaFile(peer.caFile().string());
    auto& fetcher = GameObject::Create("f").AddComponent<Fetcher>();
    fetcher.StartRoutine(fetcher.Fetch(peer.url("db/_all_docs")));
    // The request is local to the routine, so the loop watches `body` instead. This needs a
    // response that is not empty, or all 2000 rounds would run.
    for (int i = 0; i < 2000 && fetcher.body.empty(); ++i) {
        world.Step(1 / 60.f);
        usleep(2000);
    }
    EXPECT_EQ(fetcher.body, "{\"rows\":[]}");
}

// A form POST arrives percent-encoded, a DELETE is sent as DELETE with its headers, and the
// completion callback runs once each, also for a request that fails before leaving the process.
TEST_F(WebRequestTest, FormPostsAndDeletesReachTheServerAndCallBackOnce) {
    testing_support::HttpsPeer peer;
    peer.WriteFile("me/feed", "{\"id\":\"1\"}");
    peer.WriteFile("55_1", "{\"success\":true}");
    WebRequest::SetExtraCaFile(peer.caFile().string());
    auto post = WebRequest::PostForm(peer.url("me/feed"), {{"name", "I ran 5 km & more"}, {"link", "https://a.b/c?d=1"}});
    auto del = WebRequest::Delete(peer.url("55_1"));
    del->SetRequestHeader("Authorization", "Bearer t0k");
    // The callbacks capture these by reference, so they must stay alive until both requests have
    // finished.
    int postDone = 0, delDone = 0;
    post->Send([&] { ++postDone; });
    del->Send([&] { ++delDone; });
    StepUntilDone(world, post);
    StepUntilDone(world, del);
    // One more step gives a repeated callback the chance to show before the counts are compared.
    world.Step(1 / 60.f);

    EXPECT_EQ(post->result(), WebRequest::Result::Success) << post->error();
    EXPECT_EQ(del->result(), WebRequest::Result::Success) << del->error();
    EXPECT_EQ(del->text(), "{\"success\":true}");
    EXPECT_EQ(postDone, 1);
    EXPECT_EQ(delDone, 1);
    std::ifstream posts(peer.root() / "posts.log");
    std::string line;
    std::getline(posts, line);
    // The fields are expected in key order, `link` before `name`, although they were given the
    // other way round. A space becomes %20 and & becomes %26, so the & left between the fields is
    // the only separator.
    EXPECT_EQ(line, "/me/feed link=https%3A%2F%2Fa.b%2Fc%3Fd%3D1&name=I%20ran%205%20km%20%26%20more");
    std::ifstream headers(peer.root() / "headers.log");
    // The extra parentheses around the first iterator keep this from being read as a function
    // declaration.
    const std::string logged((std::istreambuf_iterator<char>(headers)), std::istreambuf_iterator<char>());
    EXPECT_NE(logged.find("DELETE /55_1\n"), std::string::npos) << logged;
    EXPECT_NE(logged.find("Authorization: Bearer t0k\n"), std::string::npos) << logged;

    WebRequest::SetOffline(true);
    auto offline = WebRequest::Delete(peer.url("55_1"));
    int offlineDone = 0;
    offline->Send([&] { ++offlineDone; });
    // No step lies between Send and this check, so the callback runs inside Send; whatever it uses
    // must be ready before the call.
    EXPECT_EQ(offlineDone, 1) << "a request that cannot leave calls back at once";
    EXPECT_EQ(offline->result(), WebRequest::Result::ConnectionError);
}

TEST(WebRequestEscape, KeepsUnreservedCharactersAndEncodesTheRest) {
    // Each byte is encoded by itself, so the two-byte UTF-8 character gives two escapes. In
    // "1/../me" the slashes are encoded, which keeps the value a single path segment, while the
    // dots stay.
    const std::pair<std::string, std::string> cases[] = {
        {"AZaz09-._~", "AZaz09-._~"}, {"a b", "a%20b"}, {"1/../me", "1%2F..%2Fme"}, {"?&=#%", "%3F%26%3D%23%25"},
        {"\xC3\xA9", "%C3%A9"}, {"", ""}};
    for (const auto& [in, out] : cases) EXPECT_EQ(WebRequest::Escape(in), out) << in;
}

}  // namespace

// A body over the request's limit fails whether the server announces its length or not; one
// within it arrives whole.
struct SizeLimitCase {
    const char* name;
    std::size_t bodyBytes;
    // Zero means no limit, as the NoLimit case shows by accepting 300000 bytes.
    std::int64_t limit;
    bool announced;
    bool accepted;
};
// GoogleTest finds this through the type's namespace and prints the name in place of the struct's
// raw bytes.
void PrintTo(const SizeLimitCase& c, std::ostream* os) { *os << c.name; }

// Takes the world and the reset of the static settings from WebRequestTest and adds only the
// parameter.
struct WebRequestSizeLimitTest : WebRequestTest, ::testing::WithParamInterface<SizeLimitCase> {};

TEST_P(WebRequestSizeLimitTest, ABodyOverTheLimitFailsWhileArriving) {
    const SizeLimitCase& c = GetParam();
    testing_support::HttpsPeer peer;
    peer.WriteFile("big.bin", std::string(c.bodyBytes, 'x'));
    // The marker file beside the body makes the peer leave out the length, so the limit can only
    // be noticed as bytes arrive.
    if (!c.announced) peer.WriteFile("big.bin.nolength", "");
    WebRequest::SetExtraCaFile(peer.caFile().string());
    auto request = WebRequest::Get(peer.url("big.bin"));
    request->SetMaxBytes(c.limit);
    request->Send();
    StepUntilDone(world, request);
    ASSERT_TRUE(request->isDone());
    if (c.accepted) {
        ASSERT_EQ(request->result(), WebRequest::Result::Success) << request->error();
        EXPECT_EQ(request->text().size(), c.bodyBytes);
    } else {
        EXPECT_EQ(request->result(), WebRequest::Result::ConnectionError);
        // Going over the limit counts as a connection error, and the part already received is not
        // handed out as text.
        EXPECT_EQ(request->error(), "the response is larger than the limit of " + std::to_string(c.limit) + " bytes");
        EXPECT_TRUE(request->text().empty());
    }
}

// The limit is inclusive: 100000 bytes pass under a limit of 100000. The case names become part of
// the test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Limits, WebRequestSizeLimitTest,
                         ::testing::Values(SizeLimitCase{"AnnouncedOver", 300000, 100000, true, false},
                                           SizeLimitCase{"UnannouncedOver", 300000, 100000, false, false},
                                           SizeLimitCase{"ExactlyTheLimit", 100000, 100000, false, true},
                                           SizeLimitCase{"NoLimit", 300000, 0, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });
