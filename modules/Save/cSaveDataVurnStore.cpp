/*
 * Converts the store's saved state to and from a serialization graph and answers questions about
 * it. WriteGraph and FromGraph carry five members across, each optional, so a null member stays
 * distinct from an empty one. The getters treat a missing member as empty, and the methods that
 * add or set entries create it first. ResetToDefault and FixSaveData both end in ApplyDefaults,
 * which fills in the catalog's currencies and default items. Once AddPendingCallbacks has run, the
 * store's purchase events keep the pending list up to date.
 */
#include <algorithm>

#include "modules/Helpers/IntegerMath.h"
#include "modules/Save/cSaveDataComponent_VurnStore.h"
#include "modules/Save/cSaveDataTypes.h"
#include "modules/Store/cVurnStore.h"
#include "modules/Store/cVurnStoreCatalog.h"
#include "platform/serialization/DictionaryForm.h"
#include "platform/serialization/ListForm.h"
#include "platform/serialization/MemberAccess.h"

using serialization::ClassInfo;
using serialization::DictionaryForm;
using serialization::MemberType;
using serialization::Value;
using Payload = cSaveDataComponent_VurnStore::cSaveDataVurnStore;
using StrInt = cSaveDataComponent_VurnStore::cVurnStoreStrInt;
using StrStr = cSaveDataComponent_VurnStore::cVurnStoreStrStr;

namespace {

const std::string kLibrary(Varnel::SaveData::cSaveDataTypes::kLibrary);

// Built on first use and then shared, so the writer, the reader and PayloadInfo agree on the
// dictionary's class name and value kind.
const DictionaryForm& StrIntForm() {
    static const DictionaryForm form(std::string(StrInt::StaticType().name), kLibrary, DictionaryForm::Kind::String,
                                     DictionaryForm::Kind::Int32);
    return form;
}

const DictionaryForm& StrStrForm() {
    static const DictionaryForm form(std::string(StrStr::StaticType().name), kLibrary, DictionaryForm::Kind::String,
                                     DictionaryForm::Kind::String);
    return form;
}

// Names and types are parallel lists: entry i of one describes entry i of the other, and
// WriteGraph fills the node's values by the same index. Adding or moving a member means changing
// all three together.
const ClassInfo& PayloadInfo() {
    static const ClassInfo info{
        std::string(Payload::StaticType().name),
        kLibrary,
        {"m_VurnStoreInventory", "m_VurnStoreUpgrades", "m_VurnStoreCurrencies", "m_VurnStoreCategories",
         "m_VurnStorePendingPurchases"},
        {MemberType::Class(StrIntForm().ClassName(), kLibrary), MemberType::Class(StrIntForm().ClassName(), kLibrary),
         MemberType::Class(StrIntForm().ClassName(), kLibrary), MemberType::Class(StrStrForm().ClassName(), kLibrary),
         MemberType::SystemClass(serialization::ListForm::StringList().name)}};
    return info;
}

// Keeps missing and empty apart: no dictionary becomes Null, while an empty one is still built as
// an object.
template <typename Dict>
Value DictionaryValue(serialization::Graph& graph, const DictionaryForm& form, const std::optional<Dict>& dict) {
    return dict ? Value::Of(&form.Build(graph, *dict)) : Value::Null();
}

// Fetches the member as an instance of the form's class and copies its pairs into a fresh Dict; a
// null member gives nullopt, not an empty dictionary.
template <typename Dict, typename V>
std::optional<Dict> ReadDictionary(const serialization::Node& payload, const char* member, const DictionaryForm& form) {
    const serialization::Node* node = serialization::MemberAccess::Instance(payload, member, form.ClassName());
    if (node == nullptr) return std::nullopt;
    Dict dict;
    form.Read<std::string, V>(*node, [&](std::string key, V value) {
        // emplace leaves an existing key untouched and reports false, so a repeated key is refused
        // instead of one of its values silently winning.
        if (!dict.emplace(std::move(key), std::move(value)).second) {
            throw serialization::SerializationException(std::string(member) + " holds a key twice");
        }
    });
    return dict;
}

}  // namespace

const serialization::BoundType& StrInt::StaticType() {
    static const serialization::BoundType type{"cSaveDataComponent_VurnStore+cVurnStoreStrInt"};
    return type;
}

const serialization::BoundType& StrStr::StaticType() {
    static const serialization::BoundType type{"cSaveDataComponent_VurnStore+cVurnStoreStrStr"};
    return type;
}

// Naming the base descriptor ties this payload to cSaveData as its parent type.
const serialization::BoundType& Payload::StaticType() {
    static const serialization::BoundType type{"cSaveDataComponent_VurnStore+cSaveDataVurnStore",
                                               &cSaveData::StaticType()};
    return type;
}

serialization::Node& Payload::WriteGraph(serialization::Graph& graph) const {
    serialization::Node& node = graph.AddClass(PayloadInfo());
    node.values[0] = DictionaryValue(graph, StrIntForm(), m_VurnStoreInventory);
    node.values[1] = DictionaryValue(graph, StrIntForm(), m_VurnStoreUpgrades);
    node.values[2] = DictionaryValue(graph, StrIntForm(), m_VurnStoreCurrencies);
    node.values[3] = DictionaryValue(graph, StrStrForm(), m_VurnStoreCategories);
    node.values[4] = m_VurnStorePendingPurchases
                         ? Value::Of(&serialization::ListForm::Build(graph, *m_VurnStorePendingPurchases))
                         : Value::Null();
    return node;
}

// Looks members up by name, so unlike WriteGraph it does not depend on their index. An exception
// on the way discards the half-filled payload, which the unique_ptr owns.
std::unique_ptr<Payload> Payload::FromGraph(const serialization::Node& node) {
    auto payload = std::make_unique<Payload>();
    payload->m_VurnStoreInventory = ReadDictionary<StrInt, std::int32_t>(node, "m_VurnStoreInventory", StrIntForm());
    payload->m_VurnStoreUpgrades = ReadDictionary<StrInt, std::int32_t>(node, "m_VurnStoreUpgrades", StrIntForm());
    payload->m_VurnStoreCurrencies = ReadDictionary<StrInt, std::int32_t>(node, "m_VurnStoreCurrencies", StrIntForm());
    payload->m_VurnStoreCategories = ReadDictionary<StrStr, std::string>(node, "m_VurnStoreCategories", StrStrForm());
    const serialization::Node* pending = serialization::MemberAccess::Instance(
        node, "m_VurnStorePendingPurchases", serialization::ListForm::StringList().name);
    if (pending != nullptr) payload->m_VurnStorePendingPurchases = serialization::ListForm::ReadStrings(*pending);
    return payload;
}

StrInt& Payload::Inventory() {
    if (!m_VurnStoreInventory) m_VurnStoreInventory.emplace();
    return *m_VurnStoreInventory;
}

StrInt& Payload::Currencies() {
    if (!m_VurnStoreCurrencies) m_VurnStoreCurrencies.emplace();
    return *m_VurnStoreCurrencies;
}

std::vector<std::string>& Payload::Pending() {
    if (!m_VurnStorePendingPurchases) m_VurnStorePendingPurchases.emplace();
    return *m_VurnStorePendingPurchases;
}

// An amount of -1 means owning the item once: it is refused if HavePurchase already reports the
// item, else the count becomes 1. Any other amount is added, with a new key starting from 0, so 2
// owned plus 3 gives 5.
bool Payload::AddPurchase(const std::string& strID, std::int32_t nAmount) {
    if (nAmount == -1) {
        if (HavePurchase(strID)) return false;
        Inventory()[strID] = 1;
        return true;
    }
    std::int32_t& count = Inventory()[strID];
    count = IntegerMath::Add(count, nAmount);
    return true;
}

bool Payload::RemovePurchase(const std::string& strID, std::int32_t nAmount) {
    if (!HavePurchase(strID)) return false;
    std::int32_t& count = Inventory()[strID];
    // Taking 5 from 2 gives -3, which is raised to 0. The key stays in the dictionary with that 0.
    count = std::max(IntegerMath::Sub(count, nAmount), 0);
    return true;
}

// Uses find because operator[] would insert the key and cannot be called on a const dictionary; a
// missing dictionary or key counts as 0.
std::int32_t Payload::GetPurchaseCount(const std::string& strID) const {
    if (!m_VurnStoreInventory) return 0;
    const auto it = m_VurnStoreInventory->find(strID);
    return it == m_VurnStoreInventory->end() ? 0 : it->second;
}

std::int32_t Payload::GetUpgradeLevel(const std::string& strID) const {
    if (!m_VurnStoreUpgrades) return 0;
    const auto it = m_VurnStoreUpgrades->find(strID);
    return it == m_VurnStoreUpgrades->end() ? 0 : it->second;
}

void Payload::SetUpgradeLevel(const std::string& strID, std::int32_t level) {
    if (!m_VurnStoreUpgrades) m_VurnStoreUpgrades.emplace();
    (*m_VurnStoreUpgrades)[strID] = level;
}

// An empty category name has no selection. The result may still hold an empty string, which
// ApplyDefaults treats as no choice.
std::optional<std::string> Payload::GetCategorySelection(const std::string& strCategory) const {
    if (strCategory.empty() || !m_VurnStoreCategories) return std::nullopt;
    const auto it = m_VurnStoreCategories->find(strCategory);
    if (it == m_VurnStoreCategories->end()) return std::nullopt;
    return it->second;
}

void Payload::SelectInCategory(const std::string& strCategory, const std::string& strID) {
    if (!m_VurnStoreCategories) m_VurnStoreCategories.emplace();
    (*m_VurnStoreCategories)[strCategory] = strID;
}

std::int32_t Payload::GetCurrency(const std::string& strCurrency) const {
    if (!m_VurnStoreCurrencies) return 0;
    const auto it = m_VurnStoreCurrencies->find(strCurrency);
    return it == m_VurnStoreCurrencies->end() ? 0 : it->second;
}

// Returns the balance after the change. A currency not yet present starts from 0, so adding 50
// gives 50, and adding -20 after that gives 30.
std::int32_t Payload::AddCurrency(const std::string& strCurrency, std::int32_t nAmount) {
    std::int32_t& balance = Currencies()[strCurrency];
    balance = IntegerMath::Add(balance, nAmount);
    return balance;
}

// Tests for the key, not the amount: a balance of 0 still counts, which keeps ApplyDefaults from
// refilling a currency that was spent.
bool Payload::HaveCurrency(const std::string& strCurrency) const {
    return m_VurnStoreCurrencies && m_VurnStoreCurrencies->contains(strCurrency);
}

bool Payload::HasPendingPurchase(const std::string& strID) const {
    return m_VurnStorePendingPurchases &&
           std::find(m_VurnStorePendingPurchases->begin(), m_VurnStorePendingPurchases->end(), strID) !=
               m_VurnStorePendingPurchases->end();
}

bool Payload::HasPurchasedAnIAPBefore() const { return m_VurnStoreInventory && !m_VurnStoreInventory->empty(); }

void Payload::AddPendingPurchase(const std::string& strID) { Pending().push_back(strID); }

// Takes off one entry per call, since the same ID may be pending twice: removing a from a, b, a
// leaves b, a. An ID that is not pending changes nothing.
void Payload::RemoveFirstPending(const std::string& strID) {
    std::vector<std::string>& pending = Pending();
    const auto it = std::find(pending.begin(), pending.end(), strID);
    if (it != pending.end()) pending.erase(it);
}

// The reason plays no part: any failure takes one entry off the list.
void Payload::RemovePendingPurchase(const std::string& strID, purchasing::PurchaseFailureReason) {
    RemoveFirstPending(strID);
}

// Only the ID is used, so a restore and a purchase are treated alike.
void Payload::RemovePendingPurchaseOrRestore(const std::string& strID, const std::string&, std::int32_t, bool, bool) {
    RemoveFirstPending(strID);
}

// emplace discards what each member held and leaves it empty, so nothing of the old state survives
// into the defaults.
void Payload::ResetToDefault() {
    m_VurnStoreInventory.emplace();
    m_VurnStoreUpgrades.emplace();
    m_VurnStoreCurrencies.emplace();
    m_VurnStoreCategories.emplace();
    m_VurnStorePendingPurchases.emplace();
    ApplyDefaults();
}

// Creates only the members that are missing and keeps existing contents, so it suits a payload
// just read from a file.
void Payload::FixSaveData() {
    if (!m_VurnStoreInventory) m_VurnStoreInventory.emplace();
    if (!m_VurnStoreUpgrades) m_VurnStoreUpgrades.emplace();
    if (!m_VurnStoreCurrencies) m_VurnStoreCurrencies.emplace();
    if (!m_VurnStoreCategories) m_VurnStoreCategories.emplace();
    if (!m_VurnStorePendingPurchases) m_VurnStorePendingPurchases.emplace();
    ApplyDefaults();
}

// Adds only what is absent, so running it again on the same payload changes nothing.
void Payload::ApplyDefaults() {
    using Varnel::Store::cVurnStoreCatalog;
    for (const auto& [currency, balance] : cVurnStoreCatalog::Currencies()) {
        if (!HaveCurrency(currency)) Currencies()[currency] = balance;
    }
    for (const auto& [name, category] : cVurnStoreCatalog::Categories()) {
        if (category.m_Default.empty()) continue;
        // An owned count of 0 or less is set to 1, so the default item of a category is owned
        // before it can be selected below.
        if (GetPurchaseCount(category.m_Default) <= 0) Inventory()[category.m_Default] = 1;
        const std::optional<std::string> selected = GetCategorySelection(category.m_Name);
        if (!selected || selected->empty()) SelectInCategory(category.m_Name, category.m_Default);
    }
}

void Payload::AddPendingCallbacks() {
    using Varnel::Store::cVurnStore;
    // A second call would connect the handlers twice and enter each started purchase twice.
    if (m_Started) return;
    // The handlers capture this, so the payload must stay alive at the same address while they are
    // connected.
    m_Started = cVurnStore::OnStorePurchaseStarted.Connect([this](const std::string& id) { AddPendingPurchase(id); });
    m_Failed = cVurnStore::OnStorePurchaseFailed.Connect(
        [this](const std::string& id, purchasing::PurchaseFailureReason reason) { RemovePendingPurchase(id, reason); });
    m_Completed = cVurnStore::OnStorePurchaseCompleted.Connect(
        [this](const std::string& id, const std::string& storeId, std::int32_t amount, bool restored, bool real) {
            RemovePendingPurchaseOrRestore(id, storeId, amount, restored, real);
        });
}
