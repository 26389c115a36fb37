/*
 * Finds a story by its ID, works out its picture address, fills in its texts and link, and passes
 * the post to the SDK. The cFBSharing overloads settle the story and the picture, then
 * cFBStory::ShareStory builds the post. The result comes back later through Main::FacebookManager,
 * not to the caller.
 */
#include "modules/Social/cFBSharing.h"

#include <algorithm>
#include <cctype>

#include "framework/RemoteData/cRemoteDataManager.h"
#include "framework/Runtime/KelvaneManager.h"
#include "framework/Runtime/Main.h"
#include "modules/Social/cFacebookManager.h"
#include "platform/localization/LocalizationManager.h"
#include "platform/social/SocialSdk.h"

namespace Varnel::VNSocial {
namespace {

constexpr const char* kAppPageSetting = "social.apppage";
constexpr const char* kDefaultAppPage = "https://apps.social.invalid";

// The four-iterator form of std::equal makes texts of different length unequal. The unsigned char
// parameters keep std::tolower away from negative values, for which it is undefined.
bool SameIgnoringCase(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) == std::tolower(y);
    });
}

// A text that is no term stays as the scene wrote it.
std::string Translated(const std::string& text) {
    if (text.empty() || !platform::LocalizationManager::FindTranslation(text, "en")) return text;
    return platform::LocalizationManager::GetTranslation(text);
}

void ReplaceAll(std::string& text, const std::string& key, const std::string& value) {
    if (key.empty()) return;
    // The search resumes after the inserted value, so a value that contains its key cannot loop:
    // with key "x" and value "xx", "x" becomes "xx" and the next search starts at 2.
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
}

}  // namespace

std::string cFBSharing::AppPageHost() {
    const auto& settings = Kelvane::Base::Runtime::KelvaneManager::Settings();
    const auto found = settings.find(kAppPageSetting);
    return found != settings.end() && !found->second.empty() ? found->second : kDefaultAppPage;
}

// With application id "12" and user "34" the link ends in "/12/?share_story=34"; without an access
// token it ends in "guest".
std::string cFBSharing::cFBStory::BuildLink() const {
    if (m_LinkType == eLinkType::FB_CUSTOM_LINK) return m_CustomLink;
    const auto token = social::Sdk::CurrentAccessToken();
    return AppPageHost() + "/" + social::Sdk::AppId() + "/?share_story=" + (token ? token->UserId : "guest");
}

void cFBSharing::cFBStory::ShareStory(const Replacements& replaceDict, const std::string& imageURL,
                                      const std::string& toPlayerID) const {
    social::FeedShare post;
    post.ToId = toPlayerID;
    post.Link = BuildLink();
    post.LinkName = Translated(m_LinkName);
    post.LinkDescription = Translated(m_LinkDescription);
    post.LinkCaption = Translated(m_LinkCaption);
    // Replacement follows translation, so placeholders inside the translated texts are filled too.
    // Keys run in map order, and a later key also matches text put in by an earlier one.
    for (const auto& [key, value] : replaceDict)
        for (std::string* text : {&post.LinkName, &post.LinkDescription, &post.LinkCaption}) ReplaceAll(*text, key, value);
    post.Picture = imageURL;
    social::Sdk::FeedShare(post, [](const social::ShareResult& result) {
        if (cFacebookManager* manager = Main::FacebookManager.get()) manager->ShareStoryCallback(result);
    });
}

std::string cFBSharing::GetImagePath() const {
    if (!m_UseRemoteDataDownloadURL) return m_ImageURL;
    const auto* remote = Kelvane::RemoteData::cRemoteDataManager::Instance.get();
    return remote ? remote->GetExternalPath() + "fbstories/img/" : std::string();
}

// The file name is appended with no separator, so the path has to bring its own "/". An unknown
// key gets m_DefaultImage.
std::string cFBSharing::GetImageURL(const std::string& imageKey) const {
    const auto image = std::find_if(m_Images.begin(), m_Images.end(),
                                    [&](const cFBImages& i) { return i.m_Key == imageKey; });
    return GetImagePath() + (image != m_Images.end() ? image->m_ImageFileName : m_DefaultImage);
}

void cFBSharing::ShareStory(const std::string& ID, const std::string& replaceSource, const std::string& replaceWith,
                            const std::string& imageKey, const std::string& toPlayerID) const {
    Replacements replacements;
    if (!replaceSource.empty() && !replaceWith.empty()) replacements[replaceSource] = replaceWith;
    ShareStory(ID, replacements, imageKey, toPlayerID);
}

void cFBSharing::ShareStory(const std::string& ID, const Replacements& replaceDict, const std::string& imageKey,
                            const std::string& toPlayerID) const {
    const auto story =
        std::find_if(m_Stories.begin(), m_Stories.end(), [&](const cFBStory& s) { return SameIgnoringCase(s.m_ID, ID); });
    if (story == m_Stories.end()) return;
    // An empty path or an empty m_DefaultImage posts the story without a picture, even when
    // imageKey is listed.
    const bool picture = !imageKey.empty() && !GetImagePath().empty() && !m_DefaultImage.empty();
    story->ShareStory(replaceDict, picture ? GetImageURL(imageKey) : std::string(), toPlayerID);
}

}  // namespace Varnel::VNSocial
