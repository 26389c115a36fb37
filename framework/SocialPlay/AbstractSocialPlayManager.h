// The social-player registry: every person the game knows, the local player `Me` first (known to
// the "Self" service), one identity per service each, scores per configured board. It adds, merges
// and removes people as services report them, sorts the list for display and forwards `Me`'s
// better scores to every service `Me` is on. It also makes the components queued for it at start.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/SocialPlay/SocialTypes.h"
#include "framework/SocialPlay/cLeaderboardModes.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Texture;
}
namespace Kelvane::Crypto {
class SimplerAES;
}

namespace Kelvane::SocialPlay {

class SocialPlayer;

class AbstractSocialPlayManager : public engine::Component {
public:
    enum class eSetScoreResult { NO_CHANGE = 0, SCORE_UPDATED = 1, HIGHSCORE_UPDATED = 2 };
    enum class eEqualResult { FIRST_FOUND = 0, ME_FIRST = 1, ME_LAST = 2 };
    using Record = std::map<std::string, std::string>;

    // A queued start-up component: how to make it, and the child object to put it on (none: the
    // registry's own object).
    struct AdditionalComponent {
        std::function<std::unique_ptr<engine::Component>()> Type;
        std::optional<std::string> ChildObjectName;
    };

    AbstractSocialPlayManager();
    ~AbstractSocialPlayManager() override;

    static inline engine::Ref<AbstractSocialPlayManager> Instance;

    // Editor-set boards; read when a player is created, which builds its score maps from them.
    std::vector<cLeaderboardModes> m_LeaderboardModes;
    // Associated ids are held enciphered; cleared when the registry wakes.
    bool m_EncryptAssociatedIDs = false;
    // The picture shown for anyone without an avatar (scene-set; may stay null).
    std::shared_ptr<engine::Texture> m_DefaultPlayerTexture;
    // The string cipher for enciphered associated ids, made when the registry wakes; null when the
    // build carries no cipher key.
    std::unique_ptr<Crypto::SimplerAES> SimplerAESEncryption;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Queues a component for the registry's start. Throws
    // std::logic_error("AbstractSocialPlayManager has already started") once it has started.
    template <typename T>
    static void AddComponentOnStart(std::optional<std::string> childObjectName) {
        Enqueue({[] { return std::unique_ptr<engine::Component>(new T()); }, std::move(childObjectName)});
    }
    // Reopens the start queue (tests: a fresh process).
    static void ResetStartQueue();

    SocialPlayer* Me() const { return m_Me; }
    std::int32_t GetNumberOfPlayers() const { return static_cast<std::int32_t>(SocialPlayers.size()); }
    std::int32_t GetNumberOfSocialPlayers() const { return GetNumberOfPlayers(); }
    // The i-th player; null when i is negative or past the end.
    SocialPlayer* GetPlayer(std::int32_t index) const;
    SocialPlayer* GetPlayerAtIndex(std::int32_t index) const { return GetPlayer(index); }
    // Appends a person with no identity yet.
    SocialPlayer& AddPlayer();
    // The results screen's name for GetMyGlobalRank.
    std::int32_t GetGlobalRank(eSocialType type) const { return GetMyGlobalRank(type); }

    bool HasDefaultTexture() const { return m_DefaultPlayerTexture != nullptr; }
    const std::shared_ptr<engine::Texture>& GetDefaultTexture() const { return m_DefaultPlayerTexture; }

    // A service's global board, kept apart from the friends. A player joins it only while `Me` is
    // on that service; one already listed under that own id is returned instead.
    SocialPlayer* AddGlobalSocialPlayer(eSocialType type, const std::string& id, const std::string& username);
    // The global list's size, plus one (`needToAddMeAtEnd` set) when `Me` is not in it; 0 while `Me`
    // is not on the service.
    std::int32_t GetNumberOfGlobalNativeSocialPlayers(eSocialType type, bool& needToAddMeAtEnd) const;
    // The i-th global player; `Me` just past the end of the list.
    SocialPlayer* GetPlayerAtIndexForGlobalSocialService(eSocialType type, std::int32_t index) const;
    void SetMyGlobalRank(eSocialType type, std::int32_t rank) { m_MyGlobalRanks[type] = rank; }
    // 1 while the service has placed nobody.
    std::int32_t GetMyGlobalRank(eSocialType type) const;
    // Asks the service to drop its loaded global boards; the list itself stays.
    void ClearGlobalPlayers(eSocialType type);

    std::int32_t GetNumberOfLeaderboardModes() const { return static_cast<std::int32_t>(m_LeaderboardModes.size()); }
    // The first configured board of that name, ignoring case; null when none.
    const cLeaderboardModes* GetLeaderboardMode(const std::string& name) const;

    // Players on the service (or on any of the services), and the i-th of them in list order.
    std::int32_t GetNumberOfSocialPlayersForSocialService(eSocialType type) const;
    std::int32_t GetNumberOfSocialPlayersForSocialService(const std::vector<eSocialType>& types) const;
    SocialPlayer* GetPlayerAtIndexForSocialService(eSocialType type, std::int32_t index) const;
    SocialPlayer* GetPlayerAtIndexForSocialService(const std::vector<eSocialType>& types, std::int32_t index) const;
    // `Me` has an identity on the service.
    bool IsConnectedToSocialService(eSocialType type) const;
    bool GetIsConnectedToSocialService(eSocialType type) const { return IsConnectedToSocialService(type); }

    // By own id, then (when asked) by associated id; `list` null searches every player.
    SocialPlayer* GetSocialPlayerWithID(const std::string& id, bool searchAdditionalIDs,
                                        const std::vector<SocialPlayer*>* list = nullptr) const;
    // The first player on the service with an identity whose own id is `id`.
    SocialPlayer* GetSocialPlayerWithID(eSocialType type, const std::string& id) const;
    std::vector<std::string> GetSocialPlayerIds(eSocialType type, bool excludeMe) const;

    // Adds a friend from a service's record, or (`isMe`) an identity of the local player.
    void AddSocialPlayer(eSocialType type, const Record& record, bool isMe);
    // Folds `p1` into the player whose own id is `additionalId`; `bRemove` says whether the caller
    // should drop `p1` from the list.
    void MergeSocialPlayer(SocialPlayer* p1, const std::string& additionalId, bool& bRemove);
    void RemoveSocialPlayer(const SocialPlayer* player);
    // Removes the service's identity of the person with that own id, and the person once bare.
    void RemoveSocialPlayer(eSocialType type, const std::string& id);
    void RemoveAllSocialPlayersWithService(eSocialType type);
    void RefreshAllAvatars(bool force);
    void RefreshAllAvatarsForSocialService(eSocialType type, bool force);

    // Sorts the players, highest first; `tie` places `Me` among equals.
    void SortListByScore(const std::string& name, std::int32_t historyIndex, eEqualResult tie);
    void SortListByAllTimeHighScore(const std::string& name, eEqualResult tie);
    void SortGlobalListByScore(eSocialType type, const std::string& name, std::int32_t historyIndex, eEqualResult tie);
    void SortGlobalListByAllTimeHighScore(eSocialType type, const std::string& name, eEqualResult tie);
    void SortListByScore_Highscore(eSocialType type, const std::string& name, eEqualResult tie) {
        SortGlobalListByAllTimeHighScore(type, name, tie);
    }
    // Every weekly slot and all-time best of `Me` forced to 0 / -1 / -1.
    void ResetAllScores();
    // Offers `Me` the score in the board's slot; a change is told to every service `Me` is on.
    eSetScoreResult UpdateMyScore(std::int32_t score, const std::string& leaderboardName, std::int32_t historyIndex,
                                  std::int32_t additionalData);

private:
    static void Enqueue(AdditionalComponent component);
    SocialPlayer& CreatePlayer();
    std::vector<SocialPlayer*> PlayerList() const;

    // Open from program start until a registry starts; closed (nullopt) for ever after.
    static inline std::optional<std::vector<AdditionalComponent>> _componentsToAddOnStart{std::in_place};

    using PlayerOwners = std::vector<std::unique_ptr<SocialPlayer>>;
    static void Sort(PlayerOwners& players, const std::function<bool(const SocialPlayer*, const SocialPlayer*)>& less);

    PlayerOwners SocialPlayers;
    SocialPlayer* m_Me = nullptr;
    std::map<eSocialType, PlayerOwners> m_GlobalSocialPlayers;
    std::map<eSocialType, std::int32_t> m_MyGlobalRanks;
};

}  // namespace Kelvane::SocialPlay
