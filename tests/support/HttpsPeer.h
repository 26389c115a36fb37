// A real HTTPS server for tests: makes a throwaway CA and a certificate for 127.0.0.1 with the
// openssl command, starts tests/peers/https_server.py on a free port serving `root()`, and stops it
// when destroyed. A second, untrusted CA is made too, for refusal tests.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace testing_support {

class HttpsPeer {
public:
    // `selfSigned`: serve with a certificate that no CA signed (for refusal tests).
    explicit HttpsPeer(bool selfSigned = false);
    ~HttpsPeer();
    HttpsPeer(const HttpsPeer&) = delete;
    HttpsPeer& operator=(const HttpsPeer&) = delete;

    int port() const { return m_port; }
    // "127.0.0.1:PORT"
    std::string host() const;
    std::string url(const std::string& path) const;
    // The PEM file of the CA that signed the server's certificate.
    const std::filesystem::path& caFile() const { return m_ca; }
    // The folder the server serves; write files here.
    const std::filesystem::path& root() const { return m_root; }
    void WriteFile(const std::string& relative, const std::string& content) const;

private:
    std::filesystem::path m_dir, m_root, m_ca;
    int m_port = 0;
    pid_t m_pid = -1;
};

}  // namespace testing_support
