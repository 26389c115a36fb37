// The localisation package over a small fixture table: which language a start chooses, how a term
// falls back, right-to-left terms reordered, and an unusable table logged once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Files.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/StaticReset.h"
#include "platform/localization/LocalizationManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

using platform::LocalizationManager;

// Hebrew stands in for a right-to-left language; French is declared but not enabled.
constexpr const char* kFixture = R"json({
  "languages": [
    {"code": "en", "name": "English", "enabled": true, "rightToLeft": false},
    {"code": "es", "name": "Español", "enabled": true, "rightToLeft": false},
    {"code": "fr", "name": "Français", "enabled": false, "rightToLeft": false},
    {"code": "he", "name": "עברית", "enabled": true, "rightToLeft": true}
  ],
  "terms": {
    "UI/General/On": {"en": "On", "es": "Sí", "fr": "Oui", "he": "(שלום)"},
    "UI/General/Off": {"en": "Off!"},
    "UI/Only/Spanish": {"es": "Solo"}
  }
})json";

// Gives each test its own package folder, holding the term table, and its own data folder for
// preferences. Both folders last for the whole test, so a test can reset the static state and
// start again on the same files.
struct LocalizationManagerTest : ::testing::Test {
    testing_support::TempDir package, data;

    void SetUp() override {
        engine::Files::SetPackagePath(package.path());
        engine::Files::SetPersistentDataPath(data.path());
        // The folder has to exist before the table is written into it.
        std::filesystem::create_directories(package.path() / "localisation");
        WriteTable(kFixture);
        // Clears the locale of the machine running the tests, which would otherwise influence the
        // language chosen.
        Locale(std::nullopt, std::nullopt);
    }
    // The classes under test are used through static functions, so anything they loaded would
    // reach the next test without this reset. The locale variables are not restored here; the next
    // SetUp clears them.
    void TearDown() override { engine::StaticReset::RunAll(); }

    void WriteTable(const std::string& text) const {
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(engine::Files::WriteFileAtomic(package.path() / LocalizationManager::kTermTablePath, text));
    }
    // Changes the environment of the process. nullopt removes a variable, while an empty string
    // sets it to empty; the start cases test the two separately.
    static void Locale(const std::optional<std::string>& lcAll, const std::optional<std::string>& lang) {
        for (const auto& [name, value] : {std::pair{"LC_ALL", lcAll}, std::pair{"LANG", lang}}) {
            if (value) setenv(name, value->c_str(), 1);
            else unsetenv(name);
        }
    }
};

struct Start {
    const char* name;
    // The inputs to the choice: the two locale variables and the saved preference, each of which
    // may be absent.
    std::optional<std::string> lcAll, lang, preference;
    const char* expected;
};
void PrintTo(const Start& c, std::ostream* os) { *os << c.name; }

struct LocalizationStartTest : LocalizationManagerTest, ::testing::WithParamInterface<Start> {};

TEST_P(LocalizationStartTest, ChoosesTheLanguage) {
    // The locale and the preference are set before the manager is first asked, because the
    // language is chosen from them.
    Locale(GetParam().lcAll, GetParam().lang);
    if (GetParam().preference)
        engine::PlayerPrefs::SetString(LocalizationManager::kLanguagePreference, *GetParam().preference);
    EXPECT_EQ(LocalizationManager::CurrentLanguageCode(), GetParam().expected);
}

// A locale such as es_ES.UTF-8 is cut down to its language, and "ES" matches "es" regardless of
// case. The language must also be enabled in the table, so fr gives en. An LC_ALL of "C" ends the
// search with no language, even though LANG names Spanish, whereas an empty LC_ALL lets LANG
// decide.
INSTANTIATE_TEST_SUITE_P(
    Starts, LocalizationStartTest,
    ::testing::Values(Start{"SystemLanguageEnabled", std::nullopt, "es_ES.UTF-8", std::nullopt, "es"},
                      Start{"SystemLanguageDisabled", std::nullopt, "fr_FR.UTF-8", std::nullopt, "en"},
                      Start{"SystemLanguageNotInTheTable", std::nullopt, "de_DE.UTF-8", std::nullopt, "en"},
                      Start{"LcAllWinsOverLang", "he_IL.UTF-8", "es_ES.UTF-8", std::nullopt, "he"},
                      Start{"LcAllPosixMeansNoLanguage", "C", "es_ES.UTF-8", std::nullopt, "en"},
                      Start{"EmptyLcAllIsSkipped", "", "ES", std::nullopt, "es"},
                      Start{"NoLocale", std::nullopt, std::nullopt, std::nullopt, "en"},
                      Start{"PreferenceWinsOverTheSystem", std::nullopt, "es_ES.UTF-8", "he", "he"}));

TEST_F(LocalizationManagerTest, AChosenLanguageIsKeptInThePreferenceForTheNextStart) {
    Locale(std::nullopt, "es_ES.UTF-8");
    EXPECT_EQ(LocalizationManager::CurrentLanguageCode(), "es");
    LocalizationManager::SetCurrentLanguageCode("he");
    EXPECT_EQ(LocalizationManager::CurrentLanguageCode(), "he");
    // The reset below drops what is held in memory, so the preference has to be on disk first.
    ASSERT_TRUE(engine::PlayerPrefs::Save());

    engine::StaticReset::RunAll();  // a new start of the process, on the same folders
    engine::Files::SetPackagePath(package.path());
    engine::Files::SetPersistentDataPath(data.path());
    // LANG still asks for Spanish, so "he" can only have come from the saved preference.
    EXPECT_EQ(LocalizationManager::CurrentLanguageCode(), "he");
    // The letters come out reversed, but the brackets are mirrored too, so the text still opens
    // with "(" and closes with ")". Plain reversal would turn them outwards.
    EXPECT_EQ(LocalizationManager::GetTranslation("UI/General/On"), "(םולש)");
}

TEST_F(LocalizationManagerTest, EnabledLanguagesAreListedInTableOrder) {
    // French is missing because the table has it disabled.
    EXPECT_EQ(LocalizationManager::EnabledLanguageCodes(), (std::vector<std::string>{"en", "es", "he"}));
}

struct Read {
    const char* name;
    const char* language;
    const char* term;
    const char* expected;
};
void PrintTo(const Read& c, std::ostream* os) { *os << c.name; }

struct LocalizationReadTest : LocalizationManagerTest, ::testing::WithParamInterface<Read> {};

TEST_P(LocalizationReadTest, ReadsTheCurrentLanguageElseEnglish) {
    testing_support::LogCapture log;
    // The setter also takes a disabled language and one the table does not know; the cases below
    // rely on both.
    LocalizationManager::SetCurrentLanguageCode(GetParam().language);
    EXPECT_EQ(LocalizationManager::GetTranslation(GetParam().term), GetParam().expected);
    // Falling back to English is normal and must not be logged.
    EXPECT_TRUE(log.lines().empty());
}

// French has its own text for the first term and shows it although it is disabled. German is not
// in the table, so English is read. For Hebrew, reordering depends on the language the text came
// from: the English fallback "Off!" keeps its exclamation mark at the end.
INSTANTIATE_TEST_SUITE_P(Reads, LocalizationReadTest,
                         ::testing::Values(Read{"Spanish", "es", "UI/General/On", "Sí"},
                                           Read{"SpanishFallsBackToEnglish", "es", "UI/General/Off", "Off!"},
                                           Read{"English", "en", "UI/General/On", "On"},
                                           // A disabled language still reads its texts once chosen.
                                           Read{"DisabledLanguage", "fr", "UI/General/On", "Oui"},
                                           Read{"LanguageNotInTheTable", "de", "UI/General/On", "On"},
                                           Read{"RightToLeftReordered", "he", "UI/General/On", "(םולש)"},
                                           // English shown in a right-to-left language stays in its own order.
                                           Read{"RightToLeftFallbackNotReordered", "he", "UI/General/Off", "Off!"}));

TEST_F(LocalizationManagerTest, ATermWithoutEnglishOrCurrentTextReadsEmptyAndWarnsOnceNamingIt) {
    testing_support::LogCapture log;
    LocalizationManager::SetCurrentLanguageCode("en");
    // Six reads of two terms must leave two warnings, one for each term.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(LocalizationManager::GetTranslation("UI/Only/Spanish"), "");
        EXPECT_EQ(LocalizationManager::GetTranslation("No/Such/Term"), "");
    }
    EXPECT_EQ(log.Count("\"UI/Only/Spanish\""), 1);
    EXPECT_EQ(log.Count("\"No/Such/Term\""), 1);
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].type, engine::LogType::Warning);
    // FindTranslation looks only in the language it is given: it does not fall back to English,
    // and it reports a missing text as nullopt, where GetTranslation gives an empty string.
    EXPECT_EQ(LocalizationManager::FindTranslation("UI/Only/Spanish", "es"), "Solo");
    EXPECT_EQ(LocalizationManager::FindTranslation("UI/Only/Spanish", "en"), std::nullopt);
}

struct Unusable {
    const char* name;
    std::optional<std::string> table;  // nullopt: no file
    // A part of the logged message that tells this cause from the others.
    const char* reason;
};
void PrintTo(const Unusable& c, std::ostream* os) { *os << c.name; }

struct LocalizationUnusableTest : LocalizationManagerTest, ::testing::WithParamInterface<Unusable> {};

TEST_P(LocalizationUnusableTest, IsLoggedOnceAndEveryTermReadsEmpty) {
    // SetUp has already written a good table, so it is replaced or removed here, before the
    // manager first reads it.
    if (GetParam().table) WriteTable(*GetParam().table);
    else std::filesystem::remove(package.path() / LocalizationManager::kTermTablePath);
    // Spanish is asked for, yet the code must be "en": without a usable table no language is
    // enabled.
    Locale(std::nullopt, "es_ES.UTF-8");
    testing_support::LogCapture log;
    for (const char* term : {"UI/General/On", "UI/General/Off", "No/Such/Term"})
        EXPECT_EQ(LocalizationManager::GetTranslation(term), "");
    EXPECT_EQ(LocalizationManager::FindTranslation("UI/General/On", "en"), std::nullopt);
    EXPECT_TRUE(LocalizationManager::EnabledLanguageCodes().empty());
    EXPECT_EQ(LocalizationManager::CurrentLanguageCode(), "en");
    // Three terms, a direct lookup, the language list and the current language were all requested,
    // yet there is one error, so a failed load must not be reported again on each use.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].type, engine::LogType::Error);
    EXPECT_TRUE(log.Contains("localisation/terms.json"));
    EXPECT_TRUE(log.Contains(GetParam().reason)) << log.lines()[0].message;
}

// The first 120 characters of the fixture end inside the list of languages, which leaves the JSON
// unclosed. In the last case a single text that is a number spoils the whole table, so even its
// valid language entry is not listed.
INSTANTIATE_TEST_SUITE_P(
    Tables, LocalizationUnusableTest,
    ::testing::Values(Unusable{"Missing", std::nullopt, "cannot be read"},
                      Unusable{"Truncated", std::string(kFixture).substr(0, 120), "not a JSON document"},
                      Unusable{"TextNotAString",
                               R"({"languages": [{"code": "en", "name": "E", "enabled": true, "rightToLeft": false}],
                                                                         "terms": {"UI/General/On": {"en": 1}}})",
                               "is not a string"}));

}  // namespace
