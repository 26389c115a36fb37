// The form of a download root, as --cdn and the build setting give it.
#include <gtest/gtest.h>

#include "framework/RemoteData/RemoteDataLaunchOptions.h"

namespace {

using Kelvane::RemoteData::RemoteDataLaunchOptions;

TEST(RemoteDataLaunchOptionsTest, ARootIsAHostWithAnOptionalPortAndPath) {
    for (const char* root : {"cdn.example.com", "127.0.0.1:8443", "cdn.example.com/games", "a-b.example:1/x/y_z~", "localhost"})
        EXPECT_TRUE(RemoteDataLaunchOptions::IsDownloadRoot(root)) << root;
    for (const char* root : {"", "https://cdn.example.com", "cdn.example.com:99999", "cdn.example.com:", "cdn .example.com",
                             "cdn.example.com/a?b=1", "cdn.example.com/#x", "-cdn.example.com", "cdn..example.com", "/games",
                             "cdn.example.com//x", "cdn.example.com/../x", "user@cdn.example.com"})
        EXPECT_FALSE(RemoteDataLaunchOptions::IsDownloadRoot(root)) << root;
}

TEST(RemoteDataLaunchOptionsTest, ASettingListsRootsSeparatedByCommasAndDropsMalformedOnes) {
    EXPECT_EQ(RemoteDataLaunchOptions::ParseRootList(" a.example , b.example:8443/cdn,https://c.example,"),
              (std::vector<std::string>{"a.example", "b.example:8443/cdn"}));
    EXPECT_TRUE(RemoteDataLaunchOptions::ParseRootList("").empty());
}

}  // namespace
