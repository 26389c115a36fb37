// Sharing a story: found by id in any letter case, the application-page link naming the player or
// "guest", the replacements in every text, the picture address from the image key or the default,
// and the post as the SDK was handed it; the answer reaches the manager's events.
#include "modules/Social/cFBSharing.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "modules/Social/cFacebookManager.h"
#include "platform/engine/Files.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/social/SocialSdk.h"
#include "tests/support/TempDir.h"

namespace {

using Varnel::VNSocial::cFBSharing;

struct FBSharingTest : ::testing::Test {
    testing_support::TempDir data;
    engine::World world;
    cFBSharing* sharing = nullptr;
    cFacebookManager* manager = nullptr;

    void SetUp() override {
        // Set before any object is created, because Posts() reads the SDK's record from beneath
        // this folder.
        engine::Files::SetPersistentDataPath(data.path());
        auto& object = engine::GameObject::Create("FacebookManager");
        sharing = &object.AddComponent<cFBSharing>();
        manager = &object.AddComponent<cFacebookManager>();
        cFBSharing::cFBStory story;
        story.m_ID = "NewBest";
        story.m_LinkName = "I ran {0} yards";
        story.m_LinkDescription = "Beat {0}!";
        story.m_LinkCaption = "Running Back";
        sharing->m_Stories = {story};
        // With the remote address switched off, picture addresses are m_ImageURL followed by a
        // file name, as the expected posts spell out.
        sharing->m_UseRemoteDataDownloadURL = false;
        sharing->m_ImageURL = "https://pictures.runningback.invalid/stories/";
        sharing->m_DefaultImage = "default.png";
        sharing->m_Images = {{"best", "best.png"}};
        world.Run(1);
    }

    // The feed posts the SDK was handed: [to, link, name, caption, description, picture, media].
    std::vector<nlohmann::json> Posts() const {
        std::vector<nlohmann::json> posts;
        // The record is read from the start on each call, so the list grows over a test. If no
        // file has been written yet, the stream fails to open, the loop does not run and the
        // result is empty.
        std::ifstream in(data.path() / "device" / "social.jsonl");
        for (std::string line; std::getline(in, line);) {
            const auto entry = nlohmann::json::parse(line);
            if (entry["call"] == "feedShare") posts.push_back(entry["args"]);
        }
        return posts;
    }
};

TEST_F(FBSharingTest, ThePostCarriesTheLinkTextsAndPicture) {
    // The link ends in the sharing player's id, or in "guest" without a login; the cases append
    // that last part.
    const std::string page = cFBSharing::AppPageHost() + "/" + social::Sdk::AppId() + "/?share_story=";
    struct Case {
        const char* name;
        bool loggedIn;
        std::string id, source, with, imageKey, to;
        nlohmann::json post;
    };
    // In the first case "newbest" finds "NewBest", {0} becomes 120 and the key "best" gives
    // best.png. In the second the empty value leaves {0} standing in the texts, and the unknown
    // key "other" falls back to default.png. In the third an empty key gives no picture at all,
    // not the default one.
    const Case cases[] = {
        {"guest, pair, keyed image", false, "newbest", "{0}", "120", "best", "",
         {"", page + "guest", "I ran 120 yards", "Running Back", "Beat 120!",
          "https://pictures.runningback.invalid/stories/best.png", ""}},
        {"logged in, empty value, unknown key", true, "NEWBEST", "{0}", "", "other", "555",
         {"555", page + "1001", "I ran {0} yards", "Running Back", "Beat {0}!",
          "https://pictures.runningback.invalid/stories/default.png", ""}},
        {"no image key", false, "NewBest", "", "", "", "", {"", page + "guest", "I ran {0} yards", "Running Back",
                                                              "Beat {0}!", "", ""}},
    };
    std::size_t posted = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        social::Sdk::Configure(social::AccessToken{"1001", "token", {}}, c.loggedIn, social::Sdk::LoginAnswer::Accept);
        EXPECT_TRUE(manager->ShareStory(c.id, c.source, c.with, c.imageKey, c.to));
        const auto posts = Posts();
        // Posts accumulate across the cases, so each case must add exactly one, and the last entry
        // is its own.
        ASSERT_EQ(posts.size(), ++posted);
        EXPECT_EQ(posts.back(), c.post);
    }
}

TEST_F(FBSharingTest, AnUnknownStoryPostsNothingAndTheAnswerReachesTheManager) {
    int failed = 0, succeeded = 0;
    auto f = cFacebookManager::OnShareStoryFailed.Connect([&] { ++failed; });
    auto s = cFacebookManager::OnShareStorySuccess.Connect([&] { ++succeeded; });
    sharing->ShareStory("Missing", {{"{0}", "1"}}, "best", "");
    world.Run(2);
    EXPECT_TRUE(Posts().empty());
    // An unknown id raises neither event, so a caller waiting for an answer would get none.
    EXPECT_EQ(failed + succeeded, 0);

    sharing->ShareStory("NewBest", {{"{0}", "1"}}, "best", "");
    world.Run(2);
    // The record shows what the SDK was handed, so the post appears here even though its answer is
    // a failure.
    EXPECT_EQ(Posts().size(), 1u);
    EXPECT_EQ(failed, 1) << "without a login the post fails";

    sharing->m_DefaultImage.clear();
    // The key "best" is still in m_Images, yet index 5, the picture, comes out empty: clearing the
    // default image turns pictures off for known keys too.
    sharing->ShareStory("NewBest", {}, "best", "");
    EXPECT_EQ(Posts().back()[5], "") << "no default picture, no picture";
}

}  // namespace
