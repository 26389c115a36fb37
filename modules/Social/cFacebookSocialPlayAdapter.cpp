/*
 * Answers the registry's questions about network identities from plain text records and passes the
 * work itself on: pictures to the running social-network manager, score uploads to the player
 * registry. Both are looked up on each call and may be absent, in which case the call quietly does
 * nothing.
 */
#include "modules/Social/cFacebookSocialPlayAdapter.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "framework/Runtime/Main.h"
#include "framework/SocialPlay/SocialPlay.h"
#include "modules/Social/cFacebookManager.h"
#include "modules/Social/cSocialPlayerManager.h"
#include "modules/Sync/DB/cVNDatabaseController.h"
#include "platform/social/SocialSdk.h"

namespace Varnel::VNSocial {

using Varnel::Sync::cVNDatabaseController;

std::string cFacebookSocialPlayAdapter::Field(const Record& record, const std::string& key) {
    const auto it = record.find(key);
    return it == record.end() ? std::string() : it->second;
}

bool cFacebookSocialPlayAdapter::IsBusy() const {
    if (social::Sdk::IsLoggedIn()) {
        const auto* sync = cVNDatabaseController::GetInstance();
        return sync && sync->IsBusy();
    }
    // Called for its side effect: it brings the manager's m_State in line with the SDK, so
    // IsLoggingIn below does not answer from an outdated state.
    cFacebookManager::IsLoggedIn();
    const cFacebookManager* manager = Main::FacebookManager.get();
    return manager && manager->IsLoggingIn();
}

bool cFacebookSocialPlayAdapter::IsMarkedNotInstalled(const Record& record) const {
    const std::string installed = Field(record, "installed");
    static const std::string kTrue = "true";
    // The four-iterator form also compares lengths, so "True" matches while "" and "true1" do not.
    return !std::equal(installed.begin(), installed.end(), kTrue.begin(), kTrue.end(),
                       [](unsigned char a, unsigned char b) { return std::tolower(a) == b; });
}

std::string cFacebookSocialPlayAdapter::GetNameForLog(const Record& record) const {
    return Field(record, "first_name") + " " + Field(record, "last_name");
}

void cFacebookSocialPlayAdapter::UpdateAvatar(Kelvane::SocialPlay::cSocialPlayerData& identity) {
    if (cFacebookManager* manager = Main::FacebookManager.get()) manager->GetAvatar(identity);
}

void cFacebookSocialPlayAdapter::OnUpdateMyScore(std::int32_t, const std::string&, std::int32_t) {
    if (!cVNDatabaseController::GetInstance()) return;
    // The cast yields null for no registry as well as for one of another type, and then no upload
    // is requested.
    if (auto* registry = dynamic_cast<cSocialPlayerManager*>(Kelvane::SocialPlay::SocialPlay::Manager()))
        registry->RequestDatabaseUpload();
}

void cFacebookSocialPlayAdapter::ClearGlobalLoadedLeaderboards() {
    throw std::logic_error("The social network loads no global leaderboards");
}

}  // namespace Varnel::VNSocial
