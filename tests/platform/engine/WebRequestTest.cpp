#include <gtest/gtest.h>

#include <filesystem>

#include "platform/engine/GameObject.h"
#include "platform/engine/WebRequest.h"
#include "platform/engine/World.h"
#include "tests/support/HttpsPeer.h"

using namespace engine;

namespace {

// Steps the world until the request is done (bounded, so a hang fails instead of blocking).
void StepUntilDone(World& world, const std::shared_ptr<WebRequest>& request) {
    for (int i = 0; i < 2000 && !request->isDone(); ++i) {
        world.Step(1 / 60.f);
        usleep(2000);
    }
}

struct WebRequestTest : ::testing::Test {
    World world;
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
    EXPECT_FALSE(std::filesystem::exists(peer.root() / "requests.log")) << "a request reached the server";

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
    EXPECT_EQ(request->result(), WebRequest::Result::ConnectionError);
    EXPECT_TRUE(request->text().empty());
}

class Fetcher : public Component {
public:
    std::string body;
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
    for (int i = 0; i < 2000 && fetcher.body.empty(); ++i) {
        world.Step(1 / 60.f);
        usleep(2000);
    }
    EXPECT_EQ(fetcher.body, "{\"rows\":[]}");
}

}  // namespace

// A body over the request's limit fails whether the server announces its length or not; one
// within it arrives whole.
struct SizeLimitCase {
    const char* name;
    std::size_t bodyBytes;
    std::int64_t limit;
    bool announced;
    bool accepted;
};
void PrintTo(const SizeLimitCase& c, std::ostream* os) { *os << c.name; }

struct WebRequestSizeLimitTest : WebRequestTest, ::testing::WithParamInterface<SizeLimitCase> {};

TEST_P(WebRequestSizeLimitTest, ABodyOverTheLimitFailsWhileArriving) {
    const SizeLimitCase& c = GetParam();
    testing_support::HttpsPeer peer;
    peer.WriteFile("big.bin", std::string(c.bodyBytes, 'x'));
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
        EXPECT_EQ(request->error(), "the response is larger than the limit of " + std::to_string(c.limit) + " bytes");
        EXPECT_TRUE(request->text().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Limits, WebRequestSizeLimitTest,
                         ::testing::Values(SizeLimitCase{"AnnouncedOver", 300000, 100000, true, false},
                                           SizeLimitCase{"UnannouncedOver", 300000, 100000, false, false},
                                           SizeLimitCase{"ExactlyTheLimit", 100000, 100000, false, true},
                                           SizeLimitCase{"NoLimit", 300000, 0, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });
