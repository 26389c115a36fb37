// A world holding the store as the main scene does (the store beside the save object, made before
// the saves load), on the simulated app store, in data and package folders of its own that survive a
// restart. The store answers a few frames after it is asked; the fixture records every store event
// in the order raised.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "framework/Runtime/KelvaneConfig.h"
#include "modules/Save/cSaveDataComponent_VurnStore.h"
#include "modules/Store/cVurnStore.h"
#include "platform/crypto/ReceiptSignature.h"
#include "platform/engine/World.h"
#include "tests/support/TempDir.h"

namespace storetest {

// Frames the simulated store waits before it answers.
inline constexpr int kAnswerFrames = 3;

class StoreWorld {
public:
    StoreWorld();
    ~StoreWorld();

    // Builds the world and runs one frame; with `initialise` runs on until purchasing answered.
    void Start(bool initialise = true);
    void Restart(bool initialise = true);
    void Step(int frames = 1);
    // Runs frames until the store has answered what it was asked (a few answer delays).
    void Settle();
    void Stop();

    Varnel::Store::cVurnStore& Store() const;
    cSaveDataComponent_VurnStore& Save() const;
    const std::filesystem::path& dataDir() const { return m_data.path(); }
    const crypto::Ed25519KeyPair& keys() const { return m_keys; }

    // A transaction written into the simulated store's account as if an earlier run left it there.
    struct StoredTransaction {
        std::string product, storeId, state = "unconfirmed";
        std::string receiptProduct;  // what the receipt names; the product when empty
        std::string signingKey;      // the store's own key when empty
        bool tamper = false;         // the receipt is changed after signing
    };
    void WriteAccount(const std::vector<std::string>& owned, const std::vector<StoredTransaction>& transactions);
    std::string ReadAccount() const;

    std::vector<std::string> events;

private:
    void Record();

    testing_support::TempDir m_data, m_package;
    crypto::Ed25519KeyPair m_keys;
    Kelvane::Base::Runtime::KelvaneConfig m_config;
    std::optional<engine::World> m_world;
};

}  // namespace storetest
