// The shipped term table through the generated accessors: every term the game reads has English
// and Spanish, accessors read their stored term, the roster and stadium names are there, the
// translations keep their placeholders, and the checked-in accessors match the table.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <regex>
#include <set>
#include <string>

#include "game/Managers/cCharacterManager.h"
#include "game/Managers/cStadiumManager.h"
#include "game/Scenes/ActorData.h"
#include "localisation/ScriptLocalization.h"
#include "platform/engine/Files.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/localization/LocalizationManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

using platform::LocalizationManager;

// Runs against the real content directory of the source tree, so a change to the shipped table is
// tested without a copy. Saved data goes to a temporary directory.
struct ShippedTermsTest : ::testing::Test {
    engine::World world;
    testing_support::TempDir data;
    void SetUp() override {
        engine::Files::SetPackagePath(std::string(RB_SOURCE_DIR) + "/content");
        engine::Files::SetPersistentDataPath(data.path());
        // The language is static state shared by the tests in this process, and some of them
        // switch it to Spanish. Setting it here keeps a test from depending on the one that ran
        // before it.
        LocalizationManager::SetCurrentLanguageCode("en");
    }
};

// Pairs a term as the table spells it with the generated function that should read it. The two are
// written out separately, so a function that reads the wrong term is caught when their texts are
// compared.
struct Accessor {
    const char* term;
    // A plain function pointer is enough because the accessors are called without an object.
    std::string (*read)();
};

// The terms the game's code reads.
const Accessor kGameTerms[] = {
    {"App_Name", &ScriptLocalization::App_Name},
    {"Notification/Daily1", &ScriptLocalization::Notification::Daily1},
    {"Notification/FreeGift", &ScriptLocalization::Notification::FreeGift},
    {"Sharing/ShareCharacter", &ScriptLocalization::Sharing::ShareCharacter},
    {"Sharing/ShareScore", &ScriptLocalization::Sharing::ShareScore},
    {"Sharing/ShareSet", &ScriptLocalization::Sharing::ShareSet},
    {"UI/Adverts/DisableAdsDescription", &ScriptLocalization::UI_Adverts::DisableAdsDescription},
    {"UI/Characters/Common", &ScriptLocalization::UI_Characters::Common},
    {"UI/Characters/Epic", &ScriptLocalization::UI_Characters::Epic},
    {"UI/Characters/Rare", &ScriptLocalization::UI_Characters::Rare},
    {"UI/CharacterSelect/NFC_East_PartOfCollection",
     &ScriptLocalization::UI_CharacterSelect::NFC_East_PartOfCollection},
    {"UI/CharacterSelect/NFC_North_PartOfCollection",
     &ScriptLocalization::UI_CharacterSelect::NFC_North_PartOfCollection},
    {"UI/CharacterSelect/NFC_South_PartOfCollection",
     &ScriptLocalization::UI_CharacterSelect::NFC_South_PartOfCollection},
    {"UI/CharacterSelect/NFC_West_PartOfCollection",
     &ScriptLocalization::UI_CharacterSelect::NFC_West_PartOfCollection},
    {"UI/CharacterSelect/Pro_PartOfCollection", &ScriptLocalization::UI_CharacterSelect::Pro_PartOfCollection},
    {"UI/CharacterSelect/Snowy_PartOfCollection", &ScriptLocalization::UI_CharacterSelect::Snowy_PartOfCollection},
    {"UI/CharacterSelect/Apocalyptic_PartOfCollection",
     &ScriptLocalization::UI_CharacterSelect::Apocalyptic_PartOfCollection},
    {"UI/CoinStoreScreen/PercentageOff", &ScriptLocalization::UI_CoinStoreScreen::PercentageOff},
    {"UI/Continue/Rally_CloseToHighScore", &ScriptLocalization::UI_Continue::Rally_CloseToHighScore},
    {"UI/Continue/Rally_LowScore", &ScriptLocalization::UI_Continue::Rally_LowScore},
    {"UI/Continue/Rally_NewHighScore", &ScriptLocalization::UI_Continue::Rally_NewHighScore},
    {"UI/DailyChallenges/DailyChallenge_ChallengeQuantityRemaining",
     &ScriptLocalization::UI_DailyChallenges::DailyChallenge_ChallengeQuantityRemaining},
    {"UI/DailyChallenges/DailyChallenge_DIE_CHARGER_TOTAL",
     &ScriptLocalization::UI_DailyChallenges::DailyChallenge_DIE_CHARGER_TOTAL},
    {"UI/DailyChallenges/DailyChallenge_DIE_DEFENDER_TOTAL",
     &ScriptLocalization::UI_DailyChallenges::DailyChallenge_DIE_DEFENDER_TOTAL},
    {"UI/DailyChallenges/DailyChallenge_DISTANCE", &ScriptLocalization::UI_DailyChallenges::DailyChallenge_DISTANCE},
    {"UI/DailyChallenges/DailyChallenge_DISTANCE_TOTAL",
     &ScriptLocalization::UI_DailyChallenges::DailyChallenge_DISTANCE_TOTAL},
    {"UI/DailyChallenges/DailyChallenge_EQUIP STADIUM",
     &ScriptLocalization::UI_DailyChallenges::DailyChallenge_EQUIP_STADIUM},
    {"UI/DailyChallenges/DailyChallenge_EQUIP_CHARACTER",
     &ScriptLocalization::UI_DailyChallenges::DailyChallenge_EQUIP_CHARACTER},
    {"UI/DailyChallenges/DailyChallenge_GEMS", &ScriptLocalization::UI_DailyChallenges::DailyChallenge_GEMS},
    {"UI/DailyChallenges/DailyChallenge_GEMS_TOTAL",
     &ScriptLocalization::UI_DailyChallenges::DailyChallenge_GEMS_TOTAL},
    {"UI/DailyChallenges/DailyChallenge_KNOCKOUTS", &ScriptLocalization::UI_DailyChallenges::DailyChallenge_KNOCKOUTS},
    {"UI/DailyChallenges/DailyChallenge_KNOCKOUTS_CHARGER",
     &ScriptLocalization::UI_DailyChallenges::DailyChallenge_KNOCKOUTS_CHARGER},
    {"UI/DailyChallenges/DailyChallenge_KNOCKOUTS_CHARGER_TOTAL",
     &ScriptLocalization::UI_DailyChallenges::DailyChallenge_KNOCKOUTS_CHARGER_TOTAL},
    {"UI/DailyChallenges/DailyChallenge_KNOCKOUTS_TOTAL",
     &ScriptLocalization::UI_DailyChallenges::DailyChallenge_KNOCKOUTS_TOTAL},
    {"UI/DailyChallenges/DailyChallenge_ONFIRE", &ScriptLocalization::UI_DailyChallenges::DailyChallenge_ONFIRE},
    {"UI/DailyChallenges/DailyChallenge_ONFIRE_TOTAL",
     &ScriptLocalization::UI_DailyChallenges::DailyChallenge_ONFIRE_TOTAL},
    {"UI/DailyChallenges/DailyChallenge_OPEN_CHAR_SELECT",
     &ScriptLocalization::UI_DailyChallenges::DailyChallenge_OPEN_CHAR_SELECT},
    {"UI/DailyChallenges/DailyChallenge_OPEN_STADIUM_SELECT",
     &ScriptLocalization::UI_DailyChallenges::DailyChallenge_OPEN_STADIUM_SELECT},
    {"UI/DailyChallenges/DailyChallenge_PLAY_RUN", &ScriptLocalization::UI_DailyChallenges::DailyChallenge_PLAY_RUN},
    {"UI/DailyChallenges/DailyChallenge_PauseRewardReady",
     &ScriptLocalization::UI_DailyChallenges::DailyChallenge_PauseRewardReady},
    {"UI/DailyChallenges/DailyChallenge_RewardTitle",
     &ScriptLocalization::UI_DailyChallenges::DailyChallenge_RewardTitle},
    {"UI/DailyChallenges/DailyChallenge_SMASH", &ScriptLocalization::UI_DailyChallenges::DailyChallenge_SMASH},
    {"UI/DailyChallenges/DailyChallenge_SMASH_TOTAL",
     &ScriptLocalization::UI_DailyChallenges::DailyChallenge_SMASH_TOTAL},
    {"UI/DailyChallenges/DailyChallenge_SPIN_TOTAL",
     &ScriptLocalization::UI_DailyChallenges::DailyChallenge_SPIN_TOTAL},
    {"UI/DailyChallenges/DailyChallenge_STARS", &ScriptLocalization::UI_DailyChallenges::DailyChallenge_STARS},
    {"UI/DailyChallenges/DailyChallenge_STARS_TOTAL",
     &ScriptLocalization::UI_DailyChallenges::DailyChallenge_STARS_TOTAL},
    {"UI/DailyChallenges/DailyChallenge_UNLOCK_CHARACTERS",
     &ScriptLocalization::UI_DailyChallenges::DailyChallenge_UNLOCK_CHARACTERS},
    {"UI/DailyChallenges/DailyChallenge_UNLOCK_STADIUM",
     &ScriptLocalization::UI_DailyChallenges::DailyChallenge_UNLOCK_STADIUM},
    {"UI/FreeGemsPopup/FreeGemsDescription", &ScriptLocalization::UI_FreeGemsPopup::FreeGemsDescription},
    {"UI/General/OKButton", &ScriptLocalization::UI_General::OKButton},
    {"UI/General/Off", &ScriptLocalization::UI_General::Off},
    {"UI/General/On", &ScriptLocalization::UI_General::On},
    {"UI/LockerScreen/MatchThree", &ScriptLocalization::UI_LockerScreen::MatchThree},
    {"UI/LockerScreen/SelectXMore", &ScriptLocalization::UI_LockerScreen::SelectXMore},
    {"UI/LockerScreen/TitleCongratulations", &ScriptLocalization::UI_LockerScreen::TitleCongratulations},
    {"UI/LockerScreen/WonDuplicate", &ScriptLocalization::UI_LockerScreen::WonDuplicate},
    {"UI/NotificationScreen/NotifyDailyChallenge", &ScriptLocalization::UI_NotificationScreen::NotifyDailyChallenge},
    {"UI/NotificationScreen/NotifyFreeGift", &ScriptLocalization::UI_NotificationScreen::NotifyFreeGift},
    {"UI/QualityScreen/QualityHigh", &ScriptLocalization::UI_QualityScreen::QualityHigh},
    {"UI/QualityScreen/QualityLow", &ScriptLocalization::UI_QualityScreen::QualityLow},
    {"UI/QualityScreen/QualityMed", &ScriptLocalization::UI_QualityScreen::QualityMed},
    {"UI/ResultsScreen/Highscore", &ScriptLocalization::UI_ResultsScreen::Highscore},
    {"UI/StadiumSelect/Stadium_UnselectedLockedText",
     &ScriptLocalization::UI_StadiumSelect::Stadium_UnselectedLockedText},
    {"UI/StadiumSelect/Stadium_UnselectedUnlockedText",
     &ScriptLocalization::UI_StadiumSelect::Stadium_UnselectedUnlockedText},
    {"UI/Video/UnavailableDescription", &ScriptLocalization::UI_Video::UnavailableDescription},
    {"UI/Video/UnavailableTitle", &ScriptLocalization::UI_Video::UnavailableTitle},
};

TEST_F(ShippedTermsTest, EveryTermTheGameReadsHasEnglishAndSpanishAndItsAccessorReadsIt) {
    // Starts before the first lookup, so a complaint about any term in the list is caught by the
    // check after the loop.
    testing_support::LogCapture log;
    for (const Accessor& a : kGameTerms) {
        SCOPED_TRACE(a.term);
        // Looks the text up by language code, apart from the current language, which gives the
        // accessor an independent value to be compared with.
        const auto english = LocalizationManager::FindTranslation(a.term, "en");
        // Fatal, because the next lines dereference the result.
        ASSERT_TRUE(english);
        EXPECT_FALSE(english->empty());
        // The accessor goes through the current language, which SetUp has made English. The next
        // line asks for the same term by its string, so both ways of reading must agree.
        EXPECT_EQ(a.read(), *english);
        EXPECT_EQ(ScriptLocalization::Get(a.term), *english);
        // Asked for by code as well, so the current language stays English for the next pass and
        // its accessor.
        const auto spanish = LocalizationManager::FindTranslation(a.term, "es");
        ASSERT_TRUE(spanish);
        // An entry that is there but blank would show the player nothing, so being present is not
        // enough.
        EXPECT_FALSE(spanish->empty());
    }
    EXPECT_TRUE(log.lines().empty());
}

// A sample with its text written out. The test over all the game's terms proves that a Spanish
// text exists, while these rows prove that the accessors return it once the language changes.
struct Spanish {
    const char* name;
    std::string (*read)();
    const char* expected;
};
// googletest finds this through the type's namespace and prints the name in failure messages;
// otherwise it would show the struct as raw bytes. This matters because the suite has no name
// generator, so its tests are told apart by index alone.
void PrintTo(const Spanish& c, std::ostream* os) { *os << c.name; }

// Takes the world, the paths and the English start from the shipped-terms fixture, so the switch
// to Spanish happens inside the test.
struct ShippedSpanishTest : ShippedTermsTest, ::testing::WithParamInterface<Spanish> {};

TEST_P(ShippedSpanishTest, ReadsTheSpanishText) {
    LocalizationManager::SetCurrentLanguageCode("es");
    // The text comes back with its slots unfilled, so a row such as Distance expects the literal
    // {0}. The comparison is byte for byte, accents included.
    EXPECT_EQ(GetParam().read(), GetParam().expected);
}

// The rows are spread over different groups of terms, among them character names, stadium names,
// system texts and a label that the list of game terms does not hold.
INSTANTIATE_TEST_SUITE_P(
    Terms, ShippedSpanishTest,
    ::testing::Values(Spanish{"AppName", &ScriptLocalization::App_Name, "Running Back"},
                      Spanish{"On", &ScriptLocalization::UI_General::On, "Sí"},
                      Spanish{"EquipStadium", &ScriptLocalization::UI_DailyChallenges::DailyChallenge_EQUIP_STADIUM,
                              "Elige un estadio"},
                      Spanish{"Distance", &ScriptLocalization::UI_DailyChallenges::DailyChallenge_DISTANCE,
                              "Corre {0} yardas en una carrera"},
                      Spanish{"Locked", &ScriptLocalization::UI_StadiumSelect::Stadium_UnselectedLockedText,
                              "{0}/{1} personajes conseguidos"},
                      Spanish{"Character", &ScriptLocalization::Characters::Newengland, "Nueva Inglaterra"},
                      Spanish{"Stadium", &ScriptLocalization::Stadiums::Zdqsnowy, "Estadio Nevado"},
                      Spanish{"System", &ScriptLocalization::System::SYS_NOTNOW_01, "Ahora no"},
                      Spanish{"StaticLabel", &ScriptLocalization::UI_General::Settings, "Ajustes"}));

// The table's key has a space before STADIUM, which a C++ name cannot have, so the accessor is
// spelled with an underscore. Code that looks the term up by string must use the space.
TEST_F(ShippedTermsTest, TheEquipStadiumAccessorReadsTheTermWithASpace) {
    testing_support::LogCapture log;
    EXPECT_EQ(ScriptLocalization::UI_DailyChallenges::DailyChallenge_EQUIP_STADIUM(), "Choose a stadium");
    // The underscore spelling is no term at all. Such a lookup gives an empty string and a log
    // line, not an exception.
    EXPECT_EQ(ScriptLocalization::Get("UI/DailyChallenges/DailyChallenge_EQUIP_STADIUM"), "");
    // One line for two lookups: the failed one above logs its term in quotes, and the accessor
    // before it must not have logged the same spelling.
    EXPECT_EQ(log.Count("\"UI/DailyChallenges/DailyChallenge_EQUIP_STADIUM\""), 1);
}

TEST_F(ShippedTermsTest, EveryCharacterAndStadiumHasADisplayNameInEachLanguage) {
    // The managers are made directly and filled by the same functions that the scene code
    // declares, so no scene has to be loaded to get the roster.
    auto& characters = engine::GameObject::Create("CharacterManager").AddComponent<cCharacterManager>();
    auto& stadiums = engine::GameObject::Create("StadiumManager").AddComponent<cStadiumManager>();
    FillRoster(characters);
    FillStadiums(stadiums);
    // Starts after the filling, so it records what the name lookups log and nothing from the
    // set-up.
    testing_support::LogCapture log;
    for (const char* code : {"en", "es"}) {
        // The names are looked up at the time of the call, so switching the language is enough and
        // the managers need not be filled again.
        LocalizationManager::SetCurrentLanguageCode(code);
        for (std::int32_t i = 0; i < characters.GetNumOfCharacters(); ++i) {
            // Traces the internal name, since the display name is the very thing that may be empty
            // when this fails.
            SCOPED_TRACE(characters.m_Characters[static_cast<std::size_t>(i)]->m_Name);
            EXPECT_FALSE(characters.GetCharacterName(i).empty());
        }
        for (std::int32_t i = 0; i < static_cast<std::int32_t>(stadiums.m_Stadiums.size()); ++i) {
            SCOPED_TRACE(stadiums.m_Stadiums[static_cast<std::size_t>(i)]->m_Name);
            EXPECT_FALSE(stadiums.GetStadiumName(i).empty());
        }
    }
    // The loop ended on Spanish and the language is still set, so the lookup by internal name
    // gives the Spanish text.
    EXPECT_EQ(characters.GetCharacterName("kvr_newengland"), "Nueva Inglaterra");
    // A missing term would be logged as well as come back empty, so silence here backs up the
    // checks in the loops.
    EXPECT_TRUE(log.lines().empty());
}

// The slots a caller fills: {0}, [SCORE], #character_name and the like.
std::multiset<std::string> Slots(const std::string& text) {
    // Matches a number in braces, letters in square brackets, or # followed by lower-case letters
    // and underscores. Static, so the expression is compiled once and reused for the many texts of
    // the table.
    static const std::regex slot(R"(\{\d+\}|\[[A-Za-z]+\]|#[a-z_]+)");
    // A multiset ignores order, as a translation may move its slots, but it counts repeats: a text
    // that uses {0} twice does not match one that uses it once. "{0}/{1} personajes conseguidos"
    // gives {0} and {1}.
    std::multiset<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), slot); it != std::sregex_iterator(); ++it)
        found.insert(it->str());
    // Holds copies of the matches, so a caller may pass a temporary string.
    return found;
}

TEST_F(ShippedTermsTest, EveryTranslationKeepsTheEnglishSlots) {
    // Reads the raw table and not the localisation manager, so the check covers every term in it,
    // including those the game's code does not read.
    const auto bytes = engine::Files::ReadPackageFile(LocalizationManager::kTermTablePath);
    ASSERT_TRUE(bytes);
    const auto table = nlohmann::json::parse(bytes->begin(), bytes->end());
    // Counts the English texts with slots. If the pattern stopped matching, all the sets would be
    // empty and equal, and the comparisons would pass without testing anything.
    int withSlots = 0;
    for (const auto& [term, texts] : table.at("terms").items()) {
        SCOPED_TRACE(term);
        // Throws if a term has no English text, which googletest reports as a failure of this
        // test.
        const auto english = Slots(texts.at("en").get<std::string>());
        withSlots += english.empty() ? 0 : 1;
        // Goes over whatever languages the term has, so a new language is checked without a change
        // here. English is compared with itself, which does no harm.
        for (const auto& [code, text] : texts.items()) EXPECT_EQ(Slots(text.get<std::string>()), english) << code;
    }
    EXPECT_GT(withSlots, 20);  // the check sees the slots at all
}

// The accessors are generated code kept beside the table, so a change to the table without a new
// run of the generator fails here. It uses no fixture because it needs neither a world nor the
// loaded terms.
TEST(ScriptLocalizationHeaderTest, MatchesWhatTheGeneratorMakesFromTheTable) {
    // Runs the script from the source tree in its checking mode and relies on its exit status. A
    // python3 that cannot be found also gives a non-zero status, so the test needs it on the path.
    const std::string command = std::string("python3 ") + RB_SOURCE_DIR + "/tools/gen_script_localization.py --check";
    EXPECT_EQ(std::system(command.c_str()), 0) << "run tools/gen_script_localization.py and commit its output";
}

}  // namespace
