// Feeds arbitrary bytes to the MS-NRBF reader, twice: with a binder that accepts every class (so
// every record path is reached) and with an allow-list binder plus a surrogate that drops one
// class (the shape save files are read with). Whatever the reader accepts must decode through the
// collection forms or be refused by them, and must write back to a stream that reads again to the
// same bytes. Anything else than a SerializationException is a finding.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "platform/serialization/DictionaryForm.h"
#include "platform/serialization/ISerializationSurrogate.h"
#include "platform/serialization/ISurrogateSelector.h"
#include "platform/serialization/ListForm.h"
#include "platform/serialization/NrbfReader.h"
#include "platform/serialization/NrbfWriter.h"
#include "platform/serialization/TypeRegistry.h"

using namespace serialization;

namespace {

const BoundType kAny{"any"};
const BoundType kDropped{"dropped"};

class AnyBinder : public SerializationBinder {
public:
    const BoundType* BindToType(std::string_view, std::string_view) override { return &kAny; }
};

// Binds the names it knows, whatever the library, and drops everything else.
class DroppingBinder : public SerializationBinder {
public:
    explicit DroppingBinder(const TypeRegistry& registry) : m_registry(registry) {}
    const BoundType* BindToType(std::string_view, std::string_view name) override {
        const BoundType* type = m_registry.FindByName(name);
        return type != nullptr ? type : &kDropped;
    }

private:
    const TypeRegistry& m_registry;
};

class DroppingSelector : public ISurrogateSelector, public ISerializationSurrogate {
public:
    void ChainSelector(ISurrogateSelector*) override {}
    ISurrogateSelector* GetNextSelector() override { return nullptr; }
    ISerializationSurrogate* GetSurrogate(const BoundType* type, ISurrogateSelector*& selector) override {
        if (type != &kDropped) return nullptr;
        selector = this;
        return this;
    }
    void GetObjectData(const Node&, Node&) override {}
    Node* SetObjectData(Node&, ISurrogateSelector*) override { return nullptr; }
};

const DictionaryForm& StringInt32() {
    static const DictionaryForm form("Dict+StrInt", "Lib", DictionaryForm::Kind::String, DictionaryForm::Kind::Int32);
    return form;
}

const DictionaryForm& StringString() {
    static const DictionaryForm form("Dict+StrStr", "Lib", DictionaryForm::Kind::String, DictionaryForm::Kind::String);
    return form;
}

const TypeRegistry& Registry() {
    static const TypeRegistry registry = [] {
        TypeRegistry r;
        static const BoundType payload{"payload"};
        r.Add("Lib", "Payload", payload);
        r.Add("", ListForm::Int32List().name, kAny);
        r.Add("", ListForm::StringList().name, kAny);
        r.Add("Lib", StringInt32().ClassName(), kAny);
        r.Add("Lib", StringString().ClassName(), kAny);
        return r;
    }();
    return registry;
}

void Decode(const Graph& graph) {
    for (std::size_t i = 0; i < graph.Size(); ++i) {
        const Node& node = graph.At(i);
        if (node.kind != NodeKind::Class) continue;
        try {
            if (node.IsClass(ListForm::Int32List().name)) ListForm::ReadInt32(node);
            if (node.IsClass(ListForm::StringList().name)) ListForm::ReadStrings(node);
            if (node.IsClass(StringInt32().ClassName())) {
                StringInt32().Read<std::string, std::int32_t>(node, [](std::string, std::int32_t) {});
            }
            if (node.IsClass(StringString().ClassName())) {
                StringString().Read<std::string, std::string>(node, [](std::string, std::string) {});
            }
        } catch (const SerializationException&) {}
    }
}

// A graph the reader accepted writes without error, and what it writes reads back and writes
// again to the very same bytes.
void CheckRewrite(const Graph& graph, const ReadOptions& options) {
    if (graph.Root() == nullptr) return;
    try {
        const std::vector<std::uint8_t> once = NrbfWriter::Write(graph, *graph.Root());
        const Graph again = NrbfReader::Read(once, options);
        if (again.Root() == nullptr || NrbfWriter::Write(again, *again.Root()) != once) std::abort();
    } catch (const SerializationException&) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    AnyBinder any;
    ReadOptions open(any);
    try {
        const Graph graph = NrbfReader::Read(bytes, open);
        Decode(graph);
        CheckRewrite(graph, open);
    } catch (const SerializationException&) {}

    DroppingBinder dropping(Registry());
    DroppingSelector selector;
    ReadOptions strict(dropping);
    strict.surrogates = &selector;
    try {
        Decode(NrbfReader::Read(bytes, strict));
    } catch (const SerializationException&) {}
    return 0;
}
