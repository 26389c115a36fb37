// Makes the simulated store's receipt key pair in the package folder, once: the private key the
// store signs with and the public key the game checks receipts against. Keys already there are
// kept, so receipts in existing accounts stay valid across builds.
//
//   rb_make_receipt_keys --out DIR --private NAME --public NAME
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "platform/crypto/ReceiptSignature.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    fs::path out;
    std::string privateName, publicName;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--out") out = argv[i + 1];
        else if (flag == "--private") privateName = argv[i + 1];
        else if (flag == "--public") publicName = argv[i + 1];
    }
    if (out.empty() || privateName.empty() || publicName.empty()) {
        std::cerr << "usage: rb_make_receipt_keys --out DIR --private NAME --public NAME\n";
        return 2;
    }
    if (fs::is_regular_file(out / privateName) && fs::is_regular_file(out / publicName)) return 0;
    try {
        fs::create_directories(out);
        const crypto::Ed25519KeyPair keys = crypto::ReceiptSignature::GenerateKeyPair();
        {
            std::ofstream file(out / privateName, std::ios::trunc);
            file << keys.privatePem;
            if (!file) throw std::runtime_error("cannot write " + (out / privateName).string());
        }
        fs::permissions(out / privateName, fs::perms::owner_read | fs::perms::owner_write);
        std::ofstream file(out / publicName, std::ios::trunc);
        file << keys.publicPem;
        if (!file) throw std::runtime_error("cannot write " + (out / publicName).string());
    } catch (const std::exception& e) {
        std::cerr << "rb_make_receipt_keys: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
