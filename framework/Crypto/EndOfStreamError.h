// Raised when a stream ends before a fixed-size part of a format could be read.
#pragma once

#include <stdexcept>
#include <string>

namespace Kelvane::Crypto {

class EndOfStreamError : public std::runtime_error {
public:
    explicit EndOfStreamError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Kelvane::Crypto
