/*
 * Runs openssl to create keys and certificates in a new folder, then forks a Python server whose
 * standard output is a pipe and waits for the port number it prints there. The order matters: the
 * server is handed the certificate paths on its command line, and the port is known only once it
 * has answered. The destructor stops the child before deleting the folder it serves.
 */
#include "tests/support/HttpsPeer.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <stdexcept>

namespace testing_support {

namespace fs = std::filesystem;

namespace {
void Run(const std::string& command) {
    if (std::system((command + " >/dev/null 2>&1").c_str()) != 0)
        throw std::runtime_error("test peer set-up failed (is openssl installed?): " + command);
}
}  // namespace

HttpsPeer::HttpsPeer(bool selfSigned) {
    std::random_device rd;
    m_dir = fs::temp_directory_path() / ("rb-https-" + std::to_string(rd()) + std::to_string(rd()));
    m_root = m_dir / "www";
    fs::create_directories(m_root);
    const std::string d = m_dir.string();
    m_ca = m_dir / "ca.pem";
    // Read by the signing step below: the server's certificate request carries no alternative
    // names, so they are added when the CA signs it.
    std::ofstream(m_dir / "ext.cnf") << "subjectAltName=IP:127.0.0.1,DNS:localhost\n";
    Run("openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=rb-test-ca -keyout " + d + "/ca.key -out " + d +
        "/ca.pem");
    // The CA exists in both cases, so caFile() names a real certificate even when it did not sign
    // the server's.
    if (selfSigned) {
        Run("openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 "
            "-keyout " +
            d + "/server.key -out " + d + "/server.pem");
    } else {
        Run("openssl req -newkey rsa:2048 -nodes -subj /CN=127.0.0.1 -keyout " + d + "/server.key -out " + d +
            "/server.csr");
        Run("openssl x509 -req -in " + d + "/server.csr -CA " + d + "/ca.pem -CAkey " + d +
            "/ca.key -CAcreateserial -days 2 -extfile " + d + "/ext.cnf -out " + d + "/server.pem");
    }

    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe failed");
    const std::string script = std::string(RB_SOURCE_DIR) + "/tests/peers/https_server.py";
    m_pid = fork();
    if (m_pid == 0) {
        // The server dies with the test, so a crashed test never leaves it holding ctest's output.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        dup2(out[1], 1);
        close(out[0]);
        close(out[1]);
        execlp("python3", "python3", script.c_str(), m_root.c_str(), (d + "/server.pem").c_str(),
               (d + "/server.key").c_str(), static_cast<char*>(nullptr));
        // Reached only if python3 could not be started. The pipe then closes without a port, and
        // the parent's read fails and throws.
        _exit(127);
    }
    // The parent must drop its write end, or the read below would wait for ever if the child died
    // without printing.
    close(out[1]);
    FILE* f = fdopen(out[0], "r");
    if (!f || std::fscanf(f, "%d", &m_port) != 1) {
        if (f) std::fclose(f);
        throw std::runtime_error("the HTTPS test server did not start (is python3 installed?)");
    }
    std::fclose(f);
}

HttpsPeer::~HttpsPeer() {
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
    std::error_code ec;
    fs::remove_all(m_dir, ec);
}

std::string HttpsPeer::host() const { return "127.0.0.1:" + std::to_string(m_port); }
std::string HttpsPeer::url(const std::string& path) const { return "https://" + host() + "/" + path; }

void HttpsPeer::WriteFile(const std::string& relative, const std::string& content) const {
    const fs::path p = m_root / relative;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << content;
}

}  // namespace testing_support
