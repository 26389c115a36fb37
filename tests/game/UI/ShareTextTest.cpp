// The share texts over a small term table: each kind's term with its tag filled, "[Store Link]"
// gone, and the error paths when nothing was awarded.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "modules/Helpers/cScreenShotHelper.h"
#include "platform/engine/Files.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

using eButton = cButton::eButton;

// Writes a small localisation file into a temporary package, wakes the screenshot helper in a bare
// world and asks it for the share text of several button kinds. The cases cover a filled tag,
// awards that are absent, and buttons that share nothing.
TEST(ShareTextTest, EachKindFillsItsTagAndDropsTheStoreLink) {
    testing_support::TempDir package;
    std::filesystem::create_directories(package.path() / "localisation");
    // The store link stands at the end after a space, at the end without one, and at the start.
    // Only the tag itself is removed, so the score text keeps its trailing space.
    std::ofstream(package.path() / "localisation/terms.json") << R"({
  "languages": [{"code": "en", "name": "English", "enabled": true, "rightToLeft": false}],
  "terms": {
    "Sharing/ShareScore": {"en": "I ran [SCORE] yards! [Store Link]"},
    "Sharing/ShareSet": {"en": "I unlocked [SET]![Store Link]"},
    "Sharing/ShareCharacter": {"en": "[Store Link]I unlocked #character_name!"}
  }
})";
    // Set before the world and the helper exist, so the terms are looked up in the temporary
    // package.
    engine::Files::SetPackagePath(package.path());
    engine::World world;
    auto& helper = engine::GameObject::Create("UICamera").AddComponent<cScreenShotHelper>();

    struct Case {
        eButton type;
        // Empty for a button that has no share text, which is different from an error: the award
        // kinds log one but still return their text with the tag unfilled.
        std::optional<std::string> text;
        const char* error;
    };
    // No game managers: no run (distance 0), no stadium or character awarded.
    const Case cases[] = {
        {eButton::GAME_RESULT_SHARE, "I ran 0 yards! ", nullptr},
        {eButton::STADIUM_UNLOCKED_SHARE, "I unlocked [SET]!", "Unable to share this stadium; no stadium found"},
        {eButton::SHARE_CHARACTER_SHARE, "I unlocked #character_name!",
         "Unable to share this character; no character found"},
        {eButton::TOGGLE_MUSIC, std::nullopt, nullptr},
        {eButton::COUNT, std::nullopt, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(cButton::ButtonName(c.type));
        // A new capture for each case keeps one case's error out of the next one's count.
        testing_support::LogCapture log;
        EXPECT_EQ(helper.ShareText(c.type), c.text);
        if (c.error) {
            EXPECT_EQ(log.Count(c.error), 1);
        } else {
            EXPECT_TRUE(log.lines().empty());
        }
    }
}

}  // namespace
