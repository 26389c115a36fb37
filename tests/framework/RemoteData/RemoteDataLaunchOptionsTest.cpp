// The form of a download root, as --cdn and the build setting give it.
#include <gtest/gtest.h>

#include "framework/RemoteData/RemoteDataLaunchOptions.h"

namespace {

using Kelvane::RemoteData::RemoteDataLaunchOptions;

// A root carries no scheme, user part, query or fragment. The port and the path are each optional,
// and a port may be followed by a path.
TEST(RemoteDataLaunchOptionsTest, ARootIsAHostWithAnOptionalPortAndPath) {
    for (const char* root :
         {"cdn.example.com", "127.0.0.1:8443", "cdn.example.com/games", "a-b.example:1/x/y_z~", "localhost"})
        EXPECT_TRUE(RemoteDataLaunchOptions::IsDownloadRoot(root)) << root;
    // Each entry breaks one rule, such as a port above 65535, a colon with no digits after it, an
    // empty host label, an empty path segment or a ".." segment.
    for (const char* root :
         {"", "https://cdn.example.com", "cdn.example.com:99999", "cdn.example.com:", "cdn .example.com",
          "cdn.example.com/a?b=1", "cdn.example.com/#x", "-cdn.example.com", "cdn..example.com", "/games",
          "cdn.example.com//x", "cdn.example.com/../x", "user@cdn.example.com"})
        EXPECT_FALSE(RemoteDataLaunchOptions::IsDownloadRoot(root)) << root;
}

// The edges of each part of a root: host labels, port, path characters.
TEST(RemoteDataLaunchOptionsTest, TheFormsEdgesTable) {
    // Most rows use the one-letter host "h", so the part after it decides the result. The port
    // rows meet at the limit: 65535 passes and 65536 fails, while leading zeros are fine as in
    // 00080. In paths ".." is refused, but "." and names that begin with a dot are accepted.
    const struct {
        const char* root;
        bool accepted;
    } cases[] = {
        {"a", true},
        {"A1.B2", true},
        {"x--y.example", true},
        {"1.2.3.4", true},
        {"cdn.example.com-", false},
        {"cdn-.example.com", false},
        {"cdn.example.com.", false},
        {".cdn.example.com", false},
        {"cdn_x.example.com", false},
        {"cdn.example.com\\x", false},
        {"h:0", true},
        {"h:65535", true},
        {"h:65536", false},
        {"h:00080", true},
        {"h:123456", false},
        {"h:8a", false},
        {"h:-1", false},
        {"h:/x", false},
        {"h/", true},
        {"h:443/", true},
        {"h/a.b_c~d!$&'()*+,;=:@-/e", true},
        {"h/a b", false},
        {"h/a\"b", false},
        {"h/a%20b", false},
        {"h/a\tb", false},
        {"h/..", false},
        {"h/a/./b", true},
        {"h/.hidden", true},
        {"h\n", false},
        {"h\xc3\xa9.example", false},
        {"[::1]", false},
    };
    // The root is streamed into the message because one loop runs all rows and a bare mismatch
    // would not tell which one failed.
    for (const auto& c : cases) EXPECT_EQ(RemoteDataLaunchOptions::IsDownloadRoot(c.root), c.accepted) << c.root;
}

TEST(RemoteDataLaunchOptionsTest, ASettingListsRootsSeparatedByCommasAndDropsMalformedOnes) {
    // Four pieces come out of this text. The first two are kept once the spaces around them are
    // gone, the third is dropped for its scheme, and the empty one after the last comma is dropped
    // without becoming a root.
    EXPECT_EQ(RemoteDataLaunchOptions::ParseRootList(" a.example , b.example:8443/cdn,https://c.example,"),
              (std::vector<std::string>{"a.example", "b.example:8443/cdn"}));
    EXPECT_TRUE(RemoteDataLaunchOptions::ParseRootList("").empty());
}

}  // namespace
