// The graph answer readers on malformed and hostile answers, which ids may enter a graph path, and
// which friend records the social-network service counts as not playing.
#include "modules/Social/cFacebookUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/Social/cFacebookSocialPlayAdapter.h"

namespace {

using Record = cFacebookUtil::Record;

TEST(FacebookUtil, FriendsReadInvitableFirstAndSurviveMalformedAnswers) {
    // The brackets balance, so this is well-formed JSON and the refusal can only come from its
    // depth of 200.
    const std::string deep = std::string(200, '[') + std::string(200, ']');
    struct Case {
        const char* name;
        std::string text;
        std::vector<Record> friends;
    };
    // In the first row the invitable friend comes out first though it stands second in the text.
    // The number 7 becomes "7", false becomes "False", and the nested picture address is flattened
    // to image_url. In the last row the bare 1 and "x" are dropped, while the object stays and
    // loses just its list id and its numeric picture.
    const Case cases[] = {
        {"both lists",
         R"({"friends":{"data":[{"id":"2","installed":false}]},"invitable_friends":{"data":[{"id":7,"first_name":"I",)"
         R"("picture":{"data":{"url":"https://p/7.png"}}}]}})",
         {{{"id", "7"}, {"first_name", "I"}, {"image_url", "https://p/7.png"}}, {{"id", "2"}, {"installed", "False"}}}},
        {"not JSON", "{\"friends\":", {}},
        {"nested too deep", "{\"friends\":" + deep + "}", {}},
        {"a list, not an object", "[1,2]", {}},
        {"wrong types are skipped", R"({"friends":{"data":[1,"x",{"id":["no"],"installed":"true","picture":5}]}})",
         {{{"installed", "true"}}}},
    };
    for (const auto& c : cases) EXPECT_EQ(cFacebookUtil::DeserializeJSONFriends(c.text), c.friends) << c.name;

    // A field the reader does not know, such as email, and a null value are both left out of the
    // record.
    EXPECT_EQ(cFacebookUtil::DeserializeJSONProfile(R"({"id":"1","first_name":"A","email":"x","last_name":null})"),
              (Record{{"id", "1"}, {"first_name", "A"}}));
    EXPECT_EQ(cFacebookUtil::DeserializePictureURLString(R"({"data":{"url":"https://p/1.png"}})"), "https://p/1.png");
    EXPECT_EQ(cFacebookUtil::DeserializePictureURLString(R"({"data":{"url":3}})"), std::nullopt);
    EXPECT_EQ(cFacebookUtil::DeserializePictureURLString("{"), std::nullopt);
    // An index outside the list, here 0 in an empty list and -1, gives an empty record.
    EXPECT_TRUE(cFacebookUtil::GetFriendAtIndex({}, 0).empty());
    EXPECT_TRUE(cFacebookUtil::GetFriendAtIndex({{{"id", "1"}}}, -1).empty());
}

// The whole text must qualify: "1/../me" and "1?x=1" begin with a digit and are refused, since
// they would change the path or query they are put into.
TEST(FacebookUtil, OnlyDigitsAndUnderscoresMakeAGraphId) {
    const std::pair<std::string, bool> cases[] = {{"1001", true},   {"55_1001", true}, {"", false},
                                                  {"1/../me", false}, {"1?x=1", false}, {"12 3", false},
                                                  {"abc", false},     {"%2F", false}};
    for (const auto& [id, ok] : cases) EXPECT_EQ(cFacebookUtil::IsGraphID(id), ok) << id;
}

// The whole word is compared without regard to case, so "tRUE" counts and "truely" does not. A
// missing or empty flag means not playing.
TEST(FacebookSocialPlayAdapter, OnlyAnInstalledFlagReadingTrueCountsAsPlaying) {
    Varnel::VNSocial::cFacebookSocialPlayAdapter service;
    const std::pair<Record, bool> cases[] = {
        {{}, true},
        {{{"installed", ""}}, true},
        {{{"installed", "False"}}, true},
        {{{"installed", "truely"}}, true},
        {{{"installed", "True"}}, false},
        {{{"installed", "tRUE"}}, false},
    };
    for (const auto& [record, notInstalled] : cases)
        EXPECT_EQ(service.IsMarkedNotInstalled(record), notInstalled)
            << (record.count("installed") ? record.at("installed") : "(none)");
    EXPECT_EQ(service.GetNameForLog({{"first_name", "Ann"}, {"last_name", "Lee"}}), "Ann Lee");
    EXPECT_EQ(service.Name(), "Facebook");
    EXPECT_THROW(service.ClearGlobalLoadedLeaderboards(), std::logic_error);
}

}  // namespace
