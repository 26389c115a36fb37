/*
 * Converts between a dictionary with string or Int32 keys and values and the graph nodes that
 * stand for it in a stream. The constructor builds the class descriptions from the key and value
 * kinds, and the other methods all work from them. When writing, Begin makes the dictionary node
 * and its pair array; when reading, Pairs finds that array and Pair checks one element of it.
 * Input of the wrong shape ends in a SerializationException.
 */
#include "platform/serialization/DictionaryForm.h"

#include <utility>

#include "platform/serialization/SystemTypeNames.h"

namespace serialization {
namespace {

std::string_view TypeName(DictionaryForm::Kind kind) {
    return kind == DictionaryForm::Kind::String ? SystemTypeNames::kString : SystemTypeNames::kInt32;
}

MemberType PairMemberType(DictionaryForm::Kind kind) {
    return kind == DictionaryForm::Kind::String ? MemberType::String() : MemberType::Primitive(PrimitiveType::Int32);
}

// The bucket count written as "HashSize": the smallest prime not below the entry count, at
// least 3. Readers size their table from it and grow as they add, so any such prime serves.
std::int32_t HashSize(std::uint32_t count) {
    // An empty dictionary gets 0, the one result below 3.
    if (count == 0) return 0;
    std::uint32_t n = count < 3 ? 3 : count;
    for (;; ++n) {
        bool prime = n % 2 != 0;
        // Odd divisors up to the square root suffice, as even n is already ruled out: for count 8,
        // 9 fails on 3, 10 is even and 11 is returned.
        for (std::uint32_t d = 3; prime && d * d <= n; d += 2) prime = n % d != 0;
        if (prime) return static_cast<std::int32_t>(n);
    }
}

}  // namespace

DictionaryForm::DictionaryForm(std::string className, std::string library, Kind key, Kind value) {
    const std::string pairName = SystemTypeNames::KeyValuePairOf(TypeName(key), TypeName(value));
    m_comparer.name = SystemTypeNames::EqualityComparerOf(TypeName(key));
    m_pair.name = pairName;
    m_pair.memberNames = {"key", "value"};
    m_pair.memberTypes = {PairMemberType(key), PairMemberType(value)};
    m_pairElement = MemberType::SystemClass(pairName);

    m_empty.name = std::move(className);
    m_empty.library = std::move(library);
    m_empty.memberNames = {"Version", "Comparer", "HashSize"};
    m_empty.memberTypes = {MemberType::Primitive(PrimitiveType::Int32), MemberType::SystemClass(m_comparer.name),
                           MemberType::Primitive(PrimitiveType::Int32)};
    // Copied only once the three shared members are in place, so indexes 0 to 2 mean the same in
    // both forms and the pairs come fourth.
    m_withPairs = m_empty;
    m_withPairs.memberNames.push_back("KeyValuePairs");
    m_withPairs.memberTypes.push_back(MemberType::SystemClass(pairName + "[]"));
}

Node& DictionaryForm::Begin(Graph& graph, std::uint32_t count) const {
    Node& dict = graph.AddClass(count == 0 ? m_empty : m_withPairs);
    // The value indexes follow the member order set in the constructor; index 3 belongs only to
    // the form with pairs.
    dict.values[0] = Value::Int32(static_cast<std::int32_t>(count));
    dict.values[1] = Value::Of(&graph.Singleton(m_comparer));
    dict.values[2] = Value::Int32(HashSize(count));
    if (count != 0) dict.values[3] = Value::Of(&graph.AddArray(m_pairElement, count));
    return dict;
}

// Both forms share one class name, so either is accepted here. The result may be null, which the
// caller must handle.
const Node* DictionaryForm::Pairs(const Node& dict) const {
    if (!dict.IsClass(m_withPairs.name)) throw SerializationException("not a " + m_withPairs.name);
    const Node* pairs = MemberAccess::Object(dict, "KeyValuePairs");
    if (pairs != nullptr && pairs->kind != NodeKind::Array) {
        throw SerializationException("dictionary pairs are not an array");
    }
    return pairs;
}

const Node& DictionaryForm::Pair(const Value& element) const {
    if (!element.IsObject() || !element.GetNode()->IsClass(m_pair.name)) {
        throw SerializationException("a dictionary entry is not a key-value pair");
    }
    const Node& pair = *element.GetNode();
    // Order matters as well as names: past this check, index 0 is the key and index 1 the value.
    if (pair.info->memberNames.size() != 2 || pair.info->memberNames[0] != "key" ||
        pair.info->memberNames[1] != "value") {
        throw SerializationException("a key-value pair without its key and value");
    }
    return pair;
}

}  // namespace serialization
