/*
 * Builds the sample graph that the serialiser tests write and read back. The small functions
 * describe its classes once, as statics; RichGraph creates nodes inside the graph, fills them and
 * hangs them on the root by member name. The tests rely on exact values, lengths and sharing here,
 * so a change to an element may need one there.
 */
#include "tests/platform/serialization/SerializationTestSupport.h"

#include <array>
#include <map>
#include <utility>

#include "platform/serialization/DictionaryForm.h"
#include "platform/serialization/ListForm.h"

namespace serialization::testing {
namespace {

const ClassInfo& PointInfo() {
    static const ClassInfo info{
        "Point",
        "Lib, Version=1.0.0.0",
        {"x", "y"},
        {MemberType::Primitive(PrimitiveType::Int32), MemberType::Primitive(PrimitiveType::Int32)}};
    return info;
}

const ClassInfo& NodeInfo() {
    // The next member has the class's own type, which lets two objects point at each other; the
    // plus sign is how .NET writes a nested class's name.
    static const ClassInfo info{"Outer+Link",
                                "Lib, Version=1.0.0.0",
                                {"name", "next"},
                                {MemberType::String(), MemberType::Class("Outer+Link", "Lib, Version=1.0.0.0")}};
    return info;
}

const ClassInfo& EmptySystemInfo() {
    // An empty library marks a platform class, which belongs to no library record in the stream.
    static const ClassInfo info{"System.Object", "", {}, {}};
    return info;
}

const ClassInfo& RootInfo() {
    // Names and types run in parallel: the type at an index belongs to the name at that index, so
    // text, the fifteenth name, takes the first String(). A member added to one list needs its
    // entry at the same place in the other.
    static const ClassInfo info{"Root",
                                "Lib, Version=1.0.0.0",
                                {"b",      "u8",    "c",     "i16",    "i32",  "i64",    "s8",    "f",     "d",
                                 "span",   "date",  "u16",   "u32",    "u64",  "text",   "again", "point", "flags",
                                 "floats", "names", "boxes", "points", "link", "system", "list",  "dict",  "none"},
                                {MemberType::Primitive(PrimitiveType::Boolean),
                                 MemberType::Primitive(PrimitiveType::Byte),
                                 MemberType::Primitive(PrimitiveType::Char),
                                 MemberType::Primitive(PrimitiveType::Int16),
                                 MemberType::Primitive(PrimitiveType::Int32),
                                 MemberType::Primitive(PrimitiveType::Int64),
                                 MemberType::Primitive(PrimitiveType::SByte),
                                 MemberType::Primitive(PrimitiveType::Single),
                                 MemberType::Primitive(PrimitiveType::Double),
                                 MemberType::Primitive(PrimitiveType::TimeSpan),
                                 MemberType::Primitive(PrimitiveType::DateTime),
                                 MemberType::Primitive(PrimitiveType::UInt16),
                                 MemberType::Primitive(PrimitiveType::UInt32),
                                 MemberType::Primitive(PrimitiveType::UInt64),
                                 MemberType::String(),
                                 MemberType::String(),
                                 MemberType::Class("Point", "Lib, Version=1.0.0.0"),
                                 MemberType::PrimitiveArray(PrimitiveType::Boolean),
                                 MemberType::PrimitiveArray(PrimitiveType::Single),
                                 MemberType::StringArray(),
                                 MemberType::ObjectArray(),
                                 MemberType::Class("Point[]", "Lib, Version=1.0.0.0"),
                                 MemberType::Class("Outer+Link", "Lib, Version=1.0.0.0"),
                                 MemberType::SystemClass("System.Object"),
                                 MemberType::SystemClass(ListForm::Int32List().name),
                                 MemberType::Class("Dict", "Other, Version=2.0.0.0"),
                                 MemberType::Object()}};
    return info;
}

}  // namespace

Graph RichGraph() {
    // Statics, so the element types still exist after the graph has been returned.
    static const MemberType stringElement = MemberType::String();
    static const MemberType objectElement = MemberType::Object();
    static const MemberType pointElement = MemberType::Class("Point", "Lib, Version=1.0.0.0");
    // This class has a library of its own, so the stream has to keep two libraries apart.
    static const DictionaryForm dictForm("Dict", "Other, Version=2.0.0.0", DictionaryForm::Kind::String,
                                         DictionaryForm::Kind::Int32);
    Graph g;
    Node& root = g.AddClass(RootInfo());
    // The tests get at the graph through Root(), so it has to be set before the return.
    g.SetRoot(&root);
    // Members are found by name, so the order of these calls is free. The unsigned values lie
    // above the signed range of their width, as 200 is over 127 and 4000000000 over 2147483647, so
    // reading one as signed would show.
    auto set = [&](std::string_view name, Value v) { root.SetMember(name, v); };
    set("b", Value::Boolean(true));
    set("u8", Value::Byte(200));
    set("c", Value::Bits(PrimitiveType::Char, 0x20AC));
    set("i16", Value::Int16(-12345));
    set("i32", Value::Int32(-7));
    set("i64", Value::Int64(-1234567890123LL));
    set("s8", Value::Bits(PrimitiveType::SByte, static_cast<std::uint64_t>(-5)));
    set("f", Value::Single(1.5f));
    set("d", Value::Double(-2.25));
    set("span", Value::Bits(PrimitiveType::TimeSpan, 36000000000ULL));
    set("date", Value::Bits(PrimitiveType::DateTime, 0x48D1234567890ULL));
    set("u16", Value::Bits(PrimitiveType::UInt16, 65535));
    set("u32", Value::Bits(PrimitiveType::UInt32, 4000000000ULL));
    set("u64", Value::Bits(PrimitiveType::UInt64, 18000000000000000000ULL));
    // The accented letter takes two bytes in UTF-8, so five characters make six bytes and a length
    // counted in characters would be wrong. Two root members and one array element share this
    // node.
    Node& text = g.AddString("h\xC3\xA9llo");
    set("text", Value::Of(&text));
    set("again", Value::Of(&text));
    // The true flag marks a value type, which the writer numbers with a negative id.
    Node& point = g.AddClass(PointInfo(), true);
    point.values = {Value::Int32(3), Value::Int32(-4)};
    set("point", Value::Of(&point));
    // std::array holds real bools side by side, which a span needs; std::vector<bool> packs them
    // into bits.
    const std::array<bool, 3> flags{true, false, true};
    set("flags", Value::Of(&g.AddPrimitiveArray(PrimitiveType::Boolean, std::span<const bool>(flags))));
    const std::array<float, 2> floats{0.25f, -8.0f};
    set("floats", Value::Of(&g.AddPrimitiveArray(PrimitiveType::Single, std::span<const float>(floats))));
    // Elements 1, 3 to 4 and 6 to 305 stay null: runs of 1, 2 and 300, the last too long for a
    // one-byte count.
    Node& names = g.AddArray(stringElement, 306);
    names.values[0] = Value::Of(&g.AddString("first"));
    names.values[2] = Value::Of(&text);
    // A length of 200 needs two bytes at seven bits each, as one stops at 127.
    names.values[5] = Value::Of(&g.AddString(std::string(200, 'x')));
    set("names", Value::Of(&names));
    Node& boxes = g.AddArray(objectElement, 3);
    // An Object array takes a bare Int32 beside a string node; element 2 is left null.
    boxes.values[0] = Value::Int32(9);
    boxes.values[1] = Value::Of(&g.AddString("boxed"));
    set("boxes", Value::Of(&boxes));
    Node& points = g.AddArray(pointElement, 2);
    for (int i = 0; i < 2; ++i) {
        Node& p = g.AddClass(PointInfo(), true);
        p.values = {Value::Int32(i), Value::Int32(i * 10)};
        points.values[static_cast<std::size_t>(i)] = Value::Of(&p);
    }
    set("points", Value::Of(&points));
    Node& a = g.AddClass(NodeInfo());
    Node& b = g.AddClass(NodeInfo());
    // Both nodes have to exist before either is filled, as each refers to the other.
    a.values = {Value::Of(&g.AddString("a")), Value::Of(&b)};
    b.values = {Value::Null(), Value::Of(&a)};
    set("link", Value::Of(&a));
    set("system", Value::Of(&g.AddClass(EmptySystemInfo())));
    const std::array<std::int32_t, 4> items{5, 6, 7, 8};
    set("list", Value::Of(&ListForm::Build(g, std::span<const std::int32_t>(items))));
    // std::map iterates in key order, so the entries come as one, then two, on each run.
    const std::map<std::string, std::int32_t> entries{{"one", 1}, {"two", 2}};
    set("dict", Value::Of(&dictForm.Build(g, entries)));
    return g;
}

}  // namespace serialization::testing
