// The term table's reader: what a well-formed table answers, and that every kind of malformed
// document is refused whole with a reason.
#include <gtest/gtest.h>

#include <string>

#include "platform/localization/TermTable.h"

namespace {

using platform::TermTable;

constexpr const char* kTable = R"({
  "languages": [
    {"code": "en", "name": "English", "enabled": true, "rightToLeft": false},
    {"code": "ar", "name": "Arabic", "enabled": false, "rightToLeft": true}
  ],
  "terms": {"UI/General/On": {"en": "On", "ar": "\u062a\u0634\u063a\u064a\u0644"}, "Only/English": {"en": "E"}}
})";

TEST(TermTableTest, AWellFormedTableAnswersLanguagesAndTexts) {
    std::string error;
    const auto table = TermTable::Parse(kTable, error);
    // Stops the test here on failure, since the lines below dereference the table.
    ASSERT_TRUE(table) << error;
    ASSERT_EQ(table->Languages().size(), 2u);
    const auto* arabic = table->FindLanguage("ar");
    ASSERT_NE(arabic, nullptr);
    EXPECT_EQ(arabic->name, "Arabic");
    EXPECT_FALSE(arabic->enabled);
    EXPECT_TRUE(arabic->rightToLeft);
    EXPECT_EQ(table->FindLanguage("fr"), nullptr);
    ASSERT_NE(table->Find("UI/General/On", "ar"), nullptr);
    EXPECT_EQ(*table->Find("UI/General/On", "ar"), "\xD8\xAA\xD8\xB4\xD8\xBA\xD9\x8A\xD9\x84");
    // A known term without a text in that language answers null, just as an unknown term does; the
    // English text is not put in its place.
    EXPECT_EQ(table->Find("Only/English", "ar"), nullptr);
    EXPECT_EQ(table->Find("No/Such/Term", "en"), nullptr);
}

// One refused document. The text is a std::string because some cases are joined at run time from
// kEn, and it may hold bytes that are not valid UTF-8.
struct Malformed {
    const char* name;
    std::string json;
    const char* reason;  // a part of the error text
};
// googletest finds this by argument lookup and shows the case name in its messages instead of a
// dump of the struct.
void PrintTo(const Malformed& c, std::ostream* os) { *os << c.name; }

struct TermTableMalformedTest : ::testing::TestWithParam<Malformed> {};

TEST_P(TermTableMalformedTest, IsRefusedWithItsReason) {
    std::string error;
    // An empty result alone is not enough: the reason must also match, so a document refused for
    // some other fault fails the test.
    EXPECT_FALSE(TermTable::Parse(GetParam().json, error));
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

// A valid language entry. Listed twice it makes the repeated code; listed once it lets the
// language checks pass, so that the fault lies in the term.
constexpr const char* kEn = R"({"code": "en", "name": "English", "enabled": true, "rightToLeft": false})";

// Languages are counted from 0 in the reasons. In BadUtf8 the byte C3 opens a two-byte sequence,
// but 28 cannot continue it, and this is reported as a document that is not JSON.
INSTANTIATE_TEST_SUITE_P(
    Documents, TermTableMalformedTest,
    ::testing::Values(
        Malformed{"NotJson", R"({"languages": [)", "not a JSON document"},
        Malformed{"BadUtf8", "{\"languages\": [], \"terms\": {\"A\": {\"en\": \"\xC3\x28\"}}}", "not a JSON document"},
        Malformed{"RootArray", "[]", "expected an object"},
        Malformed{"NoTerms", R"({"languages": []})", "expected an object"},
        Malformed{"LanguageNotObject", R"({"languages": ["en"], "terms": {}})", "language 0 is not an object"},
        Malformed{"MissingCode",
                  R"({"languages": [{"name": "English", "enabled": true, "rightToLeft": false}], "terms": {}})",
                  "language 0: \"code\" must be a string"},
        Malformed{
            "EnabledAsText",
            R"({"languages": [{"code": "en", "name": "English", "enabled": "yes", "rightToLeft": false}], "terms": {}})",
            "\"enabled\" must be true or false"},
        Malformed{"MissingRightToLeft",
                  R"({"languages": [{"code": "en", "name": "English", "enabled": true}], "terms": {}})",
                  "\"rightToLeft\" must be true or false"},
        Malformed{"EmptyCode",
                  R"({"languages": [{"code": "", "name": "", "enabled": true, "rightToLeft": false}], "terms": {}})",
                  "empty or repeated"},
        Malformed{"RepeatedCode", (std::string(R"({"languages": [)") + kEn + "," + kEn + R"(], "terms": {}})"),
                  "empty or repeated"},
        Malformed{"TermNotObject", (std::string(R"({"languages": [)") + kEn + R"(], "terms": {"A": "text"}})"),
                  "term \"A\": expected an object"},
        Malformed{"UndeclaredLanguage",
                  (std::string(R"({"languages": [)") + kEn + R"(], "terms": {"A": {"fr": "x"}}})"),
                  "the language \"fr\" is not declared"},
        Malformed{"TextNotString", (std::string(R"({"languages": [)") + kEn + R"(], "terms": {"A": {"en": 3}}})"),
                  "the text in \"en\" is not a string"}));

}  // namespace
