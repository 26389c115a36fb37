/*
 * Runs a Node script as a child process that provides the score sync's test server and its
 * database. The constructor starts it in a temporary folder and blocks until it has printed its
 * two ports; the destructor ends it and removes the folder. Tests steer the server through
 * mode.json and read what it received from requests.log, both in that folder. PutDocument and
 * GetDocument bypass the front and talk to the database port over plain HTTP.
 */
#include "tests/modules/Sync/SyncPeer.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <stdexcept>

#include "platform/engine/WebRequest.h"

namespace sync_testing {

namespace fs = std::filesystem;

namespace {

constexpr const char* kDatabase = "tessilrunningback_scores";

// Runs a request to its end outside any world, polling as the world would.
std::shared_ptr<engine::WebRequest> Complete(std::shared_ptr<engine::WebRequest> request) {
    // Returns a finished request whether it succeeded or not, so callers check the result
    // themselves. Only a request still open after 15 seconds throws.
    request->SetTimeout(10);
    (void)request->Send();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!request->isDone() && std::chrono::steady_clock::now() < deadline) {
        engine::WebRequest::PollAll();
        usleep(2000);
    }
    if (!request->isDone()) throw std::runtime_error("the test database did not answer " + request->url());
    return request;
}

std::string Escape(const std::string& id) {
    std::string out;
    // Holds a percent sign, two hex digits and the terminator. "a/b" becomes "a%2Fb", which keeps
    // an id within one path segment. The loop reads unsigned chars because std::isalnum must not
    // be given negative values.
    char hex[4];
    for (const unsigned char c : id) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.') {
            out += static_cast<char>(c);
        } else {
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

}  // namespace

SyncPeer::SyncPeer() {
    const fs::path pouchdb = RB_POUCHDB_SERVER;
    if (!fs::exists(pouchdb))
        throw std::runtime_error("pouchdb-server is missing at " + pouchdb.string() +
                                 ": build the pouchdb_peer target (it needs npm; see scripts/install-deps)");
    // Two random numbers in the name keep peers running at the same time out of each other's
    // folders.
    std::random_device rd;
    m_dir = fs::temp_directory_path() / ("rb-sync-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(m_dir);
    m_ca = m_dir / "ca.pem";

    // `out` carries the child's output to this process, `in` leads from here to the child's input.
    int out[2], in[2];
    if (pipe(out) != 0 || pipe(in) != 0) throw std::runtime_error("pipe failed");
    const std::string script = std::string(RB_SOURCE_DIR) + "/tests/peers/sync_peer.js";
    m_pid = fork();
    if (m_pid == 0) {
        // No death signal: the peer notices its closed stdin and stops the database it started.
        dup2(out[1], 1);
        dup2(in[0], 0);
        close(out[0]);
        close(out[1]);
        close(in[0]);
        // The child must not keep this write end, or its own input would never report the end when
        // the parent goes away.
        close(in[1]);
        execlp("node", "node", script.c_str(), m_dir.c_str(), pouchdb.c_str(), static_cast<char*>(nullptr));
        // Reached only when node could not be run. _exit skips the exit handlers copied from the
        // parent, and the closed pipe then ends the parent's read.
        _exit(127);
    }
    // With this copy still open, the read below would never see the end of the output if the child
    // died early.
    close(out[1]);
    close(in[0]);
    // Kept open for the peer's whole life, since closing it is the sign to shut down.
    m_stdin = in[1];
    FILE* f = fdopen(out[0], "r");
    // Blocks until both numbers have come, front port first. End of output or other text gives
    // fewer than two and counts as a failed start.
    const bool started = f && std::fscanf(f, "%d %d", &m_frontPort, &m_databasePort) == 2;
    if (f) std::fclose(f);
    if (!started)
        throw std::runtime_error("the score sync's test peer did not start (is node installed? its errors are above)");
}

SyncPeer::~SyncPeer() {
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        // Waits for the peer to exit before its folder is removed, so it is not still writing
        // there.
        waitpid(m_pid, nullptr, 0);
    }
    if (m_stdin >= 0) close(m_stdin);
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(m_dir, ec);
}

std::string SyncPeer::host() const { return "127.0.0.1:" + std::to_string(m_frontPort); }

void SyncPeer::SetModes(const std::string& login, const std::string& data) const {
    // Written aside and renamed, so the front never reads half a file.
    const fs::path next = m_dir / "mode.json.next";
    std::ofstream(next) << nlohmann::json{{"login", login}, {"data", data}}.dump();
    fs::rename(next, m_dir / "mode.json");
}

// Expects one JSON value per line. With no log yet the result is empty; a line that does not parse
// throws.
std::vector<nlohmann::json> SyncPeer::Requests() const {
    std::vector<nlohmann::json> requests;
    std::ifstream in(m_dir / "requests.log");
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) requests.push_back(nlohmann::json::parse(line));
    return requests;
}

void SyncPeer::PutDocument(const std::string& id, const nlohmann::json& document) const {
    // Goes through the database's putdoc update handler, not a plain PUT to the document.
    const auto request = Complete(engine::WebRequest::Post(
        "http://127.0.0.1:" + std::to_string(m_databasePort) + "/" + kDatabase + "/_design/main/_update/putdoc/" +
            Escape(id),
        document.dump(), "application/json"));
    if (request->result() != engine::WebRequest::Result::Success)
        throw std::runtime_error("seeding document " + id + " failed: " + request->error());
}

std::optional<nlohmann::json> SyncPeer::GetDocument(const std::string& id) const {
    const auto request = Complete(engine::WebRequest::Get("http://127.0.0.1:" + std::to_string(m_databasePort) + "/" +
                                                          kDatabase + "/" + Escape(id)));
    // Checked before the general result, so a missing document gives an empty optional and does
    // not end in the exception below.
    if (request->responseCode() == 404) return std::nullopt;
    if (request->result() != engine::WebRequest::Result::Success)
        throw std::runtime_error("reading document " + id + " failed: " + request->error());
    return nlohmann::json::parse(request->text());
}

}  // namespace sync_testing
