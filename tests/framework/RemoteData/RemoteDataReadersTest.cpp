// How a data source reads what it holds: the XML getters and their number forms, the JSON reader,
// and the length-prefixed form of the cached copy.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "framework/RemoteData/InvariantParse.h"
#include "framework/RemoteData/LengthPrefixedString.h"
#include "framework/RemoteData/cRemoteData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace {

using Kelvane::RemoteData::cRemoteData;
using Kelvane::RemoteData::InvariantParse;
using Kelvane::RemoteData::LengthPrefixedString;

struct IntCase {
    const char* text;
    // Empty where the text must be refused. Comparing optionals checks refusal and value in one
    // expectation.
    std::optional<int> value;
};

// White space around the number is skipped, but none may stand between sign and digits. The rows
// 2147483647 and 2147483648 sit on both sides of the 32-bit limit: the first is read and the
// second is refused, not wrapped or clamped.
TEST(InvariantParseTest, IntegersAreOptionallySignedDecimalsThatFit32Bits) {
    const IntCase cases[] = {{"42", 42},
                             {" 42 ", 42},
                             {"\t-7\n", -7},
                             {"+3", 3},
                             {"-2147483648", INT32_MIN},
                             {"2147483647", INT32_MAX},
                             {"2147483648", {}},
                             {"4.5", {}},
                             {"1,000", {}},
                             {"", {}},
                             {" ", {}},
                             {"+", {}},
                             {"- 1", {}},
                             {"0x10", {}},
                             {"12a", {}}};
    for (const auto& c : cases) EXPECT_EQ(InvariantParse::Int32(c.text), c.value) << '"' << c.text << '"';
}

struct FloatCase {
    const char* text;
    std::optional<float> value;
};

// Digits may be missing on one side of the point but not on both. A comma is refused whether it is
// meant as decimal sign or as group separator, and so is 1e39, which exceeds the largest float of
// about 3.4e38.
TEST(InvariantParseTest, FloatsUseAPointAndMayHaveAnExponent) {
    const FloatCase cases[] = {
        {"4.5", 4.5f}, {" -1e3 ", -1000.f}, {".5", 0.5f}, {"5.", 5.f},  {"+2.25E-1", 0.225f}, {"7", 7.f},
        {"4,5", {}},   {"1,000.5", {}},     {"1e39", {}}, {"NaN", {}},  {"Infinity", {}},     {"", {}},
        {".", {}},     {"1e", {}},          {"e3", {}},   {"1.2.3", {}}};
    for (const auto& c : cases) {
        const auto parsed = InvariantParse::Single(c.text);
        // Ends the test on a mismatch, so the dereference of the expected value below is reached
        // only when both sides hold one.
        ASSERT_EQ(parsed.has_value(), c.value.has_value()) << '"' << c.text << '"';
        if (parsed) {
            EXPECT_FLOAT_EQ(*parsed, *c.value) << '"' << c.text << '"';
        }
    }
}

// Only the two words count: "1" and "yes" are refused rather than read as true, and a longer word
// that merely starts with "true" is refused too.
TEST(InvariantParseTest, TruthValuesAreTrueOrFalseInAnyCase) {
    const std::pair<const char*, std::optional<bool>> cases[] = {{"true", true},   {"TRUE", true}, {" False ", false},
                                                                 {"fAlSe", false}, {"1", {}},      {"yes", {}},
                                                                 {"", {}},         {"truey", {}}};
    for (const auto& [text, value] : cases) EXPECT_EQ(InvariantParse::Boolean(text), value) << '"' << text << '"';
}

struct PrefixCase {
    std::size_t length;
    // The bytes expected before the text. The case for length 0 builds its string with an explicit
    // count, as a literal holding just a zero byte would give an empty string.
    std::string prefix;
};

// Each byte carries seven bits, and its top bit says that another follows. For 300, which is 2 *
// 128 + 44, the low group 44 is 0x2C and becomes 0xAC with the top bit set, followed by 0x02. The
// lengths 127 and 128, and 16383 and 16384, lie where the prefix grows by a byte.
TEST(LengthPrefixedStringTest, TheByteCountIsWrittenInSevenBitGroupsLowFirst) {
    const PrefixCase cases[] = {{0, std::string(1, '\0')},
                                {1, "\x01"},
                                {127, "\x7F"},
                                {128, "\x80\x01"},
                                {300, "\xAC\x02"},
                                {16383, "\xFF\x7F"},
                                {16384, std::string("\x80\x80\x01", 3)},
                                {2097152, std::string("\x80\x80\x80\x01", 4)}};
    for (const auto& c : cases) {
        const std::string text(c.length, 'x');
        const std::string encoded = LengthPrefixedString::Encode(text);
        EXPECT_EQ(encoded.substr(0, c.prefix.size()), c.prefix) << c.length;
        EXPECT_EQ(encoded.size(), c.prefix.size() + c.length);
        EXPECT_EQ(LengthPrefixedString::Decode(encoded), text) << c.length;
    }
    // The count is in bytes, not characters: the accented letter takes two, so the prefix says 5.
    // Decoding stops there and ignores what follows.
    EXPECT_EQ(LengthPrefixedString::Decode(LengthPrefixedString::Encode("caf\xC3\xA9") + "trailing"), "caf\xC3\xA9");
}

TEST(LengthPrefixedStringTest, AMalformedOrShortPrefixIsRefused) {
    // The literal for the third case is split because "a", "b" and "c" are hex digits and would
    // otherwise be read as part of the escape. The last case decodes to 2^32 - 1, which fits in
    // five groups but not in a signed 32-bit count.
    const std::string cases[] = {"",      // no count at all
                                 "\x80",  // the count goes on past the end
                                 "\x05"
                                 "abc",                                       // fewer bytes than counted
                                 std::string("\x80\x80\x80\x80\x80\x01", 6),  // more than five groups
                                 std::string("\xFF\xFF\xFF\xFF\x0F", 5)};     // above 2^31 - 1
    // The sizes 0, 1, 4, 6 and 5 differ, so printing the size is enough to identify the failing
    // case without writing raw bytes.
    for (const auto& bytes : cases)
        EXPECT_THROW(LengthPrefixedString::Decode(bytes), std::runtime_error) << bytes.size();
}

struct XmlGettersTest : ::testing::Test {
    // Has to exist before Source creates objects, and as a member it outlives the references that
    // the tests hold.
    engine::World world;
    // Sets the type before Init and SetData, since it decides whether a text is parsed as XML.
    // Saving is turned off so that no cache file is written. An empty text skips SetData and
    // leaves a source that holds nothing.
    cRemoteData& Source(cRemoteData::eFileType type, const std::string& text) {
        auto& source = engine::GameObject::Create("Data").AddComponent<cRemoteData>();
        source.m_FileType = type;
        source.m_SaveDownloadedFile = false;
        source.Init();
        if (!text.empty()) source.SetData(text);
        return source;
    }
};

// A missing node, a value of the wrong form and a malformed expression all lead to the caller's
// default instead of an exception. So 4.5 read as an integer gives -1, and "1" read as a truth
// value gives the default false.
TEST_F(XmlGettersTest, ReadTheSelectedNodesTextAndParseItOrGiveTheDefault) {
    auto& data = Source(cRemoteData::eFileType::XML, R"(<tweakables version=" 3 ">
        <initialGems> 42 </initialGems><onFireDuration>4.5</onFireDuration><comma>4,5</comma>
        <showVNButton>TRUE</showVNButton><one>1</one><nested><a>x</a>y<b>z</b></nested>
        <set id="7" weight="2.5"/></tweakables>)");
    EXPECT_EQ(data.GetIntFromXml("tweakables/initialGems", {}, -1), 42);
    EXPECT_EQ(data.GetIntFromXml("tweakables/onFireDuration", {}, -1), -1);
    EXPECT_EQ(data.GetIntFromXml("tweakables/missing", {}, -1), -1);
    EXPECT_FLOAT_EQ(data.GetFloatFromXml("tweakables/onFireDuration", {}, -1), 4.5f);
    EXPECT_FLOAT_EQ(data.GetFloatFromXml("tweakables/comma", {}, -1), -1);
    EXPECT_TRUE(data.GetBoolFromXml("tweakables/showVNButton", {}, false));
    EXPECT_FALSE(data.GetBoolFromXml("tweakables/one", {}, false));
    // An element's text is that of all its descendants joined in document order, here x, y and z.
    EXPECT_EQ(data.GetStringFromXml("tweakables/nested", {}, ""), "xyz");
    EXPECT_EQ(data.GetStringFromXml("tweakables/set/@id", {}, ""), "7");
    EXPECT_EQ(data.GetStringFromXml("tweakables/[", {}, "bad expression"), "bad expression");
    EXPECT_FALSE(data.GetNodeFromXML("tweakables/["));

    const pugi::xml_node root = data.GetNodeFromXML("tweakables");
    ASSERT_TRUE(root);
    // With a node given, the path is relative to it, so the name of the root element is left out.
    EXPECT_EQ(data.GetIntFromXml("initialGems", root, -1), 42);
    EXPECT_EQ(data.GetIntFromXmlAttribute("version", root, -1), 3);
    const pugi::xml_node set = data.GetNodeFromXML("set", root);
    EXPECT_EQ(data.GetIntFromXmlAttribute("id", set, -1), 7);
    EXPECT_FLOAT_EQ(data.GetFloatFromXmlAttribute("weight", set, -1), 2.5f);
    EXPECT_EQ(data.GetStringFromXmlAttribute("missing", set, "none"), "none");
    // An empty node stands for the document itself, which carries no attributes, so the default
    // comes back.
    EXPECT_EQ(data.GetStringFromXmlAttribute("id", {}, "the document has no attributes"),
              "the document has no attributes");
}

// A text() path selects single text nodes, while an element path joins everything below it. Inside
// the element "a" the direct text nodes are 3 and 5, and the 4 belongs to its child, so text()
// gives "3" and the element gives "345". CDATA counts as text.
TEST_F(XmlGettersTest, AnExpressionSelectingATextNodeOrAnAttributeReadsItsValue) {
    cRemoteData& data =
        Source(cRemoteData::eFileType::XML, "<t><a b=\"12\">3<i>4</i>5</a><c><![CDATA[6]]></c><d e=\"x\"/></t>");
    struct Case {
        const char* path;
        const char* text;
    };
    const Case cases[] = {
        {"t/a/text()", "3"}, {"t/a/text()[2]", "5"}, {"t/a/@b", "12"},
        {"t/c/text()", "6"}, {"t/d/@e", "x"},        {"t/a", "345"},
    };
    for (const Case& c : cases) EXPECT_EQ(data.GetStringFromXml(c.path, {}, "default"), c.text) << c.path;
    EXPECT_EQ(data.GetIntFromXml("t/a/text()", {}, -1), 3);
    EXPECT_EQ(data.GetIntFromXml("t/a/@b", {}, -1), 12);
    EXPECT_FLOAT_EQ(data.GetFloatFromXml("t/c/text()", {}, -1), 6.f);
    const pugi::xml_node a = data.GetNodeFromXML("t/a");
    EXPECT_EQ(data.GetStringFromXml("text()", a, ""), "3");
    EXPECT_EQ(data.GetStringFromXml("d/@missing", data.GetNodeFromXML("t"), "none"), "none");
}

// With 200000 levels, collecting the text by recursion could use up the stack. The element after
// the deep one shows that the rest of the document is still reachable.
TEST_F(XmlGettersTest, ReadTheTextOfANodeNestedDeeperThanTheStackWouldAllow) {
    constexpr int depth = 200000;
    std::string deep;
    for (int i = 0; i < depth; ++i) deep += "<a>";
    deep += "x";
    for (int i = 0; i < depth; ++i) deep += "</a>";
    auto& data =
        Source(cRemoteData::eFileType::XML, "<tweakables><deep>" + deep + "</deep><after>7</after></tweakables>");
    EXPECT_EQ(data.GetStringFromXml("tweakables/deep", {}, ""), "x");
    EXPECT_EQ(data.GetIntFromXml("tweakables/after", {}, -1), 7);
}

TEST_F(XmlGettersTest, GiveTheDefaultForOtherSetsAndEmptyDocuments) {
    // The text is well-formed XML on purpose: the set's type, not its content, makes the XML
    // getters give their defaults.
    auto& json = Source(cRemoteData::eFileType::JSON, "<tweakables><a>1</a></tweakables>");
    EXPECT_EQ(json.GetIntFromXml("tweakables/a", {}, -1), -1);
    EXPECT_FALSE(json.GetNodeFromXML("tweakables"));
    auto& empty = Source(cRemoteData::eFileType::XML, "");
    EXPECT_EQ(empty.GetStringFromXml("tweakables/a", {}, "d"), "d");
}

TEST_F(XmlGettersTest, AnXmlTextThatDoesNotParseLeavesTheDocumentAsItWas) {
    auto& data = Source(cRemoteData::eFileType::XML, "<tweakables><a>1</a></tweakables>");
    // The new text must be parsed completely before it replaces the document. Parsing into the
    // document in use would lose the value 1, which is still expected afterwards.
    EXPECT_THROW(data.SetData("<tweakables><a>2</a>"), std::runtime_error);
    EXPECT_EQ(data.GetIntFromXml("tweakables/a", {}, -1), 1);
}

TEST_F(XmlGettersTest, JsonSetsGiveTheirTextAndObjectsOnly) {
    auto& data = Source(cRemoteData::eFileType::JSON, R"({"b":1,"a":2})");
    ASSERT_TRUE(data.ParseJsonString());
    EXPECT_EQ(data.ParseJsonString()->begin().key(), "b");  // document order
    // Valid JSON, but an array at the top gives no result, because only objects are accepted.
    data.SetData("[1,2]");
    EXPECT_FALSE(data.ParseJsonString());
    data.SetData("not json");
    EXPECT_FALSE(data.ParseJsonString());
    // Unlike XML, a JSON text is stored without being checked; it fails on parsing, and the raw
    // text stays readable.
    EXPECT_EQ(data.GetJsonString(), "not json");
}

TEST_F(XmlGettersTest, JsonSetsRefuseDocumentsNestedBeyondTheLimit) {
    // An object holding `levels` levels of objects and arrays in all.
    const auto nested = [](int levels) {
        // The outer object is one level and the arrays supply the other levels - 1, so nested(3)
        // holds two arrays inside the object.
        return "{\"crcs\":" + std::string(levels - 1, '[') + std::string(levels - 1, ']') + "}";
    };
    auto& data = Source(cRemoteData::eFileType::JSON, nested(cRemoteData::kMaxJsonDepth));
    EXPECT_TRUE(data.ParseJsonString());
    // One level past the limit checks the exact edge, and 200000 checks that measuring the depth
    // does not itself run out of stack.
    for (const int levels : {cRemoteData::kMaxJsonDepth + 1, 200000}) {
        data.SetData(nested(levels));
        EXPECT_FALSE(data.ParseJsonString()) << levels;
    }
}

// The 32 bits are read as a signed number. The CRC-32 of "123456789" is 0xCBF43926, or 3421780262,
// and subtracting 2^32 gives -873187034. Empty text gives "0", which differs from the empty
// preference stored when no content is held.
TEST(RemoteDataChecksumTest, IsTheSignedDecimalTextOfTheCrc32) {
    EXPECT_EQ(cRemoteData::CrcText("123456789"), "-873187034");
    EXPECT_EQ(cRemoteData::CrcText(""), "0");
    EXPECT_EQ(cRemoteData::CrcText("a"), "-390611389");
}

}  // namespace
