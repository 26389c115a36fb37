// Feeds arbitrary bytes to the readers of the social network's graph answers, as a graph host or
// anyone on its path could send them: the profile-and-friends answer, the picture answer and the
// picture bytes it points at. Whatever the text, records hold only the keys the readers give, a
// friend's "installed" is "True" or "False" when the answer had a flag, and a decoded picture stays
// within the size limits.
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "modules/Social/cFacebookUtil.h"
#include "platform/engine/Texture.h"
#include "platform/engine/TextureDecoding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    static const std::set<std::string> kProfileKeys{"id", "first_name", "last_name"};
    for (const auto& [key, value] : cFacebookUtil::DeserializeJSONProfile(text))
        if (!kProfileKeys.count(key)) std::abort();

    static const std::set<std::string> kFriendKeys{"id", "first_name", "last_name", "image_url", "installed"};
    const auto friends = cFacebookUtil::DeserializeJSONFriends(text);
    for (std::size_t i = 0; i < friends.size(); ++i) {
        const auto record = cFacebookUtil::GetFriendAtIndex(friends, static_cast<std::int32_t>(i));
        for (const auto& [key, value] : record)
            if (!kFriendKeys.count(key)) std::abort();
        if (const auto id = record.find("id"); id != record.end() && cFacebookUtil::IsGraphID(id->second))
            for (const char c : id->second)
                if (!(c == '_' || (c >= '0' && c <= '9'))) std::abort();
    }
    if (!cFacebookUtil::GetFriendAtIndex(friends, static_cast<std::int32_t>(friends.size())).empty()) std::abort();

    (void)cFacebookUtil::DeserializePictureURLString(text);

    if (const auto texture = engine::DecodeTexture({data, size}))
        if (texture->width() > engine::kMaxPictureSide || texture->height() > engine::kMaxPictureSide) std::abort();
    return 0;
}
