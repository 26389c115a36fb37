// The error of every cipher operation (bad key, damaged data, bad padding). Its message can be
// extended after the fact, so a caller higher up can add which file and which application it was.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace crypto {

class CryptographicError : public std::exception {
public:
    explicit CryptographicError(std::string message) : m_message(std::move(message)) {}

    const char* what() const noexcept override { return m_message.c_str(); }
    void AppendToMessage(std::string_view text) { m_message += text; }

private:
    std::string m_message;
};

}  // namespace crypto
