/*
 * Feeds the binary reader malformed, cut and random streams and requires that it fail only with
 * SerializationException. Stream writes records byte by byte, Cases collects one stream for each
 * fault, and Read runs the reader with a binder and a depth limit. A matching test reads sound
 * streams made from the same blocks, which guards against a case being refused for a mistake in
 * the helper. The last tests start from a graph written by NrbfWriter and cut it at each length or
 * overwrite some of its bytes.
 */
#include <gtest/gtest.h>

#include <random>

#include "platform/serialization/ByteWriter.h"
#include "platform/serialization/NrbfReader.h"
#include "platform/serialization/NrbfWriter.h"
#include "tests/platform/serialization/SerializationTestSupport.h"

namespace serialization {
namespace {

using testing::AnyBinder;

// Composes streams record by record, so that each case states the one fault it carries.
class Stream {
public:
    Stream() : m_w(m_bytes) {}
    // Record 0 with the root's object id, a header id of -1 and version 1.0. The root defaults to
    // 1, so most cases give their main object that id.
    Stream& Header(std::int32_t root = 1) {
        m_w.U8(0);
        m_w.I32(root);
        m_w.I32(-1);
        m_w.I32(1);
        m_w.I32(0);
        return *this;
    }
    // The comma drops the writer's own result and returns the stream, which lets records be
    // written as one chain.
    Stream& U8(std::uint8_t b) { return m_w.U8(b), *this; }
    Stream& I32(std::int32_t n) { return m_w.I32(n), *this; }
    Stream& Str(std::string_view s) { return m_w.String(s), *this; }
    Stream& Library(std::int32_t id, std::string_view name = "Lib") { return U8(12).I32(id).Str(name); }
    // A class record with one Int32 member "n" (value follows).
    Stream& IntClass(std::int32_t id, std::int32_t library = 2, std::string_view name = "C") {
        // After the id and name come the member count, the member's name, its kind (0, a
        // primitive), which primitive (8, Int32) and the library id. That library must already
        // have been written, or the stream is refused.
        return U8(5).I32(id).Str(name).I32(1).Str("n").U8(0).U8(8).I32(library);
    }
    // A class record with one object member "o" (its value record follows).
    Stream& ObjClass(std::int32_t id, std::string_view name = "O") {
        // Kind 2 needs no further type detail, so the library id follows at once.
        return U8(5).I32(id).Str(name).I32(1).Str("o").U8(2).I32(2);
    }
    Stream& End() { return U8(11); }
    const std::vector<std::uint8_t>& Bytes() const { return m_bytes; }

private:
    // Declared before the writer because members are constructed in this order and m_w is built
    // over these bytes.
    std::vector<std::uint8_t> m_bytes;
    ByteWriter m_w;
};

Graph Read(const std::vector<std::uint8_t>& bytes, int maxDepth = 32) {
    AnyBinder binder;
    ReadOptions options(binder);
    options.maxDepth = maxDepth;
    return NrbfReader::Read(bytes, options);
}

struct HostileCase {
    const char* name;
    Stream stream;
};

std::vector<HostileCase> Cases() {
    std::vector<HostileCase> cases;
    // Takes the stream by value, since the chained calls return a reference to a temporary that
    // ends with the statement.
    auto add = [&](const char* name, Stream s) { cases.push_back({name, std::move(s)}); };
    add("empty", Stream());
    add("no header", Stream().Library(2).IntClass(1).I32(0).End());
    add("unknown version", Stream().U8(0).I32(1).I32(-1).I32(2).I32(0).End());
    add("no message end", Stream().Header().Library(2).IntClass(1).I32(5));
    add("unknown record", Stream().Header().U8(99).End());
    add("record not allowed at top", Stream().Header().U8(10).End());
    add("root missing", Stream().Header(7).Library(2).IntClass(1).I32(5).End());
    add("library not yet read", Stream().Header().IntClass(1, 2).I32(5).End());
    add("library twice", Stream().Header().Library(2).Library(2).IntClass(1).I32(5).End());
    add("library without a name", Stream().Header().Library(2, "").IntClass(1).I32(5).End());
    add("object id twice", Stream().Header().Library(2).IntClass(1).I32(5).U8(6).I32(1).Str("x").End());
    // The header names 0 as well, so a missing root cannot be the reason for the refusal.
    add("object id zero", Stream().Header(0).Library(2).IntClass(0).I32(5).End());
    add("metadata not yet read", Stream().Header().Library(2).U8(1).I32(1).I32(3).I32(5).End());
    // Id 3 has been read, but it belongs to a string, which has no class layout to borrow.
    add("metadata id of a string", Stream().Header().U8(6).I32(3).Str("x").U8(1).I32(1).I32(3).I32(5).End());
    add("reference to nothing", Stream().Header().Library(2).ObjClass(1).U8(9).I32(42).End());
    add("negative member count", Stream().Header().Library(2).U8(5).I32(1).Str("C").I32(-1).End());
    // A million members are claimed with a single byte left, so the count cannot be trusted for
    // allocating memory.
    add("member count past the end", Stream().Header().Library(2).U8(5).I32(1).Str("C").I32(1000000).End());
    add("unknown binary type", Stream().Header().Library(2).U8(5).I32(1).Str("C").I32(1).Str("n").U8(9).End());
    add("unsupported primitive",
        Stream().Header().Library(2).U8(5).I32(1).Str("C").I32(1).Str("n").U8(0).U8(18).I32(2).End());
    add("decimal member", Stream().Header().Library(2).U8(5).I32(1).Str("C").I32(1).Str("n").U8(0).U8(5).I32(2).End());
    // Lengths are stored seven bits to a byte, low bits first, with the top bit meaning that more
    // follow. FF 7F is 127 + 127 * 128 = 16383, and no text follows.
    add("string length past the end", Stream().Header().U8(6).I32(1).U8(0xff).U8(0x7f).End());
    add("string length of six bytes",
        Stream().Header().U8(6).I32(1).U8(0xff).U8(0xff).U8(0xff).U8(0xff).U8(0xff).U8(0x01).End());
    // Five bytes are allowed, but these give 2^32 - 1, more than a signed 32-bit length can hold.
    add("string length above 2^31", Stream().Header().U8(6).I32(1).U8(0xff).U8(0xff).U8(0xff).U8(0xff).U8(0x0f).End());
    // 2^28 Int32 items would take 1 GiB, while only the end record remains.
    add("primitive array past the end", Stream().Header().U8(15).I32(1).I32(1 << 28).U8(8).End());
    add("negative array length", Stream().Header().U8(15).I32(1).I32(-1).U8(8).End());
    add("char array", Stream().Header().U8(15).I32(1).I32(1).U8(3).U8('a').End());
    add("object array past the end", Stream().Header().U8(16).I32(1).I32(1 << 30).U8(13).U8(255).End());
    // Four nulls for an array of three.
    add("null run past the array", Stream().Header().U8(17).I32(1).I32(3).U8(13).U8(4).End());
    // The run of three after it fills the array, leaving the empty run as the only fault.
    add("null run of zero", Stream().Header().U8(17).I32(1).I32(3).U8(14).I32(0).U8(13).U8(3).End());
    add("null run as a member", Stream().Header().Library(2).ObjClass(1).U8(13).U8(2).End());
    add("rectangular array", Stream().Header().U8(7).I32(1).U8(2).I32(2).I32(1).I32(1).U8(0).U8(8).End());
    add("rank zero array", Stream().Header().U8(7).I32(1).U8(0).I32(0).U8(0).U8(8).End());
    add("message end as a value", Stream().Header().Library(2).ObjClass(1).U8(11));
    // 0x80 can only continue a UTF-8 sequence, never start one.
    add("malformed char",
        Stream().Header().Library(2).U8(5).I32(1).Str("C").I32(1).Str("c").U8(0).U8(3).I32(2).U8(0x80).End());
    return cases;
}

TEST(NrbfHostileInput, MalformedStreamsAreRefused) {
    for (const HostileCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        // A different exception type fails the case too, so errors from the standard library must
        // not leak out of the reader.
        EXPECT_THROW(Read(c.stream.Bytes()), SerializationException);
    }
}

TEST(NrbfHostileInput, WellFormedVariantsOfTheCasesAreRead) {
    // The same building blocks without the fault, so the refusals above are for the fault alone.
    EXPECT_NO_THROW(Read(Stream().Header().Library(2).IntClass(1).I32(5).End().Bytes()));
    // The reference to 3 comes before the string with that id, so references can only be resolved
    // once later records have been read.
    EXPECT_NO_THROW(Read(Stream().Header().Library(2).ObjClass(1).U8(9).I32(3).U8(6).I32(3).Str("x").End().Bytes()));
    EXPECT_NO_THROW(Read(Stream().Header().U8(17).I32(1).I32(3).U8(13).U8(3).End().Bytes()));
    const Graph g = Read(Stream()
                             .Header()
                             .Library(2)
                             .U8(5)
                             .I32(1)
                             .Str("C")
                             .I32(1)
                             .Str("c")
                             .U8(0)
                             .U8(3)
                             .I32(2)
                             .U8(0xE2)
                             .U8(0x82)
                             .U8(0xAC)
                             .End()
                             .Bytes());
    // E2 82 AC is the three-byte UTF-8 form of U+20AC, so a char member may take more than one
    // byte and is kept as its code unit.
    EXPECT_EQ(g.Root()->values[0].RawBits(), 0x20ACu);
}

TEST(NrbfHostileInput, NestingOfValuesInPlaceIsBounded) {
    auto nested = [](int depth) {
        Stream s;
        s.Header().Library(2).ObjClass(1);
        // Each record becomes the member "o" of the one before. The ids run -2, -3 and so on,
        // distinct from each other and from the root's 1 and the library's 2; the final 1 names
        // the root's class layout.
        for (int i = 0; i < depth; ++i) s.U8(1).I32(-(i + 2)).I32(1);  // the same class again, in place
        // Record 10 is a null, which gives the innermost object its value and closes the chain.
        return s.U8(10).End();
    };
    // Eight objects inside the root just fit a limit of 8, and a ninth does not.
    EXPECT_NO_THROW(Read(nested(8).Bytes(), 8));
    EXPECT_THROW(Read(nested(9).Bytes(), 8), SerializationException);
    // Uses the default limit of 32. The refusal has to come on the way down, before such depth can
    // exhaust the stack.
    EXPECT_THROW(Read(nested(100000).Bytes()), SerializationException);
}

TEST(NrbfHostileInput, EveryTruncationIsRefused) {
    const Graph g = testing::RichGraph();
    const auto bytes = NrbfWriter::Write(g, *g.Root());
    // Runs from no bytes at all to all but the last one, so losing just the tail of the end record
    // is refused too.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_THROW(Read(cut), SerializationException) << "cut at " << n;
    }
}

TEST(NrbfHostileInput, RandomBytesAndFlippedBytesNeverEscapeAsAnythingElse) {
    const Graph g = testing::RichGraph();
    const auto good = NrbfWriter::Write(g, *g.Root());
    // A fixed seed makes a failing round repeatable.
    std::mt19937 rng(1234);
    for (int round = 0; round < 3000; ++round) {
        std::vector<std::uint8_t> bytes = good;
        // A third of the rounds use 0 to 511 random bytes, which rarely get past the header; the
        // rest damage a good stream to reach deeper code.
        if (round % 3 == 0) {
            bytes.assign(rng() % 512, 0);
            for (auto& b : bytes) b = static_cast<std::uint8_t>(rng());
        } else {
            // One to four writes: round 5 makes 1 + 5 % 4 = 2. A position or value may repeat, so
            // the stream can even stay as it was.
            for (int k = 0; k < 1 + round % 4; ++k) bytes[rng() % bytes.size()] = static_cast<std::uint8_t>(rng());
        }
        try {
            // Reading successfully is allowed, since a changed byte may still form a sound stream.
            // Any other exception escapes the catch and fails the test.
            Read(bytes);
        } catch (const SerializationException&) {}
    }
}

}  // namespace
}  // namespace serialization
