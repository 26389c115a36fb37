/*
 * Supplies the save tests with a world to run in, sample data, a text form for comparing payloads
 * and a Mono program as second reader and writer. SaveWorld points process-wide settings at its
 * own folder before it builds the world, and Start then adds the save components that ComponentFor
 * looks up. Dump picks a function by the payload's class and joins its members through the Text,
 * List and Map helpers. MonoPeer exchanges that same text with the peer through files, so the
 * format here and in the peer must change together.
 */
#include "tests/modules/Save/SaveTestSupport.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "framework/Runtime/KelvaneMain.h"
#include "framework/Runtime/Main.h"
#include "modules/Save/SaveDataObjects.h"
#include "platform/engine/Files.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "tests/framework/Helpers/TestTools.h"

namespace savetest {
namespace {

using Kelvane::Base::Runtime::KelvaneMain;

// Floats are dumped as the eight hex digits of their bits, so 0.5 becomes 3f000000. No rounding
// can hide a difference, and even 0 (00000000) and -0 (80000000) stay apart. The buffer holds
// eight digits and the closing zero.
std::string Text(float f) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, 4);
    char out[9];
    std::snprintf(out, sizeof out, "%08x", bits);
    return out;
}
std::string Text(std::int32_t n) { return std::to_string(n); }
std::string Text(bool b) { return b ? "true" : "false"; }
// The three numbers are parted by plain spaces, as in "4 -1 3". A space inside a string is written
// as %20, so the two cannot be confused.
std::string Text(const Point3& p) { return Text(p.x) + " " + Text(p.y) + " " + Text(p.z); }
// Escapes each byte outside letters, digits, '_', '.' and '-', which keeps the ',' and ':' of
// lists and maps unambiguous. The sample key with an accented letter and a euro sign becomes
// kvr_caf%C3%A9%20%E2%82%AC%3A1%2C2.
std::string Text(const std::string& s) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    // The byte must be unsigned: a negative value is not allowed for isalnum and would give a
    // negative index into digits.
    for (unsigned char c : s) {
        if (std::isalnum(c) || c == '_' || c == '.' || c == '-') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
    return out;
}

// The Text overloads have to stand above this template and the next, because for types such as
// float or bool the compiler considers just those declared before it.
template <typename Range>
std::string List(const Range& items) {
    std::string out = "[";
    bool first = true;
    for (const auto& item : items) {
        if (!first) out += ",";
        // The cast selects the overload by the container's element type, also where iteration
        // yields a proxy object.
        out += Text(static_cast<typename Range::value_type>(item));
        first = false;
    }
    return out + "]";
}

// Keeps a missing dictionary ("~") apart from an empty one ("{}"). Entries come in the container's
// own order, so that order is part of the compared text.
template <typename Dict>
std::string Map(const std::optional<Dict>& dict) {
    if (!dict) return "~";
    std::string out = "{";
    bool first = true;
    for (const auto& [key, value] : *dict) {
        if (!first) out += ",";
        out += Text(key) + ":" + Text(value);
        first = false;
    }
    return out + "}";
}

// Values go straight to the stream, which would print a bool as 1 or 0 and a float rounded.
// Callers therefore pass such members through Text or List first.
class Lines {
public:
    template <typename T>
    Lines& Add(const char* name, const T& value) {
        m_out << name << '=' << value << '\n';
        return *this;
    }
    std::string str() const { return m_out.str(); }

private:
    std::ostringstream m_out;
};

std::string DumpStore(const Store& s) {
    Lines l;
    // The order of the Add calls is the order of the lines in the dump, here and in the functions
    // below; moving one breaks the comparison with the peer.
    l.Add("m_VurnStoreInventory", Map(s.m_VurnStoreInventory))
        .Add("m_VurnStoreUpgrades", Map(s.m_VurnStoreUpgrades))
        .Add("m_VurnStoreCurrencies", Map(s.m_VurnStoreCurrencies))
        .Add("m_VurnStoreCategories", Map(s.m_VurnStoreCategories))
        .Add("m_VurnStorePendingPurchases", s.m_VurnStorePendingPurchases ? List(*s.m_VurnStorePendingPurchases) : "~");
    return l.str();
}

std::string DumpPlayer(const Player& p) {
    Lines l;
    l.Add("m_PlayerSettings", List(p.m_PlayerSettings))
        .Add("m_HighScore", p.m_HighScore)
        .Add("m_nAccumulatedScore", p.m_nAccumulatedScore)
        .Add("m_nAccumulatedSpins", p.m_nAccumulatedSpins)
        .Add("m_bFTUERunsComplete", Text(p.m_bFTUERunsComplete))
        .Add("m_bDailyChallengeFTUEComplete", Text(p.m_bDailyChallengeFTUEComplete))
        .Add("m_bEquipCharacterFTUEComplete", Text(p.m_bEquipCharacterFTUEComplete))
        .Add("m_LastFreeGiftGiven", p.m_LastFreeGiftGiven)
        .Add("m_LastFreeGiftIndex", p.m_LastFreeGiftIndex)
        .Add("m_FreeGiftsRecieved", p.m_FreeGiftsRecieved)
        .Add("m_nDailyChallenge_ExpireYear", p.m_nDailyChallenge_ExpireYear)
        .Add("m_nDailyChallenge_ExpireMonth", p.m_nDailyChallenge_ExpireMonth)
        .Add("m_nDailyChallenge_ExpireDay", p.m_nDailyChallenge_ExpireDay)
        .Add("m_nDailyChallenge_ExpireHour", p.m_nDailyChallenge_ExpireHour)
        .Add("m_nDailyChallenge_ExpireMinute", p.m_nDailyChallenge_ExpireMinute)
        .Add("m_nDailyChallenge_ExpireSecond", p.m_nDailyChallenge_ExpireSecond)
        .Add("m_DailyChallenges", List(p.m_DailyChallenges))
        .Add("m_DailyChallengesRewardCollected", Text(p.m_DailyChallengesRewardCollected))
        .Add("m_nGamesSinceLastCharacterUnlock", p.m_nGamesSinceLastCharacterUnlock);
    return l.str();
}

std::string DumpStats(const Stats& s) {
    Lines l;
    l.Add("m_TempStats", List(s.m_TempStats))
        .Add("m_PreviousTempStats", List(s.m_PreviousTempStats))
        .Add("m_nSessionCount", s.m_nSessionCount)
        .Add("m_nNumberOfCompletedRuns", s.m_nNumberOfCompletedRuns)
        .Add("m_SaveStats", List(s.m_SaveStats))
        .Add("m_nFreeGemsCoreLoopsLeft", s.m_nFreeGemsCoreLoopsLeft)
        .Add("m_nFreeGemsCoreLoopsTarget", s.m_nFreeGemsCoreLoopsTarget)
        .Add("m_nInterstitialCoreLoops", s.m_nInterstitialCoreLoops);
    return l.str();
}

std::string WriteText(const std::filesystem::path& path, const std::string& text) {
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before a caller starts the peer on it.
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
}

}  // namespace

SaveWorld::SaveWorld() {
    // These settings are static and outlive a test, so each SaveWorld sets them again before its
    // world exists.
    engine::Files::SetPersistentDataPath(m_dir.path());
    engine::PlayerPrefs::Close();
    KelvaneMain::SetUniqueGameIDFor(kBundleIdentifier);
    m_world.emplace();
}

SaveWorld::~SaveWorld() {
    // The world goes first, while the preferences and the folder are still there for it. m_dir is
    // declared before m_world and so is destroyed last.
    m_world.reset();
    engine::PlayerPrefs::Close();
}

void SaveWorld::Start() {
    // Needs a live world. The object belongs to it, so m_object is valid until the next Restart,
    // which calls Start to set it anew.
    m_object = &engine::GameObject::Create("SaveDataManager");
    Varnel::SaveData::AddSaveDataComponents(*m_object);
    Step();
}

// Repeats the teardown and the setup but keeps m_dir, so files saved before are found again.
// References to components taken earlier are dangling afterwards.
void SaveWorld::Restart() {
    m_world.reset();
    engine::PlayerPrefs::Close();
    engine::Files::SetPersistentDataPath(m_dir.path());
    KelvaneMain::SetUniqueGameIDFor(kBundleIdentifier);
    m_world.emplace();
    Start();
}

// One frame of a fixed length of 1/60 second, independent of the real clock.
void SaveWorld::Step() { m_world->Step(1.f / 60.f); }

cSaveDataManager& SaveWorld::Manager() const { return *Main::SaveDataManager; }

std::unique_ptr<Store> SampleStore() {
    auto s = std::make_unique<Store>();
    // Each optional dictionary must be created before it is dereferenced. The entries include edge
    // cases: a count of 0, a key with multi-byte characters and separators, a negative balance,
    // the largest 32-bit value and an empty string.
    s->m_VurnStoreInventory.emplace();
    (*s->m_VurnStoreInventory)["kvr_default_character"] = 1;
    (*s->m_VurnStoreInventory)["kvr_hawk"] = 3;
    (*s->m_VurnStoreInventory)["kvr_sold_out"] = 0;
    (*s->m_VurnStoreInventory)["kvr_caf\xC3\xA9 \xE2\x82\xAC:1,2"] = 2;
    s->m_VurnStoreUpgrades.emplace();
    (*s->m_VurnStoreUpgrades)["kvr_upgrade"] = 4;
    s->m_VurnStoreCurrencies.emplace();
    (*s->m_VurnStoreCurrencies)["currency_gems"] = 125;
    (*s->m_VurnStoreCurrencies)["currency_stars"] = -4;
    (*s->m_VurnStoreCurrencies)["currency_gems_starting"] = 2147483647;
    s->m_VurnStoreCategories.emplace();
    (*s->m_VurnStoreCategories)["Characters"] = "kvr_hawk";
    (*s->m_VurnStoreCategories)["Stadiums"] = "";
    // The repeated entry checks that the list keeps duplicates and their order.
    s->m_VurnStorePendingPurchases = std::vector<std::string>{"kvr_smallgems", "kvr_smallgems", "kvr_noads"};
    return s;
}

std::unique_ptr<Player> SamplePlayer() {
    auto p = Player::Create();
    // Sets settings 1, 4, 7 and so on, a pattern that would show a shifted or reversed array.
    for (int i = 0; i < Player::m_NumPlayerSettings; ++i) p->m_PlayerSettings[static_cast<std::size_t>(i)] = i % 3 == 1;
    p->m_HighScore = 4321;
    p->m_nAccumulatedScore = 987654;
    p->m_nAccumulatedSpins = 77;
    p->m_bFTUERunsComplete = true;
    p->m_bDailyChallengeFTUEComplete = false;
    p->m_bEquipCharacterFTUEComplete = true;
    p->m_LastFreeGiftGiven = 1766700000;
    p->m_LastFreeGiftIndex = 2;
    p->m_FreeGiftsRecieved = 9;
    p->m_nDailyChallenge_ExpireYear = 2026;
    p->m_nDailyChallenge_ExpireMonth = 12;
    p->m_nDailyChallenge_ExpireDay = 27;
    p->m_nDailyChallenge_ExpireHour = 23;
    p->m_nDailyChallenge_ExpireMinute = 59;
    p->m_nDailyChallenge_ExpireSecond = 58;
    // The lowest 32-bit value is written as a subtraction because 2147483648 does not fit an int,
    // so negating it would not give an int expression.
    p->m_DailyChallenges = {Point3(1, 250, 0), Point3(4, -1, 3), Point3(-2147483647 - 1, 2147483647, 7)};
    p->m_DailyChallengesRewardCollected = true;
    p->m_nGamesSinceLastCharacterUnlock = 5;
    return p;
}

std::unique_ptr<Stats> SampleStats() {
    auto s = Stats::Create();
    // The size of the first array bounds all three, so the others must be at least as long. For i
    // = 3 the values are 1.5, -1 and 9002.25; for i = 0 the second is -0, and most thirds have no
    // exact binary form, which tests bit-exact storage.
    for (std::size_t i = 0; i < s->m_TempStats.size(); ++i) {
        s->m_TempStats[i] = static_cast<float>(i) * 0.5f;
        s->m_PreviousTempStats[i] = -static_cast<float>(i) / 3.f;
        s->m_SaveStats[i] = static_cast<float>(i * i) * 1000.25f;
    }
    s->m_nSessionCount = 3;
    s->m_nNumberOfCompletedRuns = 41;
    s->m_nFreeGemsCoreLoopsLeft = -1;
    s->m_nFreeGemsCoreLoopsTarget = 12;
    s->m_nInterstitialCoreLoops = 2;
    return s;
}

std::unique_ptr<Achievements> SampleAchievements() {
    auto a = Achievements::Create();
    for (std::size_t i = 0; i < 11; ++i) a->m_AchievementProgressData[i] = static_cast<float>(i) * 9.5f;
    // The far element shows that the array is stored to index 127, not just up to the filled
    // start.
    a->m_AchievementProgressData[127] = 0.125f;
    return a;
}

std::unique_ptr<Scores> SampleScores() {
    auto s = Scores::Create();
    s->m_Scores[0] = 4321;
    s->m_Scores[1] = 17;
    // Index 999 does the same for the scores, with a negative value.
    s->m_Scores[999] = -3;
    s->m_HighestLevel = 17;
    return s;
}

std::unique_ptr<cSaveDataComponent::cSaveData> Sample(const std::string& payloadName) {
    if (payloadName == "store") return SampleStore();
    if (payloadName == "player") return SamplePlayer();
    if (payloadName == "stats") return SampleStats();
    if (payloadName == "achievements") return SampleAchievements();
    // An unknown name is not reported; it yields the scores sample.
    return SampleScores();
}

std::string Dump(const cSaveDataComponent::cSaveData& payload) {
    if (const auto* s = dynamic_cast<const Store*>(&payload)) return DumpStore(*s);
    if (const auto* p = dynamic_cast<const Player*>(&payload)) return DumpPlayer(*p);
    if (const auto* s = dynamic_cast<const Stats*>(&payload)) return DumpStats(*s);
    if (const auto* a = dynamic_cast<const Achievements*>(&payload)) {
        return Lines().Add("m_AchievementProgressData", List(a->m_AchievementProgressData)).str();
    }
    // The pointer casts above give null for a wrong class, but this reference cast throws
    // std::bad_cast, so a payload of a class without a dump fails loudly.
    const auto& s = dynamic_cast<const Scores&>(payload);
    return Lines().Add("m_Scores", List(s.m_Scores)).Add("m_HighestLevel", s.m_HighestLevel).str();
}

// Dereferences Main's pointers, so a world must have been started. The result belongs to that
// world and must be fetched again after a Restart.
cSaveDataComponent& ComponentFor(const std::string& payloadName) {
    if (payloadName == "store") return *Main::SaveDataComponentVurnStore;
    if (payloadName == "player") return *Main::SaveDataComponentPlayer;
    if (payloadName == "stats") return *Main::SaveDataComponentStats;
    if (payloadName == "achievements") return *Main::SaveDataComponentAchievements;
    return *Main::SaveDataComponentScores;
}

std::string KeyFor(const std::string& payloadName) { return ComponentFor(payloadName).SaveKey(); }

// Never reports a problem by itself: a missing tool or a failed compilation leaves m_ok false and
// the reason in m_error. The compiler takes the assembly name from the output file, and the binary
// formatter stores that name in its streams, so the exe's name matters.
MonoPeer::MonoPeer(const std::filesystem::path& folder) : m_folder(folder), m_exe(folder / "RunningBack.exe") {
    if (!testtools::HaveProgram("mcs") || !testtools::HaveProgram("mono")) {
        m_error =
            "the save files' peer needs Mono's mcs and mono (Debian packages mono-mcs and mono-runtime, "
            "installed by scripts/install-deps)";
        return;
    }
    const std::string source = std::string(RB_SOURCE_DIR) + "/tests/peers/SavePeer.cs";
    const auto result =
        testtools::Run("mcs -nologo -out:" + testtools::Quote(m_exe.string()) + " " + testtools::Quote(source));
    m_ok = result.exitCode == 0;
    if (!m_ok) m_error = "compiling tests/peers/SavePeer.cs failed: " + result.output;
}

// Starts with a space so that it can be appended to a command as it is. The key is the game ID
// that SaveWorld set, so both sides use the same one.
std::string MonoPeer::KeyOption(bool encrypted) const {
    return encrypted ? " --key " + testtools::Quote(KelvaneMain::GetUniqueGameID()) : "";
}

std::string MonoPeer::Write(const std::string& payloadName, const std::string& dump, const std::filesystem::path& file,
                            bool encrypted, const std::string& rename) const {
    // The dump goes through a file instead of the command line, which spares it from shell quoting
    // and length limits.
    const std::string input = WriteText(m_folder / (payloadName + ".in.txt"), dump);
    std::string command = "mono " + testtools::Quote(m_exe.string()) + " write " + payloadName + " " +
                          testtools::Quote(input) + " " + testtools::Quote(file.string()) + KeyOption(encrypted);
    // Without a rename the option is left out altogether.
    if (!rename.empty()) command += " --rename " + testtools::Quote(rename);
    const auto result = testtools::Run(command);
    return result.exitCode == 0 ? "" : "peer write failed: " + result.output;
}

std::optional<std::string> MonoPeer::Read(const std::string& payloadName, const std::filesystem::path& file,
                                          bool encrypted, std::string* error) const {
    const std::filesystem::path output = m_folder / (payloadName + ".out.txt");
    const auto result = testtools::Run("mono " + testtools::Quote(m_exe.string()) + " read " + payloadName + " " +
                                       testtools::Quote(file.string()) + " " + testtools::Quote(output.string()) +
                                       KeyOption(encrypted));
    // Checked before the output is opened, because an earlier read of the same payload may have
    // left a file under this name that would pass for the new result.
    if (result.exitCode != 0) {
        if (error != nullptr) *error = result.output;
        return std::nullopt;
    }
    // Binary mode keeps the line ends as the peer wrote them, so the text can be compared with
    // Dump byte by byte.
    std::ifstream in(output, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace savetest
