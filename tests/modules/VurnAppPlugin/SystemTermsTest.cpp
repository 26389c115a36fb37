// The native alerts' texts from the shipped term table: the alert language, else English, else
// nothing (the caller's own English), and the game's name when the table cannot be read.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "modules/VurnAppPlugin/SystemTerms.h"
#include "platform/engine/Files.h"
#include "platform/engine/World.h"
#include "tests/support/TempDir.h"

namespace {

using Varnel::SystemTerms;

struct Text {
    const char* name;
    const char* term;
    const char* language;
    std::optional<std::string> expected;
};
void PrintTo(const Text& c, std::ostream* os) { *os << c.name; }

struct SystemTermsTest : ::testing::TestWithParam<Text> {
    engine::World world;
    void SetUp() override { engine::Files::SetPackagePath(std::string(RB_SOURCE_DIR) + "/content"); }
};

TEST_P(SystemTermsTest, ReadsTheAlertLanguageElseEnglish) {
    EXPECT_EQ(SystemTerms::Translation(GetParam().term, GetParam().language), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Terms, SystemTermsTest,
    ::testing::Values(Text{"Spanish", "System/SYS_NOTNOW_01", "es", "Ahora no"},
                      Text{"English", "System/SYS_NOTNOW_01", "en", "Not Now"},
                      Text{"OtherLanguageReadsEnglish", "System/SYS_CANCEL_01", "fr", "Cancel"},
                      Text{"PlaceholderKept", "System/SYS_WALL_SAVE_ERR_01", "es",
                           "No se ha podido guardar el fondo de pantalla en tu carrete. Comprueba en los ajustes que "
                           "[GameName] tiene permiso para guardar en tus fotos y que tienes suficiente espacio libre."},
                      Text{"UnknownTerm", "System/SYS_NO_SUCH_01", "en", std::nullopt}));

TEST(SystemTermsTableTest, WithoutATableTheNameStaysReadableAndTermsAreMissing) {
    engine::World world;
    testing_support::TempDir empty;
    engine::Files::SetPackagePath(empty.path());
    EXPECT_EQ(SystemTerms::AppName("en"), "Running Back");
    EXPECT_EQ(SystemTerms::Translation("System/SYS_OK_01", "en"), std::nullopt);
}

}  // namespace
