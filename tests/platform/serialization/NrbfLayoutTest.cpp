#include <gtest/gtest.h>

#include <array>

#include "platform/serialization/NrbfWriter.h"
#include "tests/platform/serialization/SerializationTestSupport.h"

namespace serialization {
namespace {

// The byte layout of a small graph, record by record, so that a change of the writer's output
// (which every stored save file depends on) cannot go unnoticed.
TEST(NrbfLayout, SmallGraphHasTheStandardRecords) {
    static const ClassInfo info{"Sample",
                                "Lib",
                                {"n", "s", "a", "z"},
                                {MemberType::Primitive(PrimitiveType::Int32), MemberType::String(),
                                 MemberType::PrimitiveArray(PrimitiveType::Int32), MemberType::Object()}};
    Graph g;
    Node& root = g.AddClass(info);
    const std::array<std::int32_t, 2> items{1, 2};
    root.values = {Value::Int32(5), Value::Of(&g.AddString("hi")),
                   Value::Of(&g.AddPrimitiveArray(PrimitiveType::Int32, std::span<const std::int32_t>(items))),
                   Value::Null()};
    const std::string expected =
        "00"
        "01000000"
        "ffffffff"
        "01000000"
        "00000000"  // header: root 1, header -1, version 1.0
        "0c"
        "02000000"
        "03"
        "4c6962"  // library 2 "Lib"
        "05"
        "01000000"
        "06"
        "53616d706c65"
        "04000000"  // class 1 "Sample", 4 members
        "016e"
        "0173"
        "0161"
        "017a"  // n s a z
        "00"
        "01"
        "07"
        "02"  // primitive, string, primitive array, object
        "08"
        "08"
        "02000000"  // Int32, Int32 elements, library 2
        "05000000"  // n = 5
        "06"
        "03000000"
        "02"
        "6869"  // s: string 3 "hi" in place
        "09"
        "04000000"  // a: reference to 4
        "0a"        // z: null
        "0f"
        "04000000"
        "02000000"
        "08"
        "01000000"
        "02000000"  // array 4: Int32 [1, 2]
        "0b";       // message end
    EXPECT_EQ(testing::Hex(NrbfWriter::Write(g, root)), expected);
}

TEST(NrbfLayout, LongStringLengthUsesSevenBitGroups) {
    static const ClassInfo info{"S", "", {"t"}, {MemberType::String()}};
    Graph g;
    Node& root = g.AddClass(info);
    root.values[0] = Value::Of(&g.AddString(std::string(300, 'a')));
    const auto bytes = NrbfWriter::Write(g, root);
    // 300 = 0b10_0101100: low group 0x2c with the continuation bit, then 0x02.
    const std::string hex = testing::Hex(bytes);
    EXPECT_NE(hex.find("0602000000"
                       "ac02"
                       "6161"),
              std::string::npos);  // a platform class: no library, string is 2
}

TEST(NrbfLayout, RepeatedClassUsesClassWithIdAndValueTypesGetNegativeIds) {
    static const ClassInfo point{"P", "L", {"x"}, {MemberType::Primitive(PrimitiveType::Int32)}};
    static const MemberType element = MemberType::Class("P", "L");
    Graph g;
    Node& array = g.AddArray(element, 2);
    for (int i = 0; i < 2; ++i) {
        Node& p = g.AddClass(point, true);
        p.values[0] = Value::Int32(i + 7);
        array.values[static_cast<std::size_t>(i)] = Value::Of(&p);
    }
    const std::string expected =
        "00"
        "01000000"
        "ffffffff"
        "01000000"
        "00000000"
        "0c"
        "02000000"
        "01"
        "4c"  // library 2 "L"
        "07"
        "01000000"
        "00"
        "01000000"
        "02000000"
        "04"
        "0150"
        "02000000"  // array 1 of class P, lib 2
        "05"
        "fdffffff"
        "0150"
        "01000000"
        "0178"
        "00"
        "08"
        "02000000"
        "07000000"  // P -3, x = 7
        "01"
        "fcffffff"
        "fdffffff"
        "08000000"  // P -4 as metadata -3, x = 8
        "0b";
    EXPECT_EQ(testing::Hex(NrbfWriter::Write(g, array)), expected);
}

}  // namespace
}  // namespace serialization
