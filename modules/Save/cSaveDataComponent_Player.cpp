/*
 * Owns the player's payload and updates it when purchases and Facebook account conflicts are
 * reported. Awake creates the payload before it connects the purchase handler, so the handler has
 * something to write to; the conflict handlers are connected in Start. A reported conflict is
 * answered by telling the Facebook manager to continue, and the separate continue event resets the
 * scores.
 */
#include "modules/Save/cSaveDataComponent_Player.h"

#include <chrono>
#include <cstdio>

#include "framework/Runtime/Main.h"
#include "framework/SocialPlay/SocialPlay.h"
#include "framework/SocialPlay/SocialPlayer.h"
#include "modules/Helpers/RunProgress.h"
#include "modules/Save/cSaveDataComponent_VurnStore.h"
#include "modules/Social/cFacebookManager.h"
#include "platform/engine/PlayerPrefs.h"

namespace {

// The general date-and-time form of the invariant culture: "MM/dd/yyyy HH:mm:ss".
std::string GeneralDateTime(engine::TimePoint t) {
    using namespace std::chrono;
    // Flooring to the day keeps the remainder from going negative, even before 1970: one second
    // before the epoch gives 12/31/1969 23:59:59. Fractions of a second are dropped, not rounded.
    const sys_days day = floor<days>(t);
    const year_month_day date{day};
    const hh_mm_ss<milliseconds> time{t - day};
    char text[32];
    std::snprintf(text, sizeof text, "%02u/%02u/%04d %02d:%02d:%02d", static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(date.year()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return text;
}

}  // namespace

void cSaveDataComponent_Player::Awake() {
    Main::SaveDataComponentPlayer = this;
    m_SaveData = cSaveDataPlayer::Create();
    m_Purchase =
        cSaveDataComponent_VurnStore::OnPurchaseAdded.Connect([this](const std::string& id) { onMarketPurchase(id); });
}

void cSaveDataComponent_Player::Start() {
    // This override hides the base Start, so the base must be called for the remote-data and sync
    // links to be set up.
    cSaveDataComponent::Start();
    m_Accept = cFacebookManager::OnFBConflictContinue.Connect([this] { OnAcceptFBConflict(); });
    m_Conflict = cFacebookManager::OnFBConflictOccured.Connect([this] { OnFBAccountConflict(); });
}

void cSaveDataComponent_Player::AfterLoad() {
    // LoadFile calls this even when the read failed, so a first start without a save file still
    // records the time. The key test keeps later loads from overwriting it.
    if (!engine::PlayerPrefs::HasKey(kFirstBootTimeKey)) {
        engine::PlayerPrefs::SetString(kFirstBootTimeKey, GeneralDateTime(engine::Clock::Now()));
    }
}

void cSaveDataComponent_Player::onMarketPurchase(const std::string&) {
    // The identifier is not used: any purchase sets the flag, and later ones find it set and write
    // nothing.
    if (!GetSaveData().GetPlayerSetting(PLAYER_SETTINGS_HAS_SPENT_REAL_MONEY)) {
        GetSaveData().SetPlayerSetting(PLAYER_SETTINGS_HAS_SPENT_REAL_MONEY, true);
    }
}

void cSaveDataComponent_Player::OnFBAccountConflict() {
    if (cFacebookManager* facebook = Main::FacebookManager.get()) facebook->PlayerConflict_Continue();
}

void cSaveDataComponent_Player::OnAcceptFBConflict() {
    using Kelvane::SocialPlay::cSocialPlayerGameData;
    GetSaveData().m_HighScore = 0;
    if (auto* registry = Kelvane::SocialPlay::SocialPlay::Manager()) {
        // The reset must come before the update, or it would wipe the score just entered from the
        // total run distance.
        registry->ResetAllScores();
        registry->UpdateMyScore(RunProgress::TotalDistance(), "Main", 0, 0);
        if (auto* me = registry->Me())
            me->m_PlayerGameData.UpdateHighestLevel(0, cSocialPlayerGameData::eUpdateDataRules::ALWAYS);
    }
    if (cFacebookManager* facebook = Main::FacebookManager.get()) facebook->SetLastKnownFBUserID();
}
