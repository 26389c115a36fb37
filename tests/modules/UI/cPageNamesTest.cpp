/*
 * Checks the table of page names from both sides. A few ids are pinned to literal values and
 * names, with out-of-range ids giving "UNKNOWN"; then every id is walked to show that names are
 * unique and agree with the enum's own spelling.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "modules/UI/cPage.h"

namespace {

using ePage = cPage::ePage;
// Ids run from 0 without gaps, so the last one, 52, plus one is the count of 53.
constexpr int kPages = static_cast<int>(ePage::DEBUG_MENU_SCREEN) + 1;

TEST(cPageNames, PinnedPagesKeepTheirValuesAndNames) {
    const std::pair<int, const char*> cases[] = {
        {0, "NOT_SET"},
        {1, "CHARACTER_SELECT_SCREEN"},
        {8, "UNUSED01_SCREEN"},
        {21, "GENERIC_TRANSITION_SCREEN"},
        {27, "TITLE_SCREEN"},
        {36, "FREE_GEMS"},
        {43, "REMOVE_ADS_PURCHASE_SCREEN"},
        {48, "SETTINGS_SCREEN_ANDROID"},
        {51, "UNUSED02_SCREEN"},
        {52, "DEBUG_MENU_SCREEN"},
        {53, "UNKNOWN"},
        {-1, "UNKNOWN"},
    };
    EXPECT_EQ(kPages, 53);
    for (const auto& [id, name] : cases) EXPECT_STREQ(cPage::PageName(static_cast<ePage>(id)), name) << "page " << id;
}

TEST(cPageNames, EveryPageHasItsOwnNameAndTheNameLeadsBackToIt) {
    std::map<std::string, int> ids;
    for (int id = 0; id < kPages; ++id) {
        const std::string name = cPage::PageName(static_cast<ePage>(id));
        EXPECT_NE(name, "UNKNOWN") << "page " << id;
        // emplace keeps the first entry, so on a repeated name the iterator still gives the
        // earlier id for the message.
        const auto [it, fresh] = ids.emplace(name, id);
        EXPECT_TRUE(fresh) << name << " names both " << it->second << " and " << id;
    }
// Turns each entry of the page list into a pair such as {ePage::TITLE_SCREEN, "TITLE_SCREEN"}.
#define SPELLED(name, value) {ePage::name, #name},
    const std::pair<ePage, const char*> spelled[] = {CPAGE_PAGES(SPELLED)};
#undef SPELLED
    ASSERT_EQ(std::size(spelled), static_cast<std::size_t>(kPages));
    for (const auto& [page, name] : spelled) {
        ASSERT_TRUE(ids.contains(name)) << name;
        EXPECT_EQ(ids.at(name), static_cast<int>(page)) << name;
    }
}

}  // namespace
