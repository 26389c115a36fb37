/*
 * Plays the app store's part: it sells the configured products, signs receipts and keeps the
 * player's account in a JSON file. Purchasing::Initialize attaches a listener, and some frames
 * later the Store loads the account, reports its products and delivers what was never confirmed. A
 * purchase runs from InitiatePurchase through Purchase, NewTransaction and Deliver to the
 * listener, and its transaction stays in the account until ConfirmPendingPurchase removes it. One
 * global Store holds all this, and Services::Initialize replaces it, so that call belongs before
 * Purchasing::Initialize.
 */
#include "platform/purchasing/SimulatedStore.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/crypto/ReceiptSignature.h"
#include "platform/crypto/SecureRandom.h"
#include "platform/device/CallRecord.h"
#include "platform/device/DeviceFile.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/Messages.h"
#include "platform/engine/StaticReset.h"
#include "platform/purchasing/Purchasing.h"

namespace purchasing {
namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;
constexpr const char* kRecord = "purchasing";

// An entry of the account file, kept from its creation until the game confirms it. A deferred one
// becomes unconfirmed on approval and only then is delivered.
struct Transaction {
    std::string id, product, state, receipt, signature;  // state: "unconfirmed" or "deferred"
};

std::optional<StoreMode> ModeNamed(const std::string& name) {
    for (StoreMode mode : {StoreMode::Complete, StoreMode::Fail, StoreMode::Defer, StoreMode::Unavailable})
        if (name == ToString(mode)) return mode;
    return std::nullopt;
}

StoreMode ParseMode(const Json& value, const std::string& where) {
    const auto mode = value.is_string() ? ModeNamed(value.get<std::string>()) : std::nullopt;
    if (!mode) throw std::invalid_argument(where + " must be \"complete\", \"fail\", \"defer\" or \"unavailable\"");
    return *mode;
}

// The store as one run sees it: its products, the player's account and what waits to be answered.
class Store final : public StoreController, public StoreExtensions, public TransactionHistoryExtensions {
public:
    // Answers `frames` frames from now on the main thread, unless the store is gone by then.
    void Later(std::function<void()> answer) { Hop(m_alive, SimulatedStore::settings().answerFrames, std::move(answer)); }

    void Attach(StoreListener& listener) { m_listener = &listener; }
    StoreListener* listener() const { return m_listener; }

    // Runs as the delayed answer to Purchasing::Initialize. The order counts: account and products
    // must be in place before the listener is told, and the listener must hold the controller
    // before old transactions reach it.
    void Initialise(StoreListener& listener, const ProductConfiguration& configuration) {
        m_promotional = configuration.promotionalPurchaseHandler();
        LoadAccount();
        const Json metadata = LoadProductFile();
        for (const ProductDefinition& definition : configuration.products()) {
            Product product;
            product.id = definition.id;
            const auto google = definition.storeIds.find(kGooglePlay);
            // Two ids are in play: for a product "gems" with the Google Play id "gems_01", the
            // product file is searched for "gems_01" and the mode settings for "gems". Without a
            // Google Play id both use "gems".
            product.storeSpecificId = google != definition.storeIds.end() ? google->second : definition.id;
            product.type = definition.type;
            const auto entry = metadata.find(product.storeSpecificId);
            // Availability is fixed here; a mode changed to Unavailable later is caught by the
            // switch in Purchase.
            product.availableToPurchase = entry != metadata.end() && entry->is_object() &&
                                          ModeFor(product.id) != StoreMode::Unavailable;
            if (entry != metadata.end() && entry->is_object()) {
                product.metadata.localizedTitle = entry->value("title", "");
                product.metadata.localizedDescription = entry->value("description", "");
                product.metadata.localizedPrice = entry->value("price", 0.0);
                product.metadata.localizedPriceString = entry->value("priceText", "");
                product.metadata.isoCurrencyCode = entry->value("currency", "");
            }
            m_products.push_back(std::move(product));
        }
        // none_of is also true of an empty list, so a configuration without products fails the
        // same way. Waiting transactions are not delivered then and stay in the account.
        if (std::none_of(m_products.begin(), m_products.end(), [](const Product& p) { return p.availableToPurchase; })) {
            listener.OnInitializeFailed(InitializationFailureReason::NoProductsAvailable,
                                        "none of the products is in " + std::string(SimulatedStore::kProductFile));
            return;
        }
        listener.OnInitialized(*this, *this, *this);
        // A deferral outlives the mode that made it: in another mode it is approved now.
        bool changed = false;
        for (Transaction& t : m_transactions)
            if (t.state == "deferred" && ModeFor(t.product) != StoreMode::Defer) {
                t.state = "unconfirmed";
                changed = true;
            }
        if (changed) SaveAccount();
        // Every transaction the game never confirmed is delivered again.
        DeliverUnconfirmed();
    }

    void Detach(StoreListener& listener) {
        // Only the listener now attached is removed, so a late Shutdown from a former one leaves
        // its successor in place.
        if (m_listener == &listener) m_listener = nullptr;
    }

    // StoreController
    const std::vector<Product>& all() const override { return m_products; }
    const Product* WithId(const std::string& id) const override {
        const auto it = std::find_if(m_products.begin(), m_products.end(), [&](const Product& p) { return p.id == id; });
        return it == m_products.end() ? nullptr : &*it;
    }
    const Product* WithStoreSpecificId(const std::string& storeId) const override {
        const auto it = std::find_if(m_products.begin(), m_products.end(),
                                     [&](const Product& p) { return p.storeSpecificId == storeId; });
        return it == m_products.end() ? nullptr : &*it;
    }
    void InitiatePurchase(const std::string& productId) override {
        device::CallRecord::Append(kRecord, "InitiatePurchase", {productId});
        Later([this, productId] { Purchase(productId); });
    }
    void ConfirmPendingPurchase(const Product& product) override {
        device::CallRecord::Append(kRecord, "ConfirmPendingPurchase", {product.id, product.transactionId});
        const auto before = m_transactions.size();
        // Until this removal the product cannot be bought again, and its unconfirmed transaction
        // is delivered anew at the next successful initialisation. An id that matches nothing
        // leaves the file untouched.
        std::erase_if(m_transactions, [&](const Transaction& t) { return t.id == product.transactionId; });
        if (m_transactions.size() != before) SaveAccount();
    }

    // StoreExtensions
    void RegisterDeferredListener(std::function<void(const Product&)> listener) override {
        m_deferred = std::move(listener);
    }
    void RestoreTransactions(std::function<void(bool, const std::string&)> done) override {
        device::CallRecord::Append(kRecord, "RestoreTransactions", OrderedJson::array());
        Later([this, done = std::move(done)] {
            // Each owned product gets a new signed transaction with its own id. The loop walks a
            // copy, so the game's reactions cannot disturb it, and it tests the listener each
            // round because ProcessPurchase may lead to Shutdown; done is then not called.
            for (const std::string& id : std::vector<std::string>(m_owned)) {
                if (!m_listener) return;
                if (const auto t = NewTransaction(id, "unconfirmed")) Deliver(*t);
            }
            if (done) done(true, "");
        });
    }
    void ContinuePromotionalPurchases() override {
        device::CallRecord::Append(kRecord, "ContinuePromotionalPurchases", OrderedJson::array());
        Later([this] {
            // exchange empties the queue before the first purchase, so a promotion handed in
            // during the loop waits for the next call.
            for (const std::string& id : std::exchange(m_promotions, {})) Purchase(id);
        });
    }
    // Only the call record shows the choice; nothing in the store changes.
    void SetStorePromotionVisibility(const Product& product, PromotionVisibility visibility) override {
        device::CallRecord::Append(kRecord, "SetStorePromotionVisibility",
                                   {product.id, visibility == PromotionVisibility::Hide ? "hide" : "default"});
    }

    // TransactionHistoryExtensions
    PurchaseFailureDescription GetLastPurchaseFailureDescription() const override { return m_lastFailure; }

    // Approval turns deferred transactions into unconfirmed ones and saves that before delivering,
    // so it is not lost if the run ends in between. DeliverUnconfirmed then also repeats earlier
    // transactions the game has not confirmed.
    void ApproveDeferred() {
        Later([this] {
            bool changed = false;
            for (Transaction& t : m_transactions)
                if (t.state == "deferred") {
                    t.state = "unconfirmed";
                    changed = true;
                }
            if (!changed) return;
            SaveAccount();
            DeliverUnconfirmed();
        });
    }

    void HandInPromotion(const std::string& productId) {
        const Product* product = WithId(productId);
        // An unknown product or a missing handler drops the promotion. Otherwise it waits in
        // m_promotions until ContinuePromotionalPurchases puts it through Purchase.
        if (!product || !m_promotional) return;
        m_promotions.push_back(productId);
        m_promotional(*product);
    }

private:
    // Counts frames by posting itself again: with 3 frames the work passes through the main-thread
    // queue three times, and the third pass runs the answer.
    static void Hop(std::weak_ptr<void> alive, int frames, std::function<void()> answer) {
        engine::PostToMain([alive = std::move(alive), frames, answer = std::move(answer)]() mutable {
            // The weak pointer expires when the Store is destroyed, which is what allows the
            // answers to capture a raw Store pointer.
            if (alive.expired()) return;
            if (frames > 1) Hop(std::move(alive), frames - 1, std::move(answer));
            else answer();
        });
    }

    // A product's own mode wins over the general one: with mode "fail" and products {"gems":
    // "complete"}, "gems" goes through and the rest are declined.
    static StoreMode ModeFor(const std::string& productId) {
        const auto& settings = SimulatedStore::settings();
        const auto it = settings.products.find(productId);
        return it != settings.products.end() ? it->second : settings.mode;
    }

    Product* Find(const std::string& id) { return const_cast<Product*>(WithId(id)); }

    void Fail(const std::string& productId, PurchaseFailureReason reason, const std::string& message) {
        // Stored before the listener is told, so OnPurchaseFailed can already ask
        // GetLastPurchaseFailureDescription for the message.
        m_lastFailure = {productId, reason, message};
        if (!m_listener) return;
        Product product;
        if (const Product* known = WithId(productId)) product = *known;
        else product.id = productId;
        m_listener->OnPurchaseFailed(product, reason);
    }

    // The tests run from not sold to owned to pending, and the first that holds names the failure.
    // Ownership begins at delivery, so a non-consumable that is delivered but not confirmed counts
    // as a duplicate, while a consumable in that position counts as pending.
    void Purchase(const std::string& productId) {
        const Product* product = WithId(productId);
        if (!product || !product->availableToPurchase)
            return Fail(productId, PurchaseFailureReason::ProductUnavailable, "not sold");
        if (product->type == ProductType::NonConsumable &&
            std::find(m_owned.begin(), m_owned.end(), productId) != m_owned.end())
            return Fail(productId, PurchaseFailureReason::DuplicateTransaction, "already owned");
        if (std::any_of(m_transactions.begin(), m_transactions.end(),
                        [&](const Transaction& t) { return t.product == productId; }))
            return Fail(productId, PurchaseFailureReason::ExistingPurchasePending, "a purchase of it is pending");
        switch (ModeFor(productId)) {
            case StoreMode::Fail: return Fail(productId, PurchaseFailureReason::PaymentDeclined, "declined");
            case StoreMode::Unavailable: return Fail(productId, PurchaseFailureReason::ProductUnavailable, "not sold");
            // A deferred purchase goes to the deferred listener, not to ProcessPurchase. Its
            // transaction blocks another purchase of the product until it is approved and
            // confirmed.
            case StoreMode::Defer: {
                if (!NewTransaction(productId, "deferred")) return;
                if (m_deferred) m_deferred(*product);
                return;
            }
            case StoreMode::Complete: break;
        }
        if (const auto t = NewTransaction(productId, "unconfirmed")) Deliver(*t);
    }

    // A signed transaction of the product, kept in the account; nullopt (the purchase failed) when
    // the store cannot sign.
    std::optional<Transaction> NewTransaction(const std::string& productId, const std::string& state) {
        const Product* product = WithId(productId);
        Transaction t;
        std::uint8_t random[8];
        crypto::SecureRandom::Fill(random, sizeof random);
        // Eight bytes make 16 hex digits, and the 17th place takes the final zero. Each snprintf
        // writes two digits and a zero that the next one overwrites: bytes 0x0a and 0xff become
        // "0aff".
        char hex[17];
        for (int i = 0; i < 8; ++i) std::snprintf(hex + 2 * i, 3, "%02x", random[i]);
        t.id = "GPA." + std::string(hex, 16);
        t.product = productId;
        t.state = state;
        const OrderedJson receipt{{"store", kGooglePlay},
                                  {"transaction", t.id},
                                  {"product", productId},
                                  {"storeId", product ? product->storeSpecificId : productId},
                                  {"time", engine::Clock::FormatIso8601(engine::Clock::UtcNow())}};
        // The signature covers exactly this text, so receipt and signature must be stored and
        // passed on unchanged.
        t.receipt = receipt.dump();
        try {
            t.signature = crypto::ReceiptSignature::Sign(SigningKey(), t.receipt);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("The simulated store cannot sign a receipt: ") + e.what());
            Fail(productId, PurchaseFailureReason::Unknown, "no signing key");
            return std::nullopt;
        }
        // Saved before delivery, so a run that ends before the game confirms still finds the
        // transaction next time.
        m_transactions.push_back(t);
        SaveAccount();
        return t;
    }

    void DeliverUnconfirmed() {
        // Deliver may confirm a transaction and so erase it from m_transactions; the copy keeps
        // this loop's iterators valid.
        for (const Transaction& t : std::vector<Transaction>(m_transactions))
            if (t.state == "unconfirmed") Deliver(t);
    }

    // Hands the transaction to the game; an answer of Complete confirms it at once.
    void Deliver(const Transaction& t) {
        Product* product = Find(t.product);
        // Without a product or a listener the transaction stays unconfirmed and waits for a later
        // delivery.
        if (!product || !m_listener) return;
        product->receipt = t.receipt;
        product->receiptSignature = t.signature;
        product->transactionId = t.id;
        // A non-consumable becomes owned on delivery, before the game answers. The search keeps a
        // redelivery or a restore from listing it twice.
        if (product->type == ProductType::NonConsumable &&
            std::find(m_owned.begin(), m_owned.end(), t.product) == m_owned.end()) {
            m_owned.push_back(t.product);
            SaveAccount();
        }
        const Product delivered = *product;
        if (m_listener->ProcessPurchase(PurchaseEvent{delivered}) == PurchaseProcessingResult::Complete)
            ConfirmPendingPurchase(delivered);
    }

    // A key given through SetSigningKey comes first; otherwise the package's key file is read at
    // the first signing and kept. The exception for an unreadable file is caught in
    // NewTransaction.
    std::string SigningKey() {
        if (!m_signingKey.empty()) return m_signingKey;
        const auto key = engine::Files::ReadText(engine::Files::PackagePath() / SimulatedStore::kSigningKeyFile);
        if (!key) throw std::runtime_error(std::string("no ") + SimulatedStore::kSigningKeyFile + " in the package");
        m_signingKey = *key;
        return m_signingKey;
    }

    // Returns the products under "GooglePlay", keyed by store-specific id. A missing file, invalid
    // JSON and a wrong shape all give an empty object, which makes each product unavailable and
    // ends in NoProductsAvailable.
    static Json LoadProductFile() {
        std::string reason;
        const auto text = engine::Files::ReadText(engine::Files::PackagePath() / SimulatedStore::kProductFile, &reason);
        Json document = text ? Json::parse(*text, nullptr, false) : Json();
        const auto products = document.is_object() ? document.find(kGooglePlay) : document.end();
        if (!document.is_object() || products == document.end() || !products->is_object()) {
            engine::Log::Error(std::string("The simulated store's ") + SimulatedStore::kProductFile +
                               " has no object \"GooglePlay\"" + (reason.empty() ? "" : ": " + reason) +
                               "; nothing is sold");
            return Json::object();
        }
        return *products;
    }

    // Reads the account all or nothing: a fault halfway clears what was already taken over. A
    // missing file means an empty account and is not an error.
    void LoadAccount() {
        m_owned.clear();
        m_transactions.clear();
        const auto path = SimulatedStore::AccountPath();
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) return;
        std::string fault;
        try {
            const auto text = engine::Files::ReadText(path, &fault);
            if (!text) throw std::runtime_error(fault.empty() ? "unreadable" : fault);
            const Json account = Json::parse(*text);
            for (const Json& id : account.at("owned")) m_owned.push_back(id.get<std::string>());
            for (const Json& t : account.at("transactions")) {
                Transaction read{t.at("id").get<std::string>(), t.at("product").get<std::string>(),
                                 t.at("state").get<std::string>(), t.at("receipt").get<std::string>(),
                                 t.at("signature").get<std::string>()};
                // Other states are refused because nothing would deliver or approve such a
                // transaction, yet it would block purchases of its product.
                if (read.state != "unconfirmed" && read.state != "deferred")
                    throw std::runtime_error("a transaction in the state \"" + read.state + "\"");
                m_transactions.push_back(std::move(read));
            }
            return;
        } catch (const std::exception& e) {
            fault = e.what();
        }
        m_owned.clear();
        m_transactions.clear();
        auto bad = path;
        bad += ".bad";
        // The file is moved aside since the next SaveAccount would overwrite it.
        std::filesystem::rename(path, bad, ec);
        engine::Log::Error("The simulated store's account " + path.string() + " is unreadable (" + fault +
                           "); it is set aside as " + bad.filename().string() + " and the account starts empty");
    }

    // Called after each change to m_owned or m_transactions, so the file follows memory. A failed
    // write is only logged, and the store goes on with the account in memory.
    void SaveAccount() {
        OrderedJson transactions = OrderedJson::array();
        for (const Transaction& t : m_transactions)
            transactions.push_back(
                {{"id", t.id}, {"product", t.product}, {"state", t.state}, {"receipt", t.receipt}, {"signature", t.signature}});
        const OrderedJson account{{"owned", m_owned}, {"transactions", std::move(transactions)}};
        const auto path = SimulatedStore::AccountPath();
        std::error_code ec;
        std::filesystem::create_directories(path.parent_path(), ec);
        if (const auto written = engine::Files::WriteFileAtomic(path, account.dump(2) + "\n"); !written)
            engine::Log::Error("The simulated store's account " + path.string() + " was not written: " + written.error());
    }

public:
    std::string m_signingKey;

private:
    std::shared_ptr<void> m_alive_owner = std::make_shared<int>(0);
    std::weak_ptr<void> m_alive = m_alive_owner;
    // Not owned; null before Attach and after Detach, so it is tested before use.
    StoreListener* m_listener = nullptr;
    ProductConfiguration::PromotionalPurchaseHandler m_promotional;
    std::function<void(const Product&)> m_deferred;
    // WithId and WithStoreSpecificId hand out pointers into this vector, so adding to it can
    // invalidate them; only Initialise adds.
    std::vector<Product> m_products;
    std::vector<std::string> m_owned;
    std::vector<Transaction> m_transactions;
    std::vector<std::string> m_promotions;
    PurchaseFailureDescription m_lastFailure;
};

SimulatedStore::Settings g_settings;
std::unique_ptr<Store> g_store;
std::string g_signingKey;
std::optional<InitializationFailureReason> g_failInitialisation;

// Destroying the Store also drops its delayed answers, as their weak pointers expire.
const bool g_reset = engine::StaticReset::Register([] {
    g_settings = {};
    g_store.reset();
    g_signingKey.clear();
    g_failInitialisation.reset();
});

const bool g_deviceKey = device::DeviceFile::RegisterKey(
    "purchasing", [](const Json& value) { g_settings = SimulatedStore::ParseSettings(value); });

}  // namespace

const char* ToString(StoreMode mode) {
    switch (mode) {
        case StoreMode::Complete: return "complete";
        case StoreMode::Fail: return "fail";
        case StoreMode::Defer: return "defer";
        case StoreMode::Unavailable: break;
    }
    return "unavailable";
}

SimulatedStore::Settings& SimulatedStore::settings() { return g_settings; }

// Keys left out keep their defaults. An unknown key or mode throws, so the caller's assignment
// does not happen and the settings in force stay as they were.
SimulatedStore::Settings SimulatedStore::ParseSettings(const Json& value) {
    if (!value.is_object()) throw std::invalid_argument("must be an object with \"mode\", \"products\" or \"frames\"");
    Settings parsed;
    for (const auto& [key, item] : value.items()) {
        if (key == "mode") {
            parsed.mode = ParseMode(item, "\"mode\"");
        } else if (key == "products") {
            if (!item.is_object()) throw std::invalid_argument("\"products\" must map product ids to modes");
            for (const auto& [id, mode] : item.items()) parsed.products[id] = ParseMode(mode, "\"products\"." + id);
        } else if (key == "frames") {
            if (!item.is_number_integer() || item.get<long long>() < 1 || item.get<long long>() > 100000)
                throw std::invalid_argument("\"frames\" must be a whole number from 1 to 100000");
            parsed.answerFrames = item.get<int>();
        } else {
            throw std::invalid_argument("unknown setting \"" + key + "\" (mode, products, frames)");
        }
    }
    return parsed;
}

std::filesystem::path SimulatedStore::AccountPath() {
    return engine::Files::PersistentDataPath() / "device" / "simulated-store.json";
}

void SimulatedStore::SetSigningKey(std::string privatePem) {
    g_signingKey = std::move(privatePem);
    if (g_store) g_store->m_signingKey = g_signingKey;
}

void SimulatedStore::FailNextInitialisation(InitializationFailureReason reason) { g_failInitialisation = reason; }

void SimulatedStore::ApproveDeferred() {
    if (g_store) g_store->ApproveDeferred();
}

void SimulatedStore::HandInPromotionalPurchase(const std::string& productId) {
    if (g_store) g_store->HandInPromotion(productId);
}

engine::PlatformTask<void> Services::Initialize(const std::string& environment) {
    device::CallRecord::Append(kRecord, "Services.Initialize", {environment});
    engine::PlatformTask<void> task;
    auto completion = task.GetCompletion();
    g_store = std::make_unique<Store>();
    g_store->m_signingKey = g_signingKey;
    // The general mode is read when the answer runs, not when the call is made; modes set for
    // single products play no part here.
    g_store->Later([completion]() mutable {
        if (g_settings.mode == StoreMode::Unavailable)
            completion.SetException(std::make_exception_ptr(std::runtime_error("the store's services are unavailable")));
        else completion.SetResult();
    });
    return task;
}

void Purchasing::Initialize(StoreListener& listener, const ProductConfiguration& configuration) {
    device::CallRecord::Append(kRecord, "Initialize", OrderedJson::array());
    // Purchasing also works without a prior Services::Initialize, by making its own Store.
    if (!g_store) {
        g_store = std::make_unique<Store>();
        g_store->m_signingKey = g_signingKey;
    }
    Store* store = g_store.get();
    store->Attach(listener);
    // The configuration is copied because the caller's may be gone by then. The listener is not
    // captured but asked for when the answer runs, so a Shutdown in between means no call to it.
    store->Later([store, configuration] {
        StoreListener* listener = store->listener();
        if (!listener) return;
        // exchange takes the ordered failure and clears it, so it strikes one initialisation and
        // not the one after.
        if (const auto reason = std::exchange(g_failInitialisation, std::nullopt)) {
            listener->OnInitializeFailed(*reason, "the simulated store was told to fail");
            return;
        }
        store->Initialise(*listener, configuration);
    });
}

// Pending answers still run after this but find no listener; a transaction they make stays in the
// account for a later initialisation.
void Purchasing::Shutdown(StoreListener& listener) {
    if (g_store) g_store->Detach(listener);
}

}  // namespace purchasing
