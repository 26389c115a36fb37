// Key-value preferences: integers and strings under keys, visible in-process at once and committed
// on demand to "prefs.sqlite3" in the persistent data folder, one transaction per commit. A failed
// commit is logged and keeps the pending changes, so nothing committed before is lost. A file that
// is not a preferences database is set aside as "prefs.sqlite3.bad" and a fresh one started.
#pragma once

#include <string>

namespace engine {

class PlayerPrefs {
public:
    static void SetInt(const std::string& key, int value);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Commits every change since the last commit. False (and logged) when the commit failed.
    static bool Save();

    // Forgets the in-process copy and closes the file; the next access reopens it (tests,
    // data-folder changes).
    static void Close();
};

}  // namespace engine
