/*
 * Writes one sample graph, reads the bytes back and checks what comes through: the stream itself,
 * primitive bits, shared nodes, array contents and class bindings. The tests read through
 * ReadBack, whose binder accepts each class it is asked for and logs the request, so no read stops
 * at type lookup and the log can be examined afterwards.
 */
#include <gtest/gtest.h>

#include "platform/serialization/DictionaryForm.h"
#include "platform/serialization/ListForm.h"
#include "platform/serialization/MemberAccess.h"
#include "platform/serialization/NrbfReader.h"
#include "platform/serialization/NrbfWriter.h"
#include "tests/platform/serialization/SerializationTestSupport.h"

namespace serialization {
namespace {

using testing::AnyBinder;

class NrbfRoundTrip : public ::testing::Test {
protected:
    Graph ReadBack(const std::vector<std::uint8_t>& bytes) { return NrbfReader::Read(bytes, ReadOptions(binder)); }

    AnyBinder binder;
};

TEST_F(NrbfRoundTrip, EveryRecordKindReadsBackToTheSameStream) {
    const Graph original = testing::RichGraph();
    const auto bytes = NrbfWriter::Write(original, *original.Root());
    const Graph read = ReadBack(bytes);
    ASSERT_NE(read.Root(), nullptr);
    // Comparing the second stream with the first covers ids, record order and null runs at once; a
    // shared string read as two copies, for example, would add a record.
    EXPECT_EQ(testing::Hex(NrbfWriter::Write(read, *read.Root())), testing::Hex(bytes));
}

TEST_F(NrbfRoundTrip, PrimitivesKeepTheirTypesAndBits) {
    const Graph original = testing::RichGraph();
    const Graph read = ReadBack(NrbfWriter::Write(original, *original.Root()));
    const Node& root = *read.Root();
    for (std::size_t i = 0; i < original.Root()->values.size(); ++i) {
        const Value& want = original.Root()->values[i];
        if (!want.IsPrimitive()) continue;
        SCOPED_TRACE(root.info->memberNames[i]);
        EXPECT_EQ(root.values[i].Primitive(), want.Primitive());
        // Raw bits make the floating-point members compare exactly; the tag check above tells
        // apart types that share a bit pattern.
        EXPECT_EQ(root.values[i].RawBits(), want.RawBits());
    }
}

TEST_F(NrbfRoundTrip, SharedObjectsStayShared) {
    const Graph original = testing::RichGraph();
    const Graph read = ReadBack(NrbfWriter::Write(original, *original.Root()));
    const Node& root = *read.Root();
    const Node* text = MemberAccess::Object(root, "text");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "h\xC3\xA9llo");
    EXPECT_EQ(MemberAccess::Object(root, "again"), text);
    // Nodes are compared by address, so element 2 must be the very string behind text and again;
    // an equal copy would fail.
    EXPECT_EQ(MemberAccess::Object(root, "names")->values[2].GetNode(), text);

    const Node* a = MemberAccess::Object(root, "link");
    const Node* b = MemberAccess::Object(*a, "next");
    // The links form a cycle, so next followed twice has to end at the same node.
    EXPECT_EQ(MemberAccess::Object(*b, "next"), a);
    EXPECT_TRUE(b->values[0].IsNull());
}

TEST_F(NrbfRoundTrip, ArraysKeepLengthsNullsAndValues) {
    const Graph original = testing::RichGraph();
    const Graph read = ReadBack(NrbfWriter::Write(original, *original.Root()));
    const Node& root = *read.Root();
    EXPECT_EQ(MemberAccess::Object(root, "flags")->Elements<bool>(PrimitiveType::Boolean),
              (std::vector<bool>{true, false, true}));
    const Node& names = *MemberAccess::Object(root, "names");
    ASSERT_EQ(names.values.size(), 306u);
    // Only elements 0, 2 and 5 are set, so the count catches a null run read too short or too
    // long; the last run covers 6 to 305, which is 300 nulls.
    std::size_t nonNull = 0;
    for (const Value& v : names.values) nonNull += v.IsNull() ? 0 : 1;
    EXPECT_EQ(nonNull, 3u);
    EXPECT_EQ(names.values[5].GetNode()->text, std::string(200, 'x'));
    const Node& boxes = *MemberAccess::Object(root, "boxes");
    EXPECT_EQ(boxes.values[0].AsInt32(), 9);
    EXPECT_TRUE(boxes.values[2].IsNull());
    const Node& points = *MemberAccess::Object(root, "points");
    EXPECT_EQ(MemberAccess::Int32(*points.values[1].GetNode(), "y", 0), 10);
    EXPECT_EQ(ListForm::ReadInt32(*MemberAccess::Object(root, "list")), (std::vector<std::int32_t>{5, 6, 7, 8}));
}

TEST_F(NrbfRoundTrip, EachClassIsBoundOnceAndLibrariesComeWithTheirClasses) {
    const Graph original = testing::RichGraph();
    ReadBack(NrbfWriter::Write(original, *original.Root()));
    // Point occurs three times, once as a member and twice in the points array, yet is bound once.
    // An entry is library, bar, type name, so System.Object with its empty library begins with the
    // bar.
    auto count = [&](const std::string& entry) { return std::count(binder.calls.begin(), binder.calls.end(), entry); };
    EXPECT_EQ(count("Lib, Version=1.0.0.0|Point"), 1);
    EXPECT_EQ(count("Lib, Version=1.0.0.0|Outer+Link"), 1);
    EXPECT_EQ(count("|System.Object"), 1);
    EXPECT_EQ(count("Other, Version=2.0.0.0|Dict"), 1);
}

}  // namespace
}  // namespace serialization
