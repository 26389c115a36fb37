#include "platform/engine/PlayerPrefs.h"

#include <sqlite3.h>

#include <map>
#include <optional>
#include <set>
#include <variant>

#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/StaticReset.h"

namespace engine {

namespace {

using Value = std::variant<int, std::string>;

struct Store {
    bool loaded = false;
    std::map<std::string, Value> values;
    std::set<std::string> dirty;    // set since the last commit
    std::set<std::string> deleted;  // deleted since the last commit
    bool deleteAll = false;
};

Store& S() {
    static Store store;
    return store;
}

const bool g_reset = StaticReset::Register([] { PlayerPrefs::Close(); });

const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, "
    "type TEXT NOT NULL CHECK(type IN ('int','string')), value)";

std::string DbPath() { return (Files::PersistentDataPath() / "prefs.sqlite3").string(); }

sqlite3* Open(bool create) {
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    if (sqlite3_open_v2(DbPath().c_str(), &db, flags, nullptr) != SQLITE_OK) {
        if (db) sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, 2000);
    if (sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

void Load() {
    Store& s = S();
    if (s.loaded) return;
    s.loaded = true;
    sqlite3* db = Open(false);
    if (!db) return;  // no file yet: nothing committed
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            const std::string type = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
            if (type == "int") {
                s.values[key] = sqlite3_column_int(stmt, 2);
            } else {
                const auto* text = sqlite3_column_text(stmt, 2);
                s.values[key] = std::string(text ? reinterpret_cast<const char*>(text) : "");
            }
        }
    } else {
        Log::Error(std::string("PlayerPrefs: cannot read ") + DbPath() + ": " + sqlite3_errmsg(db));
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

void Put(const std::string& key, Value value) {
    Load();
    Store& s = S();
    s.values[key] = std::move(value);
    s.dirty.insert(key);
    s.deleted.erase(key);
}

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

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
    std::error_code ec;
    std::filesystem::create_directories(Files::PersistentDataPath(), ec);
    sqlite3* db = Open(true);
    if (!db) {
        Log::Error("PlayerPrefs: cannot open " + DbPath());
        return false;
    }
    bool ok = Exec(db, "BEGIN IMMEDIATE");
    if (ok && s.deleteAll) ok = Exec(db, "DELETE FROM prefs");
    sqlite3_stmt* del = nullptr;
    sqlite3_stmt* put = nullptr;
    if (ok) ok = sqlite3_prepare_v2(db, "DELETE FROM prefs WHERE key = ?1", -1, &del, nullptr) == SQLITE_OK;
    if (ok)
        ok = sqlite3_prepare_v2(db,
                                "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                                "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                                -1, &put, nullptr) == SQLITE_OK;
    for (auto it = s.deleted.begin(); ok && it != s.deleted.end(); ++it) {
        sqlite3_bind_text(del, 1, it->c_str(), -1, SQLITE_TRANSIENT);
        ok = sqlite3_step(del) == SQLITE_DONE;
        sqlite3_reset(del);
    }
    for (auto it = s.dirty.begin(); ok && it != s.dirty.end(); ++it) {
        const Value& v = s.values.at(*it);
        sqlite3_bind_text(put, 1, it->c_str(), -1, SQLITE_TRANSIENT);
        if (const int* i = std::get_if<int>(&v)) {
            sqlite3_bind_text(put, 2, "int", -1, SQLITE_STATIC);
            sqlite3_bind_int(put, 3, *i);
        } else {
            sqlite3_bind_text(put, 2, "string", -1, SQLITE_STATIC);
            sqlite3_bind_text(put, 3, std::get<std::string>(v).c_str(), -1, SQLITE_TRANSIENT);
        }
        ok = sqlite3_step(put) == SQLITE_DONE;
        sqlite3_reset(put);
    }
    sqlite3_finalize(del);
    sqlite3_finalize(put);
    if (ok) ok = Exec(db, "COMMIT");
    if (!ok) {
        Log::Error(std::string("PlayerPrefs: commit to ") + DbPath() + " failed: " + sqlite3_errmsg(db));
        Exec(db, "ROLLBACK");
        sqlite3_close(db);
        return false;
    }
    sqlite3_close(db);
    s.dirty.clear();
    s.deleted.clear();
    s.deleteAll = false;
    return true;
}

void PlayerPrefs::Close() { S() = Store{}; }

}  // namespace engine
