/*
 * Checks the text that the shared helpers build for numbers and times, and the exact spelling of
 * preference keys. Number formatting writes into a string given by the caller, while time
 * formatting is checked both as a returned text and through the shared SpeedString. The separator
 * between digit groups follows the culture chosen when the app component runs with a given
 * language.
 */
#include "modules/Helpers/cGlobalData.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "modules/VurnAppPlugin/VurnApp.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/localization/LocalizationManager.h"

namespace {

TEST(cGlobalData, FormatNumberGroupsDigitsInThrees) {
    // The sign does not count as a digit, so -999 gets no separator. INT_MIN is the edge case,
    // since its positive counterpart does not fit in an int.
    const std::pair<int, const char*> cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1,000"},
        {-1000, "-1,000"},
        {-999, "-999"},
        {1234567, "1,234,567"},
        {100000, "100,000"},
        {INT_MAX, "2,147,483,647"},
        {INT_MIN, "-2,147,483,648"},
    };
    cSpeedString s(4);
    for (const auto& [number, text] : cases) {
        // Old text must be replaced by FormatNumber, not extended.
        s.Set("stale");
        cGlobalData::FormatNumber(number, s);
        EXPECT_EQ(s.ToString(), text) << number;
    }
}

TEST(cGlobalData, FormatNumberGroupsWithTheChosenCulturesSeparator) {
    struct Case {
        const char* language;
        const char* text;
    };
    const Case cases[] = {
        {"en", "1,234,567"}, {"de", "1.234.567"}, {"fr", "1 234 567"}, {"ja", "1,234,567"}, {"xx", "1,234,567"}};
    for (const Case& c : cases) {
        // Each case gets a new world, and the language is set before VurnApp is added so that the
        // component finds it. The unknown code xx must give the same grouping as en.
        engine::World world;
        platform::LocalizationManager::SetCurrentLanguageCode(c.language);
        engine::GameObject::Create("VurnApp").AddComponent<Varnel::VurnApp>();
        cSpeedString s(4);
        cGlobalData::FormatNumber(-1234567, s);
        EXPECT_EQ(s.ToString(), std::string("-") + c.text) << c.language;
    }
}

TEST(cGlobalData, FormatTimeRoundsUpThenPicksTheLayout) {
    struct Case {
        float seconds;
        const char* withoutHours;
        const char* withHours;
    };
    // Seconds are rounded up before the split: 59.2 becomes 60 and shows 01:00. 3599.5 becomes
    // 3600 and so shows hours even when they were not asked for. 40000 is 11 * 3600 + 6 * 60 + 40,
    // hence 11:06:40.
    const Case cases[] = {
        {0.f, "00:00", "00:00:00"},        {5.f, "00:05", "00:00:05"},        {4.2f, "00:05", "00:00:05"},
        {59.2f, "01:00", "00:01:00"},      {60.f, "01:00", "00:01:00"},       {599.f, "09:59", "00:09:59"},
        {600.f, "10:00", "00:10:00"},      {3599.f, "59:59", "00:59:59"},     {3599.5f, "01:00:00", "01:00:00"},
        {3725.f, "01:02:05", "01:02:05"},  {35999.f, "09:59:59", "09:59:59"}, {36000.f, "10:00:00", "10:00:00"},
        {40000.f, "11:06:40", "11:06:40"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cGlobalData::GetFormattedTime(c.seconds, false), c.withoutHours) << c.seconds;
        EXPECT_EQ(cGlobalData::GetFormattedTime(c.seconds, true), c.withHours) << c.seconds;
    }
    // FormatTime leaves its result in the shared SpeedString, so it must be read before another
    // call overwrites it.
    cGlobalData::FormatTime(65.f, false);
    EXPECT_EQ(cGlobalData::SpeedString().ToString(), "01:05");
}

TEST(cGlobalData, PreferenceKeyNames) {
    // A value stored under one of these keys is found again only while the key's text stays the
    // same.
    EXPECT_STREQ(cGlobalData::PREF_KEY_QUALITY_LEVEL, "prefs_key_quality_level");
    EXPECT_STREQ(cGlobalData::PREFS_KEY_RUNS_PER_SESSION, "prefs_key_runs_per_session");
    EXPECT_STREQ(cGlobalData::PREFS_BOARD_STORE_SCROLL, "prefs_board_store_scroll");
    EXPECT_STREQ(cGlobalData::PREFS_FREE_GEMS_POPUP_SEEN, "prefs_free_gems_popup_seen");
}

}  // namespace
