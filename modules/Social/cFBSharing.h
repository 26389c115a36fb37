// The stories the game can post to the player's social-network feed: each post's link, localised
// texts with the caller's replacements and picture address, handed to the social-network SDK.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace Varnel::VNSocial {

class cFBSharing : public engine::Component {
public:
    enum class eLinkType : std::int32_t { FB_APPCENTER_LINK = 0, FB_CUSTOM_LINK = 1 };
    using Replacements = std::map<std::string, std::string>;

    class cFBStory {
    public:
        std::string m_ID;
        eLinkType m_LinkType = eLinkType::FB_APPCENTER_LINK;
        std::string m_CustomLink;
        std::string m_LinkName = "Quickfen";
        std::string m_LinkCaption;
        std::string m_LinkDescription;
        bool m_UseTransations = true;

        // Builds the post and hands it to the SDK; the answer reaches the social-network manager.
        void ShareStory(const Replacements& replaceDict, const std::string& imageURL,
                        const std::string& toPlayerID) const;
        // The post's link: the custom one, or the application page naming the player.
        std::string BuildLink() const;
    };

    struct cFBImages {
        std::string m_Key;
        std::string m_ImageFileName;
    };

    // The application page's address without the trailing "/"; from the build settings.
    static std::string AppPageHost();

    std::string GetImagePath() const;
    std::string GetImageURL(const std::string& imageKey) const;

    void ShareStory(const std::string& ID, const std::string& replaceSource, const std::string& replaceWith,
                    const std::string& imageKey, const std::string& toPlayerID) const;
    void ShareStory(const std::string& ID, const Replacements& replaceDict, const std::string& imageKey,
                    const std::string& toPlayerID) const;

    bool m_UseRemoteDataDownloadURL = true;
    std::string m_ImageURL;
    std::vector<cFBStory> m_Stories;
    std::string m_DefaultImage;
    std::vector<cFBImages> m_Images;
};

}  // namespace Varnel::VNSocial
