/*
 * Turns a graph into records with a work queue: Run writes the header, then drains the queue,
 * which starts with the root and grows as WriteValue meets new objects in members and arrays.
 * Strings and shallow value types are written where they are met; other objects wait their turn. A
 * node gets its id when it is first met, and that non-zero id turns later uses into references.
 * Objects and libraries draw ids from one counter, so they cannot collide, and each stream gets a
 * fresh StreamWriter.
 */
#include "platform/serialization/NrbfWriter.h"

#include <string_view>
#include <utility>

#include "platform/serialization/ByteWriter.h"

namespace serialization {
namespace {

// Good for a single Run, since the ids, metadata and libraries are not reset. The graph must stay
// alive and unchanged meanwhile, because the tables hold pointers into it.
class StreamWriter {
public:
    // Ids are looked up by node index, so each node reached must belong to this graph; 0 marks a
    // node not met yet.
    StreamWriter(const Graph& graph, std::vector<std::uint8_t>& out) : m_out(out), m_ids(graph.Size(), 0) {}

    void Run(const Node& root) {
        // The header gives root id 1, header id -1 and format version 1.0. The root id holds
        // because m_nextId starts at 1 and the root takes the first id.
        m_out.U8(static_cast<std::uint8_t>(RecordType::SerializedStreamHeader));
        m_out.I32(1);
        m_out.I32(-1);
        m_out.I32(1);
        m_out.I32(0);
        m_ids[root.index] = m_nextId++;
        m_queue.push_back(&root);
        // Goes by index because WriteObject can append to the queue, which would invalidate
        // iterators.
        for (std::size_t i = 0; i < m_queue.size(); ++i) WriteObject(*m_queue[i], m_ids[m_queue[i]->index]);
        m_out.U8(static_cast<std::uint8_t>(RecordType::MessageEnd));
    }

private:
    void WriteObject(const Node& node, std::int32_t id) {
        switch (node.kind) {
            case NodeKind::Class: WriteClass(node, id); break;
            case NodeKind::String:
                m_out.U8(static_cast<std::uint8_t>(RecordType::BinaryObjectString));
                m_out.I32(id);
                m_out.String(node.text);
                break;
            case NodeKind::PrimitiveArray:
                m_out.U8(static_cast<std::uint8_t>(RecordType::ArraySinglePrimitive));
                m_out.I32(id);
                m_out.I32(static_cast<std::int32_t>(node.length));
                m_out.U8(static_cast<std::uint8_t>(node.elementPrimitive));
                // The elements go out as one block, exactly as the node holds them.
                m_out.Raw(node.bytes.data(), node.bytes.size());
                break;
            case NodeKind::Array: WriteArray(node, id); break;
        }
    }

    void WriteClass(const Node& node, std::int32_t id) {
        const ClassInfo& info = *node.info;
        // The id is negative when the class was first written in place, so any non-zero result
        // counts as found.
        if (const std::int32_t metadataId = MetadataId(&info)) {
            m_out.U8(static_cast<std::uint8_t>(RecordType::ClassWithId));
            m_out.I32(id);
            m_out.I32(metadataId);
        } else {
            // Library records must come before the class record opens. LibraryId emits a record on
            // first use, so without these calls the lookup in WriteAdditionalInfo would put one in
            // the middle of the class record.
            std::int32_t libraryId = 0;
            if (!info.IsSystemClass()) libraryId = LibraryId(info.library);
            for (const MemberType& type : info.memberTypes) {
                if (type.binary == BinaryType::Class) LibraryId(type.library);
            }
            m_out.U8(static_cast<std::uint8_t>(info.IsSystemClass() ? RecordType::SystemClassWithMembersAndTypes
                                                                    : RecordType::ClassWithMembersAndTypes));
            m_out.I32(id);
            m_out.String(info.name);
            m_out.I32(static_cast<std::int32_t>(info.memberNames.size()));
            for (const std::string& name : info.memberNames) m_out.String(name);
            // All type bytes come first, then the extra info in member order: members Int32,
            // String, Int32 give three type bytes and then two primitive type bytes, as String
            // adds nothing.
            for (const MemberType& type : info.memberTypes) m_out.U8(static_cast<std::uint8_t>(type.binary));
            for (const MemberType& type : info.memberTypes) WriteAdditionalInfo(type);
            if (!info.IsSystemClass()) m_out.I32(libraryId);
            // Registered before the members are written, so a value of the same class nested in
            // them already uses ClassWithId.
            m_metadata.emplace_back(&info, id);
        }
        for (std::size_t i = 0; i < info.memberTypes.size(); ++i) {
            const MemberType& type = info.memberTypes[i];
            // A member declared primitive is written as bare bytes, since the metadata carries its
            // type; other slots start with a record that says what follows.
            if (type.binary == BinaryType::Primitive) {
                WritePrimitive(type.primitive, node.values[i]);
            } else {
                WriteValue(node.values[i]);
            }
        }
    }

    void WriteArray(const Node& node, std::int32_t id) {
        const MemberType& type = *node.elementType;
        // These two record types imply the element type, so no type info follows the length; other
        // element types need the general BinaryArray record.
        if (type.binary == BinaryType::String || type.binary == BinaryType::Object) {
            m_out.U8(static_cast<std::uint8_t>(type.binary == BinaryType::String ? RecordType::ArraySingleString
                                                                                 : RecordType::ArraySingleObject));
            m_out.I32(id);
            m_out.I32(static_cast<std::int32_t>(node.values.size()));
        } else {
            // Must precede the array record, for the same reason as in WriteClass.
            if (type.binary == BinaryType::Class) LibraryId(type.library);
            m_out.U8(static_cast<std::uint8_t>(RecordType::BinaryArray));
            m_out.I32(id);
            m_out.U8(static_cast<std::uint8_t>(BinaryArrayType::Single));
            // The rank, followed by the single length that it calls for.
            m_out.I32(1);
            m_out.I32(static_cast<std::int32_t>(node.values.size()));
            m_out.U8(static_cast<std::uint8_t>(type.binary));
            WriteAdditionalInfo(type);
        }
        const std::size_t count = node.values.size();
        for (std::size_t i = 0; i < count;) {
            if (!node.values[i].IsNull()) {
                if (type.binary == BinaryType::Primitive) {
                    WritePrimitive(type.primitive, node.values[i]);
                } else {
                    WriteValue(node.values[i]);
                }
                ++i;
                continue;
            }
            // Adjacent nulls share one record: null, null, null, x becomes a count of 3 followed
            // by x.
            std::size_t run = 1;
            while (i + run < count && node.values[i + run].IsNull()) ++run;
            WriteNulls(run);
            i += run;
        }
    }

    // A run of 255 still fits the one-byte count; 256 takes the four-byte form.
    void WriteNulls(std::size_t run) {
        if (run == 1) {
            m_out.U8(static_cast<std::uint8_t>(RecordType::ObjectNull));
        } else if (run < 256) {
            m_out.U8(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256));
            m_out.U8(static_cast<std::uint8_t>(run));
        } else {
            m_out.U8(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple));
            m_out.I32(static_cast<std::int32_t>(run));
        }
    }

    void WriteAdditionalInfo(const MemberType& type) {
        switch (type.binary) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray: m_out.U8(static_cast<std::uint8_t>(type.primitive)); break;
            case BinaryType::SystemClass: m_out.String(type.className); break;
            case BinaryType::Class:
                m_out.String(type.className);
                m_out.I32(LibraryId(type.library));
                break;
            default: break;
        }
    }

    void WritePrimitive(PrimitiveType type, const Value& value) {
        // The reader sizes the value by its declared type, so a mismatch let through here would
        // shift everything after it.
        if (!value.IsPrimitive() || value.Primitive() != type) {
            throw SerializationException("a primitive member holds a value of another type");
        }
        const std::uint64_t bits = value.RawBits();
        // Char has no fixed width in the stream, so it is handled before the size lookup.
        if (type == PrimitiveType::Char) {
            WriteUtf8(static_cast<std::uint32_t>(bits));
            return;
        }
        const std::size_t size = FixedSize(type);
        if (size == 0) throw SerializationException("primitive values of that type are not supported");
        // Takes the low-order bytes, which relies on a little-endian host: Int32 -2 is held as
        // 0xFFFFFFFFFFFFFFFE and goes out as FE FF FF FF.
        m_out.Raw(&bits, size);
    }

    // Encodes one code point in one to four bytes; 0x20AC, for example, becomes E2 82 AC.
    void WriteUtf8(std::uint32_t cp) {
        if (cp < 0x80) {
            m_out.U8(static_cast<std::uint8_t>(cp));
        } else if (cp < 0x800) {
            m_out.U8(static_cast<std::uint8_t>(0xC0 | (cp >> 6)));
            m_out.U8(static_cast<std::uint8_t>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            m_out.U8(static_cast<std::uint8_t>(0xE0 | (cp >> 12)));
            m_out.U8(static_cast<std::uint8_t>(0x80 | ((cp >> 6) & 0x3F)));
            m_out.U8(static_cast<std::uint8_t>(0x80 | (cp & 0x3F)));
        } else {
            m_out.U8(static_cast<std::uint8_t>(0xF0 | ((cp >> 18) & 0x07)));
            m_out.U8(static_cast<std::uint8_t>(0x80 | ((cp >> 12) & 0x3F)));
            m_out.U8(static_cast<std::uint8_t>(0x80 | ((cp >> 6) & 0x3F)));
            m_out.U8(static_cast<std::uint8_t>(0x80 | (cp & 0x3F)));
        }
    }

    // A value in an object-typed slot: null, a boxed primitive, a string or value type written
    // in place the first time, or a reference to an object written later at the top level.
    void WriteValue(const Value& value) {
        if (value.IsNull()) {
            m_out.U8(static_cast<std::uint8_t>(RecordType::ObjectNull));
            return;
        }
        if (value.IsPrimitive()) {
            m_out.U8(static_cast<std::uint8_t>(RecordType::MemberPrimitiveTyped));
            m_out.U8(static_cast<std::uint8_t>(value.Primitive()));
            WritePrimitive(value.Primitive(), value);
            return;
        }
        const Node& node = *value.GetNode();
        // The reference stays valid through the recursion below because m_ids keeps its size after
        // construction.
        std::int32_t& id = m_ids[node.index];
        if (id != 0) {
            m_out.U8(static_cast<std::uint8_t>(RecordType::MemberReference));
            m_out.I32(id);
            return;
        }
        if (node.kind == NodeKind::String) {
            id = m_nextId++;
            WriteObject(node, id);
        } else if (node.kind == NodeKind::Class && node.valueType && m_inPlaceDepth < kMaxInPlaceDepth) {
            // In-place value types take negative ids, and later references repeat the sign. The id
            // is set before the members are written, so a cycle back to this node ends in a
            // reference. Sixteen levels nest in place; the seventeenth is queued.
            id = -(m_nextId++);
            ++m_inPlaceDepth;
            WriteObject(node, id);
            --m_inPlaceDepth;
        } else {
            // Setting the id now keeps the node from being queued twice, and the reference may
            // point forward to an object not yet written.
            id = m_nextId++;
            m_queue.push_back(&node);
            m_out.U8(static_cast<std::uint8_t>(RecordType::MemberReference));
            m_out.I32(id);
        }
    }

    // Matches by address, so two equal ClassInfo objects each get their full metadata written
    // once.
    std::int32_t MetadataId(const ClassInfo* info) const {
        for (const auto& [key, id] : m_metadata) {
            if (key == info) return id;
        }
        return 0;
    }

    // Matches by text and, for a new library, writes its record at once, so a first call must fall
    // between records.
    std::int32_t LibraryId(const std::string& library) {
        for (const auto& [name, id] : m_libraries) {
            if (*name == library) return id;
        }
        const std::int32_t id = m_nextId++;
        m_out.U8(static_cast<std::uint8_t>(RecordType::BinaryLibrary));
        m_out.I32(id);
        m_out.String(library);
        m_libraries.emplace_back(&library, id);
        return id;
    }

    // Value types nested deeper than this are written by reference instead, so that whatever the
    // reader accepted stays within the reader's nesting bound when written again.
    static constexpr int kMaxInPlaceDepth = 16;

    ByteWriter m_out;
    int m_inPlaceDepth = 0;
    std::vector<std::int32_t> m_ids;
    std::vector<const Node*> m_queue;
    std::vector<std::pair<const ClassInfo*, std::int32_t>> m_metadata;
    std::vector<std::pair<const std::string*, std::int32_t>> m_libraries;
    std::int32_t m_nextId = 1;
};

}  // namespace

void NrbfWriter::Write(const Graph& graph, const Node& root, std::vector<std::uint8_t>& out) {
    StreamWriter(graph, out).Run(root);
}

std::vector<std::uint8_t> NrbfWriter::Write(const Graph& graph, const Node& root) {
    std::vector<std::uint8_t> out;
    out.reserve(256);
    Write(graph, root, out);
    return out;
}

}  // namespace serialization
