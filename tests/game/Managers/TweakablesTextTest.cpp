// The grammar of the "tweakables" keys: which texts each typed reader takes, in which ranges, and
// that every text it refuses leaves the field as it was with one log line naming the key.
#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <string>

#include <pugixml.hpp>

#include "framework/RemoteData/cRemoteData.h"
#include "game/Managers/TweakablesText.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "tests/support/LogCapture.h"

namespace {

using N = TweakablesText::eNumber;

// Each value stands for a reader together with fixed arguments: PERCENT is the whole-number reader
// limited to 0 to 100, and PAIRS is the list reader with groups of two.
enum class eReader { INT, PERCENT, DECIMAL, TRUTH, LIST, PAIRS, ROWS };

// What the reader made of the text, written out; "refused" when it kept the field.
std::string Read(const TweakablesText& text, eReader reader) {
    constexpr const char* kKey = "key";
    std::ostringstream out;
    auto join = [&out](const auto& values, char separator) {
        for (std::size_t i = 0; i < values.size(); ++i) out << (i ? std::string(1, separator) : "") << values[i];
    };
    switch (reader) {
        case eReader::INT:
        case eReader::PERCENT: {
            // The start value lets a refusal that still wrote to the field be told from a proper
            // one. A case that expects -99 itself would weaken that check.
            std::int32_t field = -99;
            // The lowest 32-bit number is passed as the lower bound to let negative values in, and
            // the upper bound is left to its default.
            const bool read = reader == eReader::INT ? text.Int(kKey, field, std::numeric_limits<std::int32_t>::min())
                                                     : text.Int(kKey, field, 0, 100);
            if (!read) return field == -99 ? "refused" : "changed while refused";
            out << field;
            break;
        }
        case eReader::DECIMAL: {
            float field = -99;
            // The lower bound of 0 is the reason why "-0.5" is refused although it is a
            // well-formed decimal.
            if (!text.Float(kKey, field, 0)) return field == -99 ? "refused" : "changed while refused";
            out << field;
            break;
        }
        case eReader::TRUTH: {
            // A bool has no spare value to start from, so only a refusal that turns the field to
            // true would be noticed.
            bool field = false;
            if (!text.Bool(kKey, field)) return field ? "changed while refused" : "refused";
            out << std::boolalpha << field;
            break;
        }
        case eReader::LIST:
        case eReader::PAIRS: {
            // The second argument is the group size: with 2, the three values of "1,100,3" are
            // refused, while a size of 1 takes a list of any length.
            const auto values = text.Ints(kKey, reader == eReader::PAIRS ? 2 : 1);
            if (!values) return "refused";
            join(*values, ',');
            break;
        }
        case eReader::ROWS: {
            // The columns are whole, decimal, whole. A whole number is accepted in the decimal
            // column, so "0,11,2" passes, but "0.5" in the first column is not.
            const auto rows = text.Rows(kKey, {N::WHOLE, N::DECIMAL, N::WHOLE});
            if (!rows) return "refused";
            for (std::size_t r = 0; r < rows->size(); ++r) {
                if (r) out << '|';
                join((*rows)[r], ',');
            }
            break;
        }
    }
    return out.str();
}

struct Case {
    eReader reader;
    const char* text;
    const char* expected;
};

TEST(TweakablesTextTest, EachReaderTakesItsFormsAndRefusesTheRestWithOneLine) {
    // Some cases sit right at an edge. "2147483648" is one above the largest 32-bit number, and
    // "1e40" is a valid decimal but beyond single precision. "+-0" is refused for its two signs
    // although its value would be zero. Six values without a "|" are one row that is too long and
    // not two rows.
    const Case cases[] = {
        // Whole numbers: an optional sign, blanks around, 32 bits.
        {eReader::INT, "42", "42"},
        {eReader::INT, " +12 ", "12"},
        {eReader::INT, "\n-7\t", "-7"},
        {eReader::INT, "-2147483648", "-2147483648"},
        {eReader::INT, "+-5", "refused"},
        {eReader::INT, "-+5", "refused"},
        {eReader::INT, "+-0", "refused"},
        {eReader::INT, "4.5", "refused"},
        {eReader::INT, "1,000", "refused"},
        {eReader::INT, "2147483648", "refused"},
        {eReader::INT, "three", "refused"},
        {eReader::INT, "0x10", "refused"},
        // Ranges are inclusive.
        {eReader::PERCENT, "0", "0"},
        {eReader::PERCENT, "100", "100"},
        {eReader::PERCENT, "101", "refused"},
        {eReader::PERCENT, "-1", "refused"},
        {eReader::PERCENT, "-0", "0"},
        // Decimals: a point, an optional exponent, finite single precision.
        {eReader::DECIMAL, "4.5", "4.5"},
        {eReader::DECIMAL, " .5 ", "0.5"},
        {eReader::DECIMAL, "+1e3", "1000"},
        {eReader::DECIMAL, "7", "7"},
        {eReader::DECIMAL, "0", "0"},
        {eReader::DECIMAL, "-0.5", "refused"},
        {eReader::DECIMAL, "+-0.0", "refused"},
        {eReader::DECIMAL, "4,5", "refused"},
        {eReader::DECIMAL, "2.0s", "refused"},
        {eReader::DECIMAL, "1e40", "refused"},
        {eReader::DECIMAL, "nan", "refused"},
        {eReader::DECIMAL, "inf", "refused"},
        // Truth values in any letter case.
        {eReader::TRUTH, "TRUE", "true"},
        {eReader::TRUTH, " false ", "false"},
        {eReader::TRUTH, "yes", "refused"},
        {eReader::TRUTH, "1", "refused"},
        // Lists of whole numbers, parts trimmed; pairs need an even count.
        {eReader::LIST, "5", "5"},
        {eReader::LIST, "1, 2 ,-3", "1,2,-3"},
        {eReader::LIST, "1,,2", "refused"},
        {eReader::LIST, "1,2,", "refused"},
        {eReader::LIST, "1;2", "refused"},
        {eReader::LIST, "1,2.5", "refused"},
        {eReader::PAIRS, "1,100,3,200", "1,100,3,200"},
        {eReader::PAIRS, "1,100,3", "refused"},
        // Rows of exactly as many values as columns, each of its column's kind.
        {eReader::ROWS, "0,11,2", "0,11,2"},
        {eReader::ROWS, "0, 1.5 ,2 | 1,30.25,5000", "0,1.5,2|1,30.25,5000"},
        {eReader::ROWS, "0,1.5", "refused"},
        {eReader::ROWS, "0,1.5,2,3", "refused"},
        {eReader::ROWS, "0.5,1.5,2", "refused"},
        {eReader::ROWS, "0,fast,2", "refused"},
        {eReader::ROWS, "0,1.5,2|", "refused"},
        {eReader::ROWS, "0,1.5,2,1,2.5,3", "refused"},
    };
    for (const Case& c : cases) {
        pugi::xml_document document;
        ASSERT_TRUE(document.load_string("<tweakables><other>1</other><key/></tweakables>"));
        // The text is set on the parsed document instead of being put into the XML source, so line
        // breaks and blanks reach the reader just as the case spells them. The neighbouring
        // element checks that the key is found by name.
        document.child("tweakables").child("key").text().set(c.text);
        // A new capture for each case makes the line count start from zero.
        testing_support::LogCapture log;
        EXPECT_EQ(Read(TweakablesText(&document), c.reader), c.expected) << '"' << c.text << '"';
        // The expected text also decides the log: a refusal must leave exactly one line, and an
        // accepted value none.
        const std::size_t lines = std::string(c.expected) == "refused" ? 1 : 0;
        // This has to be an ASSERT, because the check below reads the first line and must not run
        // when there is none.
        ASSERT_EQ(log.lines().size(), lines) << '"' << c.text << '"';
        if (lines) {
            // Searching backwards from position 0 can match only at the start, so this tests the
            // prefix. The reason inside the brackets is left open.
            EXPECT_EQ(log.lines()[0].message.rfind("[Tweakables] \"key\" is malformed (", 0), 0u)
                << log.lines()[0].message;
        }
    }
}

TEST(TweakablesTextTest, AMissingOrBlankKeyIsNoValueUnlessEveryKeyMustCarryOne) {
    pugi::xml_document document;
    // The parser drops text made only of white space by default, so the blank element and the
    // empty one look alike to the readers.
    ASSERT_TRUE(document.load_string("<tweakables><blank> \n </blank><empty/></tweakables>"));
    // Where every key must carry a value, the blank key and the empty one are each refused once.
    for (const bool mustCarry : {false, true}) {
        // The second argument decides whether a key that is present without a value counts as not
        // given, which is silent, or as malformed, which is logged.
        const TweakablesText text(&document,
                                  mustCarry ? TweakablesText::eBlank::MALFORMED : TweakablesText::eBlank::NOT_GIVEN);
        testing_support::LogCapture log;
        std::int32_t field = 7;
        // A key that is absent altogether is never logged, not even where every key must carry a
        // value.
        EXPECT_FALSE(text.Int("missing", field, 0));
        EXPECT_FALSE(text.Int("blank", field, 0));
        EXPECT_FALSE(text.Ints("empty"));
        EXPECT_FALSE(text.Text("missing"));
        EXPECT_EQ(field, 7);
        EXPECT_EQ(log.Count("\"missing\""), 0);
        EXPECT_EQ(log.Count("\"blank\" is malformed"), mustCarry ? 1 : 0);
        EXPECT_EQ(log.Count("\"empty\" is malformed"), mustCarry ? 1 : 0);
        // The total catches lines that the counts by key would miss.
        EXPECT_EQ(log.lines().size(), mustCarry ? 2u : 0u);
    }
}

TEST(TweakablesTextTest, OnlyATweakablesRootIsRead) {
    engine::World world;
    auto& holder = engine::GameObject::Create("RemoteData");
    auto& xml = holder.AddComponent<Kelvane::RemoteData::cRemoteData>();
    xml.SetData("<tweakables><gemSpawnChance> 70 </gemSpawnChance></tweakables>");
    EXPECT_TRUE(TweakablesText(xml));
    // The blanks around 70 are trimmed from plain text too, not only from numbers.
    EXPECT_EQ(TweakablesText(xml).Text("gemSpawnChance"), "70");

    // The same component gets a new document with the same key and value, so the root's name is
    // all that makes the difference.
    xml.SetData("<other><gemSpawnChance>70</gemSpawnChance></other>");
    EXPECT_FALSE(TweakablesText(xml));
    std::int32_t field = 55;
    // 70 lies within 0 to 100, so the value itself is no reason to refuse it, and the field still
    // keeps 55.
    EXPECT_FALSE(TweakablesText(xml).Int("gemSpawnChance", field, 0, 100));
    EXPECT_EQ(field, 55);

    // A null document counts as one with nothing to read.
    EXPECT_FALSE(TweakablesText(nullptr)) << "no document";
}

}  // namespace
