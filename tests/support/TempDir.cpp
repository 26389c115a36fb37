/*
 * Creates a randomly named folder and deletes it with its contents at the end.
 */
#include "tests/support/TempDir.h"

#include <random>
#include <stdexcept>
#include <string>

namespace testing_support {

TempDir::TempDir() {
    std::random_device rd;
    const auto base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto candidate = base / ("rb-test-" + std::to_string(rd()) + std::to_string(rd()));
        // False means the name is already taken, so another is tried and an existing folder is not
        // adopted.
        if (std::filesystem::create_directory(candidate)) {
            m_path = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

}  // namespace testing_support
