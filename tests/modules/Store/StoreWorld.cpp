/*
 * Builds a running world around the store and its save component, with a simulated app store that
 * signs receipts with a key pair made for the fixture. The constructor fills the package folder,
 * Start creates the objects and attaches the recorder, and Step moves time on. Stop drops the
 * world but leaves the folders, so Restart finds the same saves and account. WriteAccount and
 * ReadAccount work on the account file directly, past the running store. Step, Store and Save need
 * a started world.
 */
#include "tests/modules/Store/StoreWorld.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "framework/Runtime/KelvaneMain.h"
#include "framework/Runtime/KelvaneManager.h"
#include "framework/Runtime/Main.h"
#include "modules/Save/cSaveDataComponent_VurnStore.h"
#include "modules/Save/SaveDataObjects.h"
#include "modules/Save/cSaveDataManager.h"
#include "platform/android/DesktopSystem.h"
#include "platform/engine/Files.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/purchasing/SimulatedStore.h"

namespace storetest {
namespace {

using Varnel::Store::cVurnStore;

std::string ReasonName(purchasing::PurchaseFailureReason reason) { return purchasing::ToString(reason); }

}  // namespace

// The public key goes into the package under the file name given in the config, and Start hands
// the private one to the simulated store. The two must stay a pair, or ordinary purchases would
// fail their receipt check.
StoreWorld::StoreWorld() : m_keys(crypto::ReceiptSignature::GenerateKeyPair()) {
    std::filesystem::copy_file(std::filesystem::path(RB_SOURCE_DIR) / "content" /
                                   purchasing::SimulatedStore::kProductFile,
                               m_package.path() / purchasing::SimulatedStore::kProductFile);
    std::ofstream(m_package.path() / "receipt-key.pem") << m_keys.publicPem;
    m_config.appIdentifier = "com.example.runningback";
    m_config.settings = {"purchasing.receiptkey", "receipt-key.pem"};
}

// Runs before the members are destroyed, so the world goes and the preferences close while the
// folders and the config still exist.
StoreWorld::~StoreWorld() { Stop(); }

void StoreWorld::Start(bool initialise) {
    // The paths are set before the world exists, so what its objects open lies in this fixture's
    // folders.
    engine::Files::SetPersistentDataPath(m_data.path());
    engine::Files::SetPackagePath(m_package.path());
    engine::PlayerPrefs::Close();
    Kelvane::Base::Runtime::KelvaneMain::SetUniqueGameIDFor(m_config.appIdentifier);
    m_world.emplace();
    android::DesktopSystem::Install();
    purchasing::SimulatedStore::settings().answerFrames = kAnswerFrames;
    purchasing::SimulatedStore::SetSigningKey(m_keys.privatePem);
    // Subscribes before the game objects are created, so events raised while they start up are
    // caught as well.
    Record();

    auto& root = engine::GameObject::Create("KelvaneManager");
    // Kept inactive until the component's config points at m_config, so the manager is not
    // activated without it.
    root.SetActive(false);
    root.AddComponent<Kelvane::Base::Runtime::KelvaneManager>().config = &m_config;
    root.SetActive(true);
    engine::GameObject::Create("VurnStoreManager").AddComponent<cVurnStore>();
    Varnel::SaveData::AddSaveDataComponents(engine::GameObject::Create("SaveDataManager"));
    // One frame is fewer than the three the simulated store waits, so without `initialise` the
    // caller gets a world whose purchasing has not answered.
    Step();
    if (initialise) Settle();
}

void StoreWorld::Restart(bool initialise) {
    // Copied before the old world goes and put back after the new one is built, so modes chosen by
    // a test hold across the restart.
    const auto settings = purchasing::SimulatedStore::settings();
    Stop();
    Start(false);
    purchasing::SimulatedStore::settings() = settings;
    purchasing::SimulatedStore::settings().answerFrames = kAnswerFrames;
    if (initialise) Settle();
}

void StoreWorld::Stop() {
    // Does nothing when no world is held, so a test may call Stop itself before the destructor
    // does. The preferences close after the world, which leaves them available during its
    // teardown.
    m_world.reset();
    engine::PlayerPrefs::Close();
}

void StoreWorld::Step(int frames) {
    // A fixed step makes delays countable: 6 frames are 0.1 s.
    for (int i = 0; i < frames; ++i) m_world->Step(1.f / 60.f);
}

// 4 * 3 + 12 = 24 frames, or 0.4 s: four answers in a row and 0.2 s more for the store's own
// delays of a tenth of a second.
void StoreWorld::Settle() { Step(4 * kAnswerFrames + 12); }

cVurnStore& StoreWorld::Store() const { return *Main::VurnStore; }
cSaveDataComponent_VurnStore& StoreWorld::Save() const { return *Main::SaveDataComponentVurnStore; }

void StoreWorld::Record() {
    // Makes the list begin anew with each Start, restarts included.
    events.clear();
    cVurnStore::OnStoreInitialised.Add([this](const auto&) { events.push_back("initialised"); });
    cVurnStore::OnStoreInitialisationFailed.Add(
        [this](purchasing::InitializationFailureReason r) { events.push_back(std::string("init failed ") + purchasing::ToString(r)); });
    cVurnStore::OnStorePurchaseStarted.Add([this](const std::string& id) { events.push_back("started " + id); });
    cVurnStore::OnStorePurchaseDeferred.Add([this](const std::string& id) { events.push_back("deferred " + id); });
    cVurnStore::OnStorePurchaseUnexpectedError.Add([this](const std::string& id, cVurnStore::ErrorCode code) {
        events.push_back("error " + id + " " + std::to_string(static_cast<int>(code)));
    });
    cVurnStore::OnStorePurchaseFailed.Add([this](const std::string& id, purchasing::PurchaseFailureReason reason) {
        events.push_back("failed " + id + " " + ReasonName(reason));
    });
    // The suffixes appear only when their flag is set, as in "completed kvr_ref kvr_ref 1
    // virtual".
    cVurnStore::OnStorePurchaseCompleted.Add(
        [this](const std::string& id, const std::string& storeId, std::int32_t amount, bool restored, bool isVirtual) {
            events.push_back("completed " + id + " " + storeId + " " + std::to_string(amount) +
                             (restored ? " restored" : "") + (isVirtual ? " virtual" : ""));
        });
    cVurnStore::OnStoreRestoreCompleted.Add(
        [this](bool success) { events.push_back(std::string("restore ") + (success ? "true" : "false")); });
    cSaveDataComponent_VurnStore::OnCurrencyBalanceChanged.Add(
        [this](const std::string& id, std::int32_t balance, std::int32_t) {
            events.push_back("balance " + id + " " + std::to_string(balance));
        });
}

// Replaces the whole file, so it belongs before Start.
void StoreWorld::WriteAccount(const std::vector<std::string>& owned,
                              const std::vector<StoredTransaction>& transactions) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    int n = 0;
    for (const StoredTransaction& t : transactions) {
        const std::string id = "GPA.test-" + std::to_string(++n);
        const nlohmann::ordered_json receipt{{"store", "GooglePlay"},
                                             {"transaction", id},
                                             {"product", t.receiptProduct.empty() ? t.product : t.receiptProduct},
                                             {"storeId", t.storeId},
                                             {"time", "2026-12-26T10:00:00Z"}};
        std::string text = receipt.dump();
        // Signs the very text that is stored. The receipt is kept as a string and not as nested
        // JSON, so the signed bytes stay unchanged.
        const std::string signature =
            crypto::ReceiptSignature::Sign(t.signingKey.empty() ? m_keys.privatePem : t.signingKey, text);
        // Turns the hour from 10 to 11 after signing. The receipt still parses and names the same
        // product, but the signature no longer matches it.
        if (t.tamper) text.replace(text.find("10:00"), 5, "11:00");
        list.push_back({{"id", id}, {"product", t.product}, {"state", t.state}, {"receipt", text}, {"signature", signature}});
    }
    std::filesystem::create_directories(m_data.path() / "device");
    std::ofstream(m_data.path() / "device" / "simulated-store.json") << nlohmann::ordered_json{{"owned", owned}, {"transactions", list}}.dump();
}

std::string StoreWorld::ReadAccount() const {
    return engine::Files::ReadText(m_data.path() / "device" / "simulated-store.json").value_or("");
}

}  // namespace storetest
