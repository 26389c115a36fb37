/*
 * Checks the text that cAudioManager::SoundName gives for eSound values. One test pins chosen ids,
 * the ends of the range and values outside it. The other walks the whole range, building a map
 * from name back to id, and then compares that map with the enumerator list in
 * CAUDIOMANAGER_SOUNDS.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "modules/Audio/cAudioManager.h"

namespace {

using eSound = cAudioManager::eSound;
constexpr int kCount = static_cast<int>(eSound::COUNT);

// Clip paths are built from these names and other data refers to the values: both are fixed.
TEST(cAudioManagerSoundNames, PinnedIdsKeepTheirNames) {
    // Only -1 is "NOT_SET"; 167, 500 and -7 lie outside the sounds and all give "COUNT".
    const std::pair<int, const char*> cases[] = {
        {0, "BUTTON_PRESS"},
        {1, "VO_GRIMHOLT_GRIMHOLTDOUBLE_01"},
        {64, "VO_POSITIVE_NOTHISTIME_01"},
        {68, "VO_TITLE_DORVANKESHGRIMHOLT_01"},
        {103, "VO_NEGATIVE_COMEONEMAN_01"},
        {113, "VO_GRUNT_OOF_13"},
        {114, "SFX_SWITCHLANE_01"},
        {122, "SFX_GEM_COLLECT"},
        {125, "SFX_ONFIRE_LOOP"},
        {136, "SFX_PREMIUMGATCHA_ARM"},
        {153, "SFX_HIGHSCORE"},
        {154, "VO_GRUNT_GRUNT_01_SMASH"},
        {162, "VO_GRUNT_OOF_13_SMASH"},
        {166, "SFX_CHARGER"},
        {-1, "NOT_SET"},
        {167, "COUNT"},
        {500, "COUNT"},
        {-7, "COUNT"},
    };
    EXPECT_EQ(kCount, 167);
    for (const auto& [id, name] : cases)
        EXPECT_STREQ(cAudioManager::SoundName(static_cast<eSound>(id)), name) << "id " << id;
}

TEST(cAudioManagerSoundNames, EveryIdHasItsOwnNameAndTheNameLeadsBackToIt) {
    std::map<std::string, int> ids;
    for (int id = 0; id < kCount; ++id) {
        const std::string name = cAudioManager::SoundName(static_cast<eSound>(id));
        EXPECT_NE(name, "COUNT") << "id " << id;
        EXPECT_NE(name, "NOT_SET") << "id " << id;
        // emplace keeps the earlier entry when a name repeats, so the message can show both ids.
        const auto [it, fresh] = ids.emplace(name, id);
        EXPECT_TRUE(fresh) << name << " names both " << it->second << " and " << id;
    }
    // Each enumerator, spelled as in code, is named with that spelling.
#define SPELLED(name, value) {eSound::name, #name},
    // SPELLED pairs each enumerator with its own spelling and ignores the value.
    const std::pair<eSound, const char*> spelled[] = {CAUDIOMANAGER_SOUNDS(SPELLED)};
#undef SPELLED
    ASSERT_EQ(std::size(spelled), static_cast<std::size_t>(kCount));
    for (const auto& [sound, name] : spelled) {
        ASSERT_TRUE(ids.contains(name)) << name;
        EXPECT_EQ(ids.at(name), static_cast<int>(sound)) << name;
    }
}

}  // namespace
