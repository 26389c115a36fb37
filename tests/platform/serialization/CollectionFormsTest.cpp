/*
 * Checks how lists and dictionaries are laid out as class nodes in a graph, and that they can be
 * read back. Most tests build a form, and the round trips then pass it through NrbfWriter and
 * NrbfReader before comparing. The others alter a built node's values by position, which ties them
 * to the member order: items then size for a list, and the pairs in fourth place for a dictionary.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/serialization/DictionaryForm.h"
#include "platform/serialization/ListForm.h"
#include "platform/serialization/NrbfReader.h"
#include "platform/serialization/NrbfWriter.h"
#include "platform/serialization/SystemTypeNames.h"
#include "tests/platform/serialization/SerializationTestSupport.h"

namespace serialization {
namespace {

// The graph's root must be set first, as it is dereferenced here. The result is a separate graph,
// so comparisons on it show what the bytes carried.
Graph RoundTrip(const Graph& g) {
    testing::AnyBinder binder;
    return NrbfReader::Read(NrbfWriter::Write(g, *g.Root()), ReadOptions(binder));
}

TEST(ListFormTest, TypeNamesAreThePlatformSpelling) {
    EXPECT_EQ(ListForm::Int32List().name,
              "System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
              "PublicKeyToken=b77a5c561934e089]]");
    EXPECT_EQ(ListForm::StringList().memberNames, (std::vector<std::string>{"_items", "_size", "_version"}));
    EXPECT_EQ(SystemTypeNames::KeyValuePairOf("A", "B"), "System.Collections.Generic.KeyValuePair`2[[A, " +
                                                             std::string(SystemTypeNames::kCoreLibrary) + "],[B, " +
                                                             std::string(SystemTypeNames::kCoreLibrary) + "]]");
}

TEST(ListFormTest, ListsRoundTrip) {
    Graph g;
    const std::vector<std::int32_t> ints{3, -1, 0};
    // An empty string and a repeated one, both of which must come back in place.
    const std::vector<std::string> strings{"a", "", "a"};
    static const ClassInfo pair{
        "Pair",
        "",
        {"i", "s"},
        {MemberType::SystemClass(ListForm::Int32List().name), MemberType::SystemClass(ListForm::StringList().name)}};
    Node& root = g.AddClass(pair);
    // Values go in the order of the class's member names: "i" first, then "s".
    root.values = {Value::Of(&ListForm::Build(g, std::span<const std::int32_t>(ints))),
                   Value::Of(&ListForm::Build(g, strings))};
    g.SetRoot(&root);
    const Graph read = RoundTrip(g);
    EXPECT_EQ(ListForm::ReadInt32(*read.Root()->values[0].GetNode()), ints);
    EXPECT_EQ(ListForm::ReadStrings(*read.Root()->values[1].GetNode()), strings);
}

TEST(ListFormTest, OnlyTheFirstSizeItemsCountAndSizeMustFit) {
    Graph g;
    const std::vector<std::int32_t> items{1, 2, 3, 4};
    Node& list = ListForm::Build(g, std::span<const std::int32_t>(items));
    // values[1] is _size. The array still holds four items, but only the first two are part of the
    // list.
    list.values[1] = Value::Int32(2);
    EXPECT_EQ(ListForm::ReadInt32(list), (std::vector<std::int32_t>{1, 2}));
    // Sizes outside the array: below zero, and one more than its four items.
    for (std::int32_t bad : {-1, 5}) {
        list.values[1] = Value::Int32(bad);
        EXPECT_THROW(ListForm::ReadInt32(list), SerializationException) << bad;
    }
    list.values[1] = Value::Int32(0);
    // values[0] is _items. A missing array is accepted when the size is 0.
    list.values[0] = Value::Null();
    EXPECT_TRUE(ListForm::ReadInt32(list).empty());
    // The same empty list is refused as strings, because its node is a list of Int32; the type is
    // checked even when there are no items to read.
    EXPECT_THROW(ListForm::ReadStrings(list), SerializationException);
}

class DictionaryFormTest : public ::testing::Test {
protected:
    const DictionaryForm form{"Outer+StrInt", "Lib", DictionaryForm::Kind::String, DictionaryForm::Kind::Int32};

    // Collects into a vector and not a map, so that the order of the entries and any repeated key
    // stay visible to the test.
    std::vector<std::pair<std::string, std::int32_t>> ReadPairs(const Node& dict) {
        std::vector<std::pair<std::string, std::int32_t>> out;
        form.Read<std::string, std::int32_t>(dict, [&](std::string k, std::int32_t v) { out.emplace_back(k, v); });
        return out;
    }
};

TEST_F(DictionaryFormTest, EntriesRoundTripInOrderWithTheStandardMembers) {
    Graph g;
    // The keys are deliberately unsorted: reading back z, a, m shows that the given order is kept,
    // not a sorted one.
    const std::vector<std::pair<std::string, std::int32_t>> entries{{"z", 1}, {"a", -2}, {"m", 3}};
    g.SetRoot(&form.Build(g, entries));
    const Graph read = RoundTrip(g);
    EXPECT_EQ(read.Root()->info->memberNames,
              (std::vector<std::string>{"Version", "Comparer", "HashSize", "KeyValuePairs"}));
    // HashSize holds the number of entries here, three.
    EXPECT_EQ(read.Root()->Member("HashSize")->AsInt32(), 3);
    EXPECT_EQ(read.Root()->Member("Comparer")->GetNode()->info->name,
              SystemTypeNames::EqualityComparerOf(SystemTypeNames::kString));
    EXPECT_EQ(ReadPairs(*read.Root()), entries);
}

TEST_F(DictionaryFormTest, EmptyDictionaryHasNoPairsMember) {
    Graph g;
    const std::map<std::string, std::int32_t> none;
    g.SetRoot(&form.Build(g, none));
    const Graph read = RoundTrip(g);
    // Version, Comparer and HashSize remain; KeyValuePairs is left out altogether, not written as
    // null. A reader must therefore look for that member before using it.
    EXPECT_EQ(read.Root()->info->memberNames.size(), 3u);
    EXPECT_EQ(read.Root()->Member("HashSize")->AsInt32(), 0);
    EXPECT_TRUE(ReadPairs(*read.Root()).empty());
}

TEST_F(DictionaryFormTest, DictionariesShareOneComparer) {
    static const ClassInfo two{"Two", "Lib", {"a", "b"}, {MemberType::Object(), MemberType::Object()}};
    Graph g;
    const std::map<std::string, std::int32_t> one{{"k", 1}};
    Node& root = g.AddClass(two);
    root.values = {Value::Of(&form.Build(g, one)), Value::Of(&form.Build(g, one))};
    // values[1] of each dictionary is its Comparer. Comparing node addresses shows that both
    // dictionaries of one graph point to the same object, not to two equal ones.
    EXPECT_EQ(root.values[0].GetNode()->values[1].GetNode(), root.values[1].GetNode()->values[1].GetNode());
}

TEST_F(DictionaryFormTest, MalformedEntriesAreRefused) {
    Graph g;
    const std::map<std::string, std::int32_t> one{{"k", 1}};
    Node& dict = form.Build(g, one);
    // From the dictionary to KeyValuePairs, then to its first pair, whose values are the key and
    // the value. The reference lets the steps below spoil one part at a time.
    Node& pair = *dict.values[3].GetNode()->values[0].GetNode();
    pair.values[0] = Value::Null();
    EXPECT_THROW(ReadPairs(dict), SerializationException);
    // The key is made good again, so that the next refusal is due to the value alone.
    pair.values[0] = Value::Of(&g.AddString("k"));
    pair.values[1] = Value::Of(&g.AddString("not a number"));
    EXPECT_THROW(ReadPairs(dict), SerializationException);
    // Now the array's slot itself is null, where a pair is required.
    dict.values[3].GetNode()->values[0] = Value::Null();
    EXPECT_THROW(ReadPairs(dict), SerializationException);
    const DictionaryForm other{"Other", "Lib", DictionaryForm::Kind::String, DictionaryForm::Kind::String};
    auto ignore = [](std::string, std::string) {};
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's arguments.
    EXPECT_THROW((other.Read<std::string, std::string>(dict, ignore)), SerializationException);
}

}  // namespace
}  // namespace serialization
