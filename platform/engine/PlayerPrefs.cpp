#include "platform/engine/PlayerPrefs.h"

#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <variant>

#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/StaticReset.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

using Value = std::variant<int, std::string>;

struct CloseDatabase {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct FinalizeStatement {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using Database = std::unique_ptr<sqlite3, CloseDatabase>;
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// The connection stays open between commits. In write-ahead-log mode with synchronous=FULL a
// commit appends to the log and syncs it once, and is as durable and atomic as SQLite makes any
// commit; a rollback journal would sync the journal, the database and the folder on every commit.
// The log is folded back into the database when the connection closes.
const char* kSetup = "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL";
const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, "
    "type TEXT NOT NULL CHECK(type IN ('int','string')), value)";
const char* kSelect = "SELECT key, type, value FROM prefs";
const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
const char* kUpsert =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
// Another process holding the file waits at most this long, well inside one frame on the main thread.
constexpr int kBusyTimeoutMs = 10;

struct Store {
    bool loaded = false;
    std::map<std::string, Value> values;
    std::set<std::string> dirty;    // set since the last commit
    std::set<std::string> deleted;  // deleted since the last commit
    bool deleteAll = false;
    Database db;
    std::string dbPath;  // the file `db` was opened on
};

Store& S() {
    static Store store;
    return store;
}

const bool g_reset = StaticReset::Register([] { PlayerPrefs::Close(); });

std::string DbPath() { return (Files::PersistentDataPath() / "prefs.sqlite3").string(); }

// Codes that say the file itself is unusable, as against busy, missing or out of space. SQLite
// also answers "out of memory" to some malformed headers; for a file this small a real shortage
// is not what it means.
bool IsDamage(int code) {
    code &= 0xff;
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_ERROR || code == SQLITE_SCHEMA ||
           code == SQLITE_NOMEM || code == SQLITE_FORMAT;
}

struct Opened {
    Database db;
    std::string error;
    bool damaged = false;
};

Opened Fail(sqlite3* db, int code, const std::string& what) {
    Opened result;
    result.error = what + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(code));
    result.damaged = IsDamage(code);
    return result;
}

Statement Prepare(sqlite3* db, const char* sql, int& rc) {
    sqlite3_stmt* raw = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    return Statement(raw);
}

// Opens the file and checks that it holds the preferences table in the shape this build reads
// and writes (the upsert needs the key to be unique). The journal is switched only then, so a
// file that fails the check is set aside as it was found.
Opened Open(const std::string& path, bool create) {
    std::error_code ec;
    if (fs::exists(path, ec) && !fs::is_regular_file(path, ec)) {
        Opened result;
        result.error = "not a file";
        result.damaged = true;
        return result;
    }
    // A new file takes the journal at once, so making its table costs one log sync instead of the
    // rollback journal's four and the switch's four more.
    const bool fresh = create && !fs::exists(path, ec);
    sqlite3* raw = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    const int opened = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
    Database db(raw);
    if (opened != SQLITE_OK) return Fail(nullptr, opened, "cannot open");
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
    if (fresh)
        if (const int rc = sqlite3_exec(db.get(), kSetup, nullptr, nullptr, nullptr); rc != SQLITE_OK)
            return Fail(db.get(), rc, "cannot set the journal up");
    if (const int rc = sqlite3_exec(db.get(), kSchema, nullptr, nullptr, nullptr); rc != SQLITE_OK)
        return Fail(db.get(), rc, "cannot create the table");
    for (const char* sql : {kSelect, kUpsert}) {
        int rc = SQLITE_OK;
        Prepare(db.get(), sql, rc);
        if (rc != SQLITE_OK) return Fail(db.get(), rc, "the table has another shape");
    }
    // A damaged index would send a commit's rows to other keys; the file is small, so the whole
    // check costs little, once per open.
    {
        int rc = SQLITE_OK;
        Statement check = Prepare(db.get(), "PRAGMA integrity_check(1)", rc);
        if (rc == SQLITE_OK) rc = sqlite3_step(check.get());
        if (rc != SQLITE_ROW) return Fail(db.get(), rc, "cannot check the file");
        const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
        if (!verdict || std::string_view(verdict) != "ok") {
            Opened result;
            result.error = std::string("it fails its integrity check: ") + (verdict ? verdict : "");
            result.damaged = true;
            return result;
        }
    }
    if (const int rc = sqlite3_exec(db.get(), kSetup, nullptr, nullptr, nullptr); rc != SQLITE_OK)
        return Fail(db.get(), rc, "cannot set the journal up");
    Opened result;
    result.db = std::move(db);
    return result;
}

bool Exec(sqlite3* db, const char* sql, int& rc) {
    rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    return rc == SQLITE_OK;
}

void MoveAside(const std::string& from, const std::string& to) {
    std::error_code ec;
    if (!fs::exists(from, ec)) return;
    fs::remove_all(to, ec);
    fs::rename(from, to, ec);
    if (ec) Log::Error("PlayerPrefs: cannot move " + from + " to " + to + ": " + ec.message());
}

// Keeps the unusable file for inspection, as unreadable save files are kept, and lets the next
// commit start a fresh one holding every value known in-process.
void SetAside(const std::string& path, const std::string& why) {
    Store& s = S();
    s.db.reset();
    s.dbPath.clear();
    Log::Error("PlayerPrefs: " + path + " is not a usable preferences database (" + why + "); it is set aside as " +
               path + ".bad and a fresh one is started");
    MoveAside(path, path + ".bad");
    for (const char* side : {"-wal", "-journal"}) MoveAside(path + side, path + ".bad" + side);
    std::error_code ec;
    fs::remove(path + "-shm", ec);
    for (const auto& [key, value] : s.values) s.dirty.insert(key);
    s.deleted.clear();
    s.deleteAll = false;
}

// Reads every well-formed row; a row without a key or with an unknown type is skipped and logged.
// Returns the error that stopped the read, empty when it ran to the end.
std::string ReadRows(sqlite3* db, int& rc) {
    Store& s = S();
    Statement select = Prepare(db, kSelect, rc);
    if (rc != SQLITE_OK) return std::string("cannot read the table: ") + sqlite3_errmsg(db);
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 1));
        const std::string type_text = type ? type : "";
        if (!key || (type_text != "int" && type_text != "string")) {
            Log::Warning(
                std::string("PlayerPrefs: a row of ") + DbPath() + " is skipped: " +
                (key ? "key \"" + std::string(key) + "\" has the type \"" + type_text + "\"" : "it has no key"));
            continue;
        }
        if (type_text == "int") {
            s.values[key] = sqlite3_column_int(select.get(), 2);
        } else {
            const auto* text = sqlite3_column_text(select.get(), 2);
            s.values[key] = std::string(text ? reinterpret_cast<const char*>(text) : "");
        }
    }
    if (rc != SQLITE_DONE) return std::string("cannot read the table: ") + sqlite3_errmsg(db);
    return {};
}

void Load() {
    Store& s = S();
    if (s.loaded) return;
    s.loaded = true;
    const std::string path = DbPath();
    std::error_code ec;
    if (!fs::exists(path, ec)) return;  // nothing committed yet; the first commit creates it
    Opened opened = Open(path, false);
    if (!opened.db) {
        if (!opened.damaged) {
            Log::Error("PlayerPrefs: cannot read " + path + ": " + opened.error);
            return;
        }
        // Whatever rows the file still gives are kept and go into the fresh one.
        sqlite3* raw = nullptr;
        sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
        if (const Database readOnly(raw); readOnly) {
            int ignored = 0;
            ReadRows(readOnly.get(), ignored);
        }
        SetAside(path, opened.error);
        return;
    }
    int rc = SQLITE_OK;
    const std::string error = ReadRows(opened.db.get(), rc);
    if (!error.empty()) {
        opened.db.reset();
        if (IsDamage(rc)) SetAside(path, error);
        else Log::Error("PlayerPrefs: cannot read " + path + ": " + error);
        return;
    }
    s.db = std::move(opened.db);
    s.dbPath = path;
}

void Put(const std::string& key, Value value) {
    Load();
    Store& s = S();
    s.values[key] = std::move(value);
    s.dirty.insert(key);
    s.deleted.erase(key);
}

// The open connection for the current data folder, opened (and created) when needed.
sqlite3* Connection(std::string& error, bool& damaged) {
    Store& s = S();
    const std::string path = DbPath();
    if (s.db && s.dbPath == path) return s.db.get();
    s.db.reset();
    s.dbPath.clear();
    std::error_code ec;
    fs::create_directories(Files::PersistentDataPath(), ec);
    Opened opened = Open(path, true);
    if (!opened.db) {
        error = opened.error;
        damaged = opened.damaged;
        return nullptr;
    }
    s.db = std::move(opened.db);
    s.dbPath = path;
    return s.db.get();
}

// One transaction with every pending change. Returns the error, empty on success.
std::string Commit(sqlite3* db, int& rc) {
    Store& s = S();
    if (!Exec(db, "BEGIN IMMEDIATE", rc)) return sqlite3_errmsg(db);
    const auto fail = [&] {
        std::string error = sqlite3_errmsg(db);
        int ignored = 0;
        Exec(db, "ROLLBACK", ignored);
        return error;
    };
    if (s.deleteAll && !Exec(db, "DELETE FROM prefs", rc)) return fail();
    Statement del = Prepare(db, kDelete, rc);
    if (rc != SQLITE_OK) return fail();
    Statement put = Prepare(db, kUpsert, rc);
    if (rc != SQLITE_OK) return fail();
    for (const std::string& key : s.deleted) {
        sqlite3_bind_text(del.get(), 1, key.c_str(), -1, SQLITE_TRANSIENT);
        rc = sqlite3_step(del.get());
        sqlite3_reset(del.get());
        if (rc != SQLITE_DONE) return fail();
    }
    for (const std::string& key : s.dirty) {
        const Value& v = s.values.at(key);
        sqlite3_bind_text(put.get(), 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (const int* i = std::get_if<int>(&v)) {
            sqlite3_bind_text(put.get(), 2, "int", -1, SQLITE_STATIC);
            sqlite3_bind_int(put.get(), 3, *i);
        } else {
            sqlite3_bind_text(put.get(), 2, "string", -1, SQLITE_STATIC);
            sqlite3_bind_text(put.get(), 3, std::get<std::string>(v).c_str(), -1, SQLITE_TRANSIENT);
        }
        rc = sqlite3_step(put.get());
        sqlite3_reset(put.get());
        if (rc != SQLITE_DONE) return fail();
    }
    del.reset();
    put.reset();
    if (!Exec(db, "COMMIT", rc)) return fail();
    return {};
}

}  // namespace

void PlayerPrefs::SetInt(const std::string& key, int value) { Put(key, value); }
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Put(key, value); }

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    Load();
    auto it = S().values.find(key);
    if (it == S().values.end()) return defaultValue;
    if (const int* v = std::get_if<int>(&it->second)) return *v;
    return defaultValue;
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    Load();
    auto it = S().values.find(key);
    if (it == S().values.end()) return defaultValue;
    if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
    return defaultValue;
}

bool PlayerPrefs::HasKey(const std::string& key) {
    Load();
    return S().values.count(key) > 0;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    Load();
    Store& s = S();
    s.values.erase(key);
    s.dirty.erase(key);
    s.deleted.insert(key);
}

void PlayerPrefs::DeleteAll() {
    Load();
    Store& s = S();
    s.values.clear();
    s.dirty.clear();
    s.deleted.clear();
    s.deleteAll = true;
}

bool PlayerPrefs::Save() {
    Store& s = S();
    if (!s.loaded) return true;  // nothing read, so nothing changed: the file is not even opened
    if (s.dirty.empty() && s.deleted.empty() && !s.deleteAll) return true;
    // A file found damaged here is set aside and the commit made once more, into a fresh file.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const std::string path = DbPath();
        std::string error;
        bool damaged = false;
        sqlite3* db = Connection(error, damaged);
        int rc = SQLITE_OK;
        if (db) {
            error = Commit(db, rc);
            damaged = IsDamage(rc);
        }
        if (error.empty()) {
            s.dirty.clear();
            s.deleted.clear();
            s.deleteAll = false;
            return true;
        }
        if (!damaged || attempt == 1) {
            Log::Error("PlayerPrefs: commit to " + path + " failed: " + error);
            // The next commit reopens the file: the folder may have been mended by then.
            s.db.reset();
            s.dbPath.clear();
            return false;
        }
        SetAside(path, error);
    }
    return false;
}

void PlayerPrefs::Close() { S() = Store{}; }

}  // namespace engine
