/*
 * Reads one small stream under different binders and surrogate selectors to pin down what each
 * hook changes. HolderStream writes a Holder whose first two members share one Gone object; the
 * binder turns library and class name into a BoundType, and a selector may then replace the
 * object. Bound types are told apart by address, so the tests compare against the two constants
 * below.
 */
#include <gtest/gtest.h>

#include "platform/serialization/ISerializationSurrogate.h"
#include "platform/serialization/ISurrogateSelector.h"
#include "platform/serialization/MemberAccess.h"
#include "platform/serialization/NrbfReader.h"
#include "platform/serialization/NrbfWriter.h"
#include "platform/serialization/TypeRegistry.h"

namespace serialization {
namespace {

const BoundType kHolder{"Holder"};
const BoundType kGone{"Gone"};

const ClassInfo& HolderInfo() {
    static const ClassInfo info{"Holder",
                                "Lib",
                                {"first", "second", "n"},
                                {MemberType::Class("Gone", "Lib"), MemberType::Class("Gone", "Lib"),
                                 MemberType::Primitive(PrimitiveType::Int32)}};
    return info;
}

const ClassInfo& GoneInfo() {
    static const ClassInfo info{"Gone", "Lib", {"x"}, {MemberType::Primitive(PrimitiveType::Int32)}};
    return info;
}

std::vector<std::uint8_t> HolderStream() {
    Graph g;
    Node& root = g.AddClass(HolderInfo());
    Node& gone = g.AddClass(GoneInfo());
    gone.values[0] = Value::Int32(1);
    // One object stands behind both members, so a replacement made per object can be told from one
    // made per reference.
    root.values = {Value::Of(&gone), Value::Of(&gone), Value::Int32(42)};
    return NrbfWriter::Write(g, root);
}

// Replaces every object of one type by null, as a selector that is its own surrogate.
class NullingSelector : public ISurrogateSelector, public ISerializationSurrogate {
public:
    explicit NullingSelector(const BoundType* type) : m_type(type) {}
    void ChainSelector(ISurrogateSelector*) override {}
    ISurrogateSelector* GetNextSelector() override { return nullptr; }
    ISerializationSurrogate* GetSurrogate(const BoundType* type, ISurrogateSelector*& selector) override {
        // Matching is by address: the selector takes effect only when the binder yields the same
        // BoundType it was built with.
        if (type != m_type) return nullptr;
        // The out parameter names the selector that supplied the surrogate; it comes back as the
        // argument of SetObjectData, which checks it.
        selector = this;
        return this;
    }
    void GetObjectData(const Node&, Node&) override {}
    Node* SetObjectData(Node&, ISurrogateSelector* selector) override {
        EXPECT_EQ(selector, this);
        ++calls;
        // The returned node takes the object's place, so null here makes the references to it
        // null.
        return nullptr;
    }
    int calls = 0;

private:
    const BoundType* m_type;
};

class ReadHooks : public ::testing::Test {
protected:
    void SetUp() override {
        registry.Add("Lib", "Holder", kHolder);
        registry.Add("Lib", "Gone", kGone);
    }
    TypeRegistry registry;
};

TEST_F(ReadHooks, RegistryBinderBindsOnlyExactLibraryAndName) {
    RegistryBinder binder(registry);
    EXPECT_EQ(binder.BindToType("Lib", "Holder"), &kHolder);
    EXPECT_EQ(binder.BindToType("Other", "Holder"), nullptr);
    EXPECT_EQ(binder.BindToType("Lib", "holder"), nullptr);
    EXPECT_EQ(registry.FindByName("Gone"), &kGone);
}

TEST_F(ReadHooks, ReadObjectsCarryTheirBoundTypes) {
    RegistryBinder binder(registry);
    const Graph g = NrbfReader::Read(HolderStream(), ReadOptions(binder));
    EXPECT_EQ(g.Root()->type, &kHolder);
    EXPECT_EQ(MemberAccess::Object(*g.Root(), "first")->type, &kGone);
}

TEST_F(ReadHooks, AClassTheBinderRefusesFailsTheRead) {
    TypeRegistry onlyHolder;
    onlyHolder.Add("Lib", "Holder", kHolder);
    RegistryBinder binder(onlyHolder);
    // EXPECT_THROW would check the exception's type only, so it is caught by hand to compare the
    // message, which names the class missing from this registry.
    try {
        NrbfReader::Read(HolderStream(), ReadOptions(binder));
        FAIL() << "the read succeeded";
    } catch (const SerializationException& e) {
        EXPECT_STREQ(e.what(), "Unable to find type Gone");
    }
}

TEST_F(ReadHooks, SurrogateReplacesTheObjectForEveryReference) {
    RegistryBinder binder(registry);
    NullingSelector selector(&kGone);
    ReadOptions options(binder);
    options.surrogates = &selector;
    const Graph g = NrbfReader::Read(HolderStream(), options);
    // Two members refer to the one Gone object, yet the surrogate runs once and both end up null,
    // while the neighbouring n keeps 42.
    EXPECT_EQ(selector.calls, 1);
    EXPECT_TRUE(g.Root()->Member("first")->IsNull());
    EXPECT_TRUE(g.Root()->Member("second")->IsNull());
    EXPECT_EQ(MemberAccess::Int32(*g.Root(), "n", 0), 42);
}

TEST_F(ReadHooks, SurrogateOfTheRootLeavesNoRoot) {
    RegistryBinder binder(registry);
    NullingSelector selector(&kHolder);
    ReadOptions options(binder);
    options.surrogates = &selector;
    // Replacing the root itself by null is no error: the read returns a graph without a root.
    EXPECT_EQ(NrbfReader::Read(HolderStream(), options).Root(), nullptr);
}

TEST(BoundTypeTest, IsAFollowsTheBaseChain) {
    const BoundType base{"Base"};
    // The chain leads from derived to base only, and a type counts as its own kind.
    const BoundType derived{"Derived", &base};
    EXPECT_TRUE(derived.IsA(&base));
    EXPECT_TRUE(derived.IsA(&derived));
    EXPECT_FALSE(base.IsA(&derived));
}

}  // namespace
}  // namespace serialization
