// The cloud score sync's real peer for tests: starts tests/peers/sync_peer.js, which runs
// pouchdb-server in memory behind a login service and an HTTPS front with a throwaway CA, and
// stops it when destroyed. Throws, saying what is missing, when the peer cannot start.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace sync_testing {

class SyncPeer {
public:
    SyncPeer();
    ~SyncPeer();
    SyncPeer(const SyncPeer&) = delete;
    SyncPeer& operator=(const SyncPeer&) = delete;

    // "127.0.0.1:PORT" of the HTTPS front: the data address.
    std::string host() const;
    // The login service's address, without a scheme.
    std::string loginAddress() const { return host() + "/v2/login.php"; }
    const std::filesystem::path& caFile() const { return m_ca; }

    // How the front answers from now on: "ok", "500", "drop", "hang" or "nonjson".
    void SetModes(const std::string& login, const std::string& data) const;
    // Every request that reached the front, oldest first: method, url, cookie, contentType, body.
    std::vector<nlohmann::json> Requests() const;

    // The database directly (plain HTTP on 127.0.0.1), bypassing the front.
    void PutDocument(const std::string& id, const nlohmann::json& document) const;
    std::optional<nlohmann::json> GetDocument(const std::string& id) const;

private:
    std::filesystem::path m_dir, m_ca;
    int m_frontPort = 0, m_databasePort = 0;
    pid_t m_pid = -1;
    int m_stdin = -1;
};

}  // namespace sync_testing
