// One identity of a person on one identity service: the id there, the names it reports, its picture
// and the person's ids on other services (associated ids), through which the registry recognises them.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Texture;
}

namespace Kelvane::SocialPlay {

struct cSocialPlayerData {
    std::string ID;
    std::string FirstName;
    std::string LastName;
    // Never holds `ID` itself and never a duplicate.
    std::vector<std::string> AdditionalIDs;

    std::string FullName() const { return FirstName == LastName ? FirstName : FirstName + " " + LastName; }

    const std::shared_ptr<engine::Texture>& Avatar() const { return m_Avatar; }
    // No picture, or an 8x8 one (the services' "no photo" placeholder), stores the registry's
    // default picture instead (itself null while there is none).
    void SetAvatar(std::shared_ptr<engine::Texture> picture);

private:
    std::shared_ptr<engine::Texture> m_Avatar;
};

}  // namespace Kelvane::SocialPlay
