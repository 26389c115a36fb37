/*
 * Parses an MS-NRBF byte stream into a Graph: one forward pass over the records, then steps that
 * link and replace nodes. Run loops over top-level records; ReadObject picks the method for a
 * record, and ReadMembers, ReadElements and ReadValue recurse through nested values. Libraries and
 * class metadata are looked up by id and must come before their use, while object references may
 * point forward. Those are queued in m_pending and linked after the last record, before surrogates
 * run.
 */
#include "platform/serialization/NrbfReader.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/serialization/ByteReader.h"
#include "platform/serialization/ISerializationSurrogate.h"
#include "platform/serialization/ObjectIdMap.h"

namespace serialization {
namespace {

// What a class record leaves behind for later records that refer to its id: info points into the
// graph's own metadata and type is the binder's answer, so ReadClassWithId needs no further
// binding.
struct Metadata {
    const ClassInfo* info;
    const BoundType* type;
};

// Single use, since Run moves the graph out. m_pending holds addresses of slots inside
// node.values, so those vectors must keep their size once a node has been created.
class StreamReader {
public:
    StreamReader(std::span<const std::uint8_t> bytes, const ReadOptions& options) : m_in(bytes), m_options(options) {
        m_pending.reserve(64);
    }

    Graph Run() {
        if (Record(m_in.U8()) != RecordType::SerializedStreamHeader) {
            throw SerializationException("the stream does not start with a header");
        }
        const std::int32_t rootId = m_in.I32();
        m_in.I32();  // header id, unused
        const std::int32_t major = m_in.I32();
        const std::int32_t minor = m_in.I32();
        if (major != 1 || minor != 0) throw SerializationException("an unknown stream version");

        for (;;) {
            const RecordType record = Record(m_in.U8());
            if (record == RecordType::MessageEnd) break;
            if (record == RecordType::BinaryLibrary) {
                ReadLibrary();
                continue;
            }
            if (!ReadObject(record, false)) {
                throw SerializationException("a record that cannot stand at the top level");
            }
        }
        // References are linked first, so a surrogate sees an object with its references in place,
        // including those to objects that came later in the stream.
        ResolveReferences();
        Node* root = Find(rootId);
        if (root == nullptr) throw SerializationException("the root object is missing");
        ApplySurrogates();
        // The root pointer is not a value slot, so ApplySurrogates does not redirect it and its
        // replacement is taken here; it may be null.
        m_graph.SetRoot(root->replaced ? root->replacement : root);
        return std::move(m_graph);
    }

private:
    static RecordType Record(std::uint8_t b) {
        if (b > static_cast<std::uint8_t>(RecordType::ArraySingleString)) {
            throw SerializationException("an unknown record type");
        }
        return static_cast<RecordType>(b);
    }

    static BinaryType Binary(std::uint8_t b) {
        if (b > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
            throw SerializationException("an unknown binary type");
        }
        return static_cast<BinaryType>(b);
    }

    static PrimitiveType Primitive(std::uint8_t b) {
        const auto type = static_cast<PrimitiveType>(b);
        // Char is let through because ReadPrimitive decodes it as UTF-8, whose length depends on
        // the lead byte.
        if (FixedSize(type) == 0 && type != PrimitiveType::Char) {
            throw SerializationException("an unsupported primitive type");
        }
        return type;
    }

    void ReadLibrary() {
        const std::int32_t id = m_in.I32();
        std::string name = m_in.String();
        if (!m_libraries.emplace(id, std::move(name)).second) {
            throw SerializationException("a library id is used twice");
        }
    }

    const std::string& Library(std::int32_t id) const {
        const auto it = m_libraries.find(id);
        if (it == m_libraries.end()) throw SerializationException("a class names a library not yet read");
        return it->second;
    }

    void Register(std::int32_t id, Node& node) {
        if (id == 0) throw SerializationException("an object id of 0");
        if (!m_objects.Insert(id, &node)) throw SerializationException("an object id is used twice");
        node.id = id;
    }

    Node* Find(std::int32_t id) const { return m_objects.Find(id); }

    // Reads the object record `record`; null when it is not an object record.
    Node* ReadObject(RecordType record, bool inPlace) {
        switch (record) {
            case RecordType::ClassWithId: return ReadClassWithId(inPlace);
            case RecordType::SystemClassWithMembers: return ReadClass(false, false, inPlace);
            case RecordType::ClassWithMembers: return ReadClass(true, false, inPlace);
            case RecordType::SystemClassWithMembersAndTypes: return ReadClass(false, true, inPlace);
            case RecordType::ClassWithMembersAndTypes: return ReadClass(true, true, inPlace);
            case RecordType::BinaryObjectString: {
                const std::int32_t id = m_in.I32();
                Node& node = m_graph.AddString(m_in.String());
                Register(id, node);
                return &node;
            }
            case RecordType::ArraySinglePrimitive: {
                const std::int32_t id = m_in.I32();
                const std::int32_t length = m_in.I32();
                return &ReadPrimitiveArray(id, length, Primitive(m_in.U8()));
            }
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString: {
                const std::int32_t id = m_in.I32();
                const std::uint32_t length = m_in.Count(m_in.I32(), 1);
                const MemberType& type = record == RecordType::ArraySingleString ? StringType() : ObjectType();
                Node& node = m_graph.AddArray(type, length);
                Register(id, node);
                ReadElements(node);
                return &node;
            }
            case RecordType::BinaryArray: return ReadBinaryArray();
            default: return nullptr;
        }
    }

    Node* ReadClassWithId(bool inPlace) {
        const std::int32_t id = m_in.I32();
        const std::int32_t metadataId = m_in.I32();
        const auto it = m_metadata.find(metadataId);
        if (it == m_metadata.end()) throw SerializationException("a class record refers to metadata not yet read");
        // Reading members can add metadata and rehash the map; unordered_map keeps references to
        // its elements valid, so it->second may be passed by reference.
        return &ReadMembers(id, it->second, inPlace);
    }

    Node* ReadClass(bool hasLibrary, bool hasTypes, bool inPlace) {
        const std::int32_t id = m_in.I32();
        ClassInfo info;
        info.name = m_in.String();
        const std::uint32_t count = m_in.Count(m_in.I32(), 1);
        info.memberNames.reserve(count);
        for (std::uint32_t i = 0; i < count; ++i) info.memberNames.push_back(m_in.String());
        // Without types in the record the entries keep their default of Object, so ReadMembers
        // expects a record in front of each value, and primitives arrive as MemberPrimitiveTyped.
        info.memberTypes.resize(count);
        if (hasTypes) {
            m_in.Count(static_cast<std::int32_t>(count), 1);
            // The stream lists the binary types of the members together and their additional info
            // after that, hence two loops. For an Int32 and a String member it holds two binary
            // type bytes, then one primitive type byte for the first.
            for (std::uint32_t i = 0; i < count; ++i) info.memberTypes[i].binary = Binary(m_in.U8());
            for (std::uint32_t i = 0; i < count; ++i) ReadAdditionalInfo(info.memberTypes[i]);
        }
        if (hasLibrary) info.library = Library(m_in.I32());
        // An empty library name stands for a platform class when the binder is asked, so a record
        // that names a library must not supply an empty one.
        if (hasLibrary && info.library.empty()) throw SerializationException("a library without a name");

        const BoundType* type = m_options.binder->BindToType(info.library, info.name);
        if (type == nullptr) throw SerializationException("Unable to find type " + info.name);
        const Metadata metadata{&m_graph.Own(std::move(info)), type};
        // Stored before the members are read, because a member may hold another instance of the
        // same class that refers back to this id, as in a linked list.
        if (!m_metadata.emplace(id, metadata).second) throw SerializationException("an object id is used twice");
        return &ReadMembers(id, metadata, inPlace);
    }

    void ReadAdditionalInfo(MemberType& type) {
        switch (type.binary) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray: type.primitive = Primitive(m_in.U8()); break;
            case BinaryType::SystemClass: type.className = m_in.String(); break;
            case BinaryType::Class:
                type.className = m_in.String();
                type.library = Library(m_in.I32());
                break;
            default: break;
        }
    }

    Node& ReadMembers(std::int32_t id, const Metadata& metadata, bool inPlace) {
        Node& node = m_graph.AddClass(*metadata.info, inPlace);
        node.type = metadata.type;
        Register(id, node);
        const std::vector<MemberType>& types = metadata.info->memberTypes;
        for (std::size_t i = 0; i < types.size(); ++i) {
            // A member declared primitive is stored as bare bytes; others begin with a record type
            // byte. A room of 0 makes ReadValue fill exactly one slot or throw, so its result is
            // not needed.
            if (types[i].binary == BinaryType::Primitive) {
                node.values[i] = ReadPrimitive(types[i].primitive);
            } else {
                ReadValue(node.values[i], 0);
            }
        }
        return node;
    }

    Node& ReadPrimitiveArray(std::int32_t id, std::int32_t length, PrimitiveType type) {
        const std::size_t size = FixedSize(type);
        if (size == 0) throw SerializationException("arrays of that primitive type are not supported");
        const std::uint32_t count = m_in.Count(length, size);
        Node& node = m_graph.AddPrimitiveArray(type, count);
        Register(id, node);
        m_in.Copy(node.bytes.data(), node.bytes.size());
        if (type == PrimitiveType::Boolean) {
            for (std::uint8_t& b : node.bytes) b = b != 0 ? 1 : 0;
        }
        return node;
    }

    Node* ReadBinaryArray() {
        const std::int32_t id = m_in.I32();
        const auto shape = static_cast<BinaryArrayType>(m_in.U8());
        const std::int32_t rank = m_in.I32();
        // A Single array of rank 1 has one length and no lower bounds, which is the layout read
        // below; other shapes would shift the fields that follow.
        if (shape != BinaryArrayType::Single || rank != 1) {
            throw SerializationException("only single-dimension arrays are supported");
        }
        const std::int32_t length = m_in.I32();
        MemberType type;
        type.binary = Binary(m_in.U8());
        ReadAdditionalInfo(type);
        if (type.binary == BinaryType::Primitive) return &ReadPrimitiveArray(id, length, type.primitive);
        // The node points to its element type, so the type moves into the graph; the local one
        // ends with this call.
        Node& node = m_graph.AddArray(m_graph.Own(std::move(type)), m_in.Count(length, 1));
        Register(id, node);
        ReadElements(node);
        return &node;
    }

    void ReadElements(Node& node) {
        const std::size_t count = node.values.size();
        // ReadValue returns how many elements it has dealt with. For five elements sent as an
        // object, a run of three nulls and a string, i goes 0, 1, 4, 5, and the room passed is 5,
        // 4, 1. A run of less than 1 is refused, which keeps the loop moving.
        for (std::size_t i = 0; i < count;) i += ReadValue(node.values[i], count - i);
    }

    // Reads one object-typed value into `slot`; the number of slots it fills. A run of nulls
    // fills more than one and is allowed only among array elements, where `room` is the number of
    // elements left from `slot` on (0 for a class member).
    std::size_t ReadValue(Value& slot, std::size_t room) {
        for (;;) {
            const RecordType record = Record(m_in.U8());
            switch (record) {
                case RecordType::BinaryLibrary: ReadLibrary(); continue;
                case RecordType::ObjectNull: slot = Value::Null(); return 1;
                case RecordType::ObjectNullMultiple256:
                case RecordType::ObjectNullMultiple: {
                    if (room == 0) throw SerializationException("a run of nulls outside an array");
                    const std::int32_t run = record == RecordType::ObjectNullMultiple256 ? m_in.U8() : m_in.I32();
                    // The sign is tested before the cast to an unsigned type, and the upper limit
                    // keeps ReadElements from stepping past the end of the array.
                    if (run < 1 || static_cast<std::size_t>(run) > room) {
                        throw SerializationException("a run of nulls that does not fit its array");
                    }
                    // The elements were created null; the run only skips them.
                    return static_cast<std::size_t>(run);
                }
                case RecordType::MemberReference: m_pending.emplace_back(&slot, m_in.I32()); return 1;
                case RecordType::MemberPrimitiveTyped: slot = ReadPrimitive(Primitive(m_in.U8())); return 1;
                default: {
                    // Bounds the recursion through ReadObject. The count goes down again
                    // afterwards, so it measures nesting and not the number of values: with
                    // maxDepth 2, an array inside a member's object is accepted at level 2 and an
                    // object inside that array throws.
                    if (++m_depth > m_options.maxDepth) throw SerializationException("values nested too deeply");
                    Node* node = ReadObject(record, true);
                    --m_depth;
                    if (node == nullptr) throw SerializationException("a record that cannot stand as a value");
                    slot = Value::Of(node);
                    return 1;
                }
            }
        }
    }

    Value ReadPrimitive(PrimitiveType type) {
        if (type == PrimitiveType::Char) return Value::Bits(type, ReadUtf8());
        const std::size_t size = FixedSize(type);
        if (size == 0) throw SerializationException("an unsupported primitive type");
        std::uint64_t bits = 0;
        // The bytes land in the low end of bits on a little-endian host, and the rest stays zero.
        // The signed cases below then extend the sign: Int16 bytes FE FF give 0xFFFE, which is -2,
        // stored as 0xFFFFFFFFFFFFFFFE.
        m_in.Copy(&bits, size);
        switch (type) {
            case PrimitiveType::Boolean: bits = bits != 0 ? 1 : 0; break;
            case PrimitiveType::SByte:
                bits = static_cast<std::uint64_t>(static_cast<std::int64_t>(static_cast<std::int8_t>(bits)));
                break;
            case PrimitiveType::Int16:
                bits = static_cast<std::uint64_t>(static_cast<std::int64_t>(static_cast<std::int16_t>(bits)));
                break;
            case PrimitiveType::Int32:
                bits = static_cast<std::uint64_t>(static_cast<std::int64_t>(static_cast<std::int32_t>(bits)));
                break;
            default: break;
        }
        return Value::Bits(type, bits);
    }

    std::uint32_t ReadUtf8() {
        const std::uint8_t lead = m_in.U8();
        int extra = 0;
        std::uint32_t cp = lead;
        if (lead >= 0xF0 && lead < 0xF8) {
            extra = 3;
            cp = lead & 0x07;
        } else if (lead >= 0xE0) {
            extra = 2;
            cp = lead & 0x0F;
        } else if (lead >= 0xC0) {
            extra = 1;
            cp = lead & 0x1F;
        } else if (lead >= 0x80) {
            throw SerializationException("a malformed character");
        }
        // Leads from 0xF8 up have passed through the 0xE0 branch above and are stopped here,
        // before a continuation byte is read.
        if (lead >= 0xF8) throw SerializationException("a malformed character");
        for (int i = 0; i < extra; ++i) {
            const std::uint8_t b = m_in.U8();
            if ((b & 0xC0) != 0x80) throw SerializationException("a malformed character");
            // Each continuation byte adds six bits. E2 82 AC starts with cp = 2, becomes 0x82 and
            // then 0x20AC.
            cp = (cp << 6) | (b & 0x3F);
        }
        return cp;
    }

    void ResolveReferences() {
        for (const auto& [slot, id] : m_pending) {
            Node* target = Find(id);
            if (target == nullptr) throw SerializationException("a reference to an object that is not in the stream");
            slot->SetNode(target);
        }
    }

    void ApplySurrogates() {
        ISurrogateSelector* selector = m_options.surrogates;
        if (selector == nullptr) return;
        bool any = false;
        // Nodes are visited in the order they were created, so an object comes before the ones
        // nested in it. This pass itself changes no links, so references to objects replaced
        // earlier still lead to the originals.
        for (std::size_t i = 0; i < m_graph.Size(); ++i) {
            Node& node = m_graph.At(i);
            if (node.kind != NodeKind::Class) continue;
            ISurrogateSelector* chosen = nullptr;
            ISerializationSurrogate* surrogate = selector->GetSurrogate(node.type, chosen);
            if (surrogate == nullptr) continue;
            Node* replacement = surrogate->SetObjectData(node, chosen);
            if (replacement != &node) {
                node.replaced = true;
                node.replacement = replacement;
                any = true;
            }
        }
        if (!any) return;
        // Redirects members and array elements that refer to a replaced object, wherever they are
        // in the graph; a null replacement is passed on as a null node.
        for (std::size_t i = 0; i < m_graph.Size(); ++i) {
            for (Value& value : m_graph.At(i).values) {
                Node* target = value.GetNode();
                if (value.IsObject() && target->replaced) value.SetNode(target->replacement);
            }
        }
    }

    static const MemberType& StringType() {
        // Static because array nodes keep a pointer to it and outlive the reader.
        static const MemberType type = MemberType::String();
        return type;
    }
    static const MemberType& ObjectType() {
        static const MemberType type = MemberType::Object();
        return type;
    }

    ByteReader m_in;
    const ReadOptions& m_options;
    Graph m_graph;
    ObjectIdMap m_objects;
    std::unordered_map<std::int32_t, Metadata> m_metadata;
    std::unordered_map<std::int32_t, std::string> m_libraries;
    std::vector<std::pair<Value*, std::int32_t>> m_pending;
    int m_depth = 0;
};

}  // namespace

Graph NrbfReader::Read(std::span<const std::uint8_t> bytes, const ReadOptions& options) {
    return StreamReader(bytes, options).Run();
}

}  // namespace serialization
